#pragma once

// The sun's apparent geocentric ecliptic longitude in degrees [0, 360), referred to the true
// equinox and ecliptic of date, at a TT moment in days since J2000.0; computed with ERFA.
double erfaApparentSolarLongitude(double daysTT);
