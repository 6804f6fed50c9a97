#include "novasun.h"

#include <libnova/nutation.h>
#include <libnova/solar.h>

#include <cmath>

namespace {
constexpr double j2000 = 2451545.0;
constexpr double degree = M_PI / 180.0;
constexpr double arcsecond = 1.0 / 3600.0; // in degrees

// Ecliptic coordinates referred to the mean ecliptic and equinox of J2000 carried to those of
// date (Meeus, Astronomical Algorithms, 21.5 and 21.6, from J2000.0 so T = 0). Degrees.
void precessFromJ2000(double daysTT, double* longitude, double* latitude) {
    const double t = daysTT / 36525.0;
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * arcsecond;
    const double pi = 174.876384 - 869.8089 * arcsecond * t + 0.03536 * arcsecond * t * t;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * arcsecond;
    const double l0 = *longitude * degree;
    const double b0 = *latitude * degree;
    const double e = eta * degree;
    const double q = pi * degree;
    const double a = std::cos(e) * std::cos(b0) * std::sin(q - l0) - std::sin(e) * std::sin(b0);
    const double b = std::cos(b0) * std::cos(q - l0);
    const double c = std::cos(e) * std::sin(b0) + std::sin(e) * std::cos(b0) * std::sin(q - l0);
    *longitude = p + pi - std::atan2(a, b) / degree;
    *latitude = std::asin(c) / degree;
}
} // namespace

// Geometric (VSOP87, J2000) -> precession to the mean equinox of date -> nutation in
// longitude -> annual aberration, the classic -20.4898"/R for the sun (Meeus 25.10), which
// also covers the light time because it uses the Earth's heliocentric motion.
double novaApparentSolarLongitude(double daysTT) {
    const double jd = j2000 + daysTT;
    struct ln_helio_posn sun;
    ln_get_solar_geom_coords(jd, &sun);
    double longitude = sun.L;
    double latitude = sun.B;
    precessFromJ2000(daysTT, &longitude, &latitude);

    struct ln_nutation nutation;
    ln_get_nutation(jd, &nutation);
    longitude += nutation.longitude - 20.4898 * arcsecond / sun.R;
    longitude = std::fmod(longitude, 360.0);
    return longitude < 0.0 ? longitude + 360.0 : longitude;
}
