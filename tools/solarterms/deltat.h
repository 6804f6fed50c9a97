#pragma once

// TT - UT in seconds for a decimal year (2024.5 is mid-2024), from the polynomial fits of
// Espenak and Meeus published by NASA as "Polynomial expressions for Delta T" (Five Millennium
// Canon of Solar Eclipses). The fits used here hold for 1986 to 2150; the terms run from 2000
// to 2100. Past 2005 the values are predictions: by 2100 they may be off by a few minutes.
double deltaTSeconds(double decimalYear);
