#include "erfasun.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

// The chain, all on the TT scale (TDB differs by under 2 ms, far below what matters here):
// 1. eraEpv00 gives the Earth's barycentric and heliocentric position and velocity (ICRS axes,
//    au and au/day). The sun's barycentric position is Earth barycentric minus Earth
//    heliocentric.
// 2. Light time: the sun is seen where it was when its light left it, so its barycentric
//    position is taken at t - tau with tau = distance / c, iterated; the astrometric
//    direction is that position minus the Earth's barycentric position at t.
// 3. Aberration: eraAb turns the astrometric direction into the proper one with the Earth's
//    barycentric velocity (in units of c) and its distance from the sun.
// 4. eraPnm06a, the IAU 2006/2000A bias-precession-nutation matrix, turns GCRS axes into the
//    true equator and equinox of date.
// 5. The true obliquity, mean obliquity eraObl06 plus the nutation in obliquity from
//    eraNut06a, turns the equator of date into the ecliptic of date; the longitude is read off
//    there.
double erfaApparentSolarLongitude(double daysTT) {
    const double d1 = ERFA_DJ00;
    const double d2 = daysTT;

    double pvh[2][3];
    double pvb[2][3];
    eraEpv00(d1, d2, pvh, pvb);

    double astrometric[3];
    double tau = 0.0;
    for (int i = 0; i < 3; ++i) {
        double h[2][3];
        double b[2][3];
        eraEpv00(d1, d2 - tau, h, b);
        for (int k = 0; k < 3; ++k)
            astrometric[k] = (b[0][k] - h[0][k]) - pvb[0][k];
        tau = std::sqrt(astrometric[0] * astrometric[0] + astrometric[1] * astrometric[1] +
                        astrometric[2] * astrometric[2]) /
              ERFA_DC;
    }
    double distance = 0.0;
    double unit[3];
    eraPn(astrometric, &distance, unit);

    double velocity[3];
    double v2 = 0.0;
    for (int k = 0; k < 3; ++k) {
        velocity[k] = pvb[1][k] / ERFA_DC;
        v2 += velocity[k] * velocity[k];
    }
    double sunToEarth = 0.0;
    double ignored[3];
    eraPn(pvh[0], &sunToEarth, ignored);
    double proper[3];
    eraAb(unit, velocity, sunToEarth, std::sqrt(1.0 - v2), proper);

    double rnpb[3][3];
    eraPnm06a(d1, d2, rnpb);
    double ofDate[3];
    eraRxp(rnpb, proper, ofDate);

    double dpsi = 0.0;
    double deps = 0.0;
    eraNut06a(d1, d2, &dpsi, &deps);
    const double obliquity = eraObl06(d1, d2) + deps;
    const double y = ofDate[1] * std::cos(obliquity) + ofDate[2] * std::sin(obliquity);
    const double longitude = std::atan2(y, ofDate[0]) / ERFA_DD2R;
    return longitude < 0.0 ? longitude + 360.0 : longitude;
}
