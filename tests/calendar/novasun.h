#pragma once

// A second, independent way to the sun's apparent longitude, for checking the clock's table:
// libnova's VSOP87 geometric position, brought to the equinox of date here. Degrees [0, 360),
// at a TT moment in days since J2000.0.
double novaApparentSolarLongitude(double daysTT);
