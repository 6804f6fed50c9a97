#include "termsearch.h"

#include "deltat.h"

#include <cmath>

namespace {
constexpr double daysPerYear = 365.2422;
constexpr double meanMotion = 360.0 / daysPerYear; // degrees a day
// The sun's mean longitude at J2000.0.
constexpr double meanLongitudeJ2000 = 280.46;
constexpr double secondsPerDay = 86400.0;
// J2000.0 as seconds since 1970 (JD 2451545.0 - JD 2440587.5 = 10957.5 days).
constexpr double j2000UnixSeconds = 10957.5 * secondsPerDay;
constexpr double tolerance = 1e-3 / secondsPerDay; // a millisecond
} // namespace

double wrappedDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d <= -180.0)
        d += 360.0;
    else if (d > 180.0)
        d -= 360.0;
    return d;
}

double solarTermTargetLongitude(int index) {
    return std::fmod(285.0 + 15.0 * index, 360.0);
}

bool findSolarTerm(const SolarLongitude& longitude, int year, int index, double* daysTT) {
    // The mean sun is never more than about two days from the true one, so the guess lands
    // inside the right year and the longitude climbs monotonically around it.
    const double target = solarTermTargetLongitude(index);
    const double unwrapped = 285.0 + 15.0 * index - meanLongitudeJ2000;
    double t0 = daysPerYear * (year - 2000) + unwrapped / meanMotion;
    double t1 = t0 + 1.0;
    double f0 = wrappedDegrees(longitude(t0) - target);
    double f1 = wrappedDegrees(longitude(t1) - target);
    for (int i = 0; i < 40; ++i) {
        if (f1 == f0)
            return false;
        const double step = -f1 * (t1 - t0) / (f1 - f0);
        if (std::fabs(step) > 10.0)
            return false;
        t0 = t1;
        f0 = f1;
        t1 += step;
        f1 = wrappedDegrees(longitude(t1) - target);
        if (std::fabs(step) < tolerance) {
            // A true crossing: the longitude is below the target a second before and above it
            // a second after.
            const double second = 1.0 / secondsPerDay;
            if (wrappedDegrees(longitude(t1 - second) - target) >= 0.0 ||
                wrappedDegrees(longitude(t1 + second) - target) <= 0.0)
                return false;
            *daysTT = t1;
            return true;
        }
    }
    return false;
}

std::int64_t utcSecondsFromTT(double daysTT) {
    const double decimalYear = 2000.0 + daysTT / 365.25;
    const double ut = daysTT * secondsPerDay - deltaTSeconds(decimalYear);
    return std::llround(ut + j2000UnixSeconds);
}
