/*
 * Evaluates delta T as one of three polynomials in the decimal year, chosen by comparing the year
 * first with 2005 and then with 2050.
 */
#include "deltat.h"

double deltaTSeconds(double y) {
    if (y < 2005.0) {
        // 1986 to 2005
        const double t = y - 2000.0;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050.0) {
        // 2005 to 2050
        const double t = y - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    // 2050 to 2150
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
}
