#pragma once

#include <cstdint>
#include <functional>

// Finding the moment the sun's apparent longitude reaches a term's multiple of 15 degrees.
// Times are days since J2000.0 (2000-01-01 12:00 TT) on the TT scale; longitudes are degrees.
using SolarLongitude = std::function<double(double daysTT)>;

// Term 0 is 小寒 at 285 degrees, each next term 15 degrees on, so term 23 is 冬至 at 270.
double solarTermTargetLongitude(int index);

// The TT moment of term index (0 to 23) of a Gregorian year, found by a secant search started
// from the sun's mean motion and refined to well under a second. Returns false, leaving the
// moment untouched, if the search does not settle on a crossing.
bool findSolarTerm(const SolarLongitude& longitude, int year, int index, double* daysTT);

// A TT moment as UTC seconds since 1970, rounded to the second: UT = TT - delta T, and UTC is
// taken to be UT (they stay within a second of each other).
std::int64_t utcSecondsFromTT(double daysTT);

// Degrees wrapped into (-180, 180].
double wrappedDegrees(double degrees);
