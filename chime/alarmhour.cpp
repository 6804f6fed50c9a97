/*
 * Reads the leading integer of an alarm's first text as "%d" would, clamping at the ends of int
 * instead of overflowing.
 */
#include "chime/alarmhour.h"

#include <climits>

namespace {

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

int alarmHour(const QByteArray& first) {
    const char* p = first.constData();
    while (isCSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Capping at INT_MAX + 1 keeps the sum in range and still lets a negative reach INT_MIN
        // exactly; a positive cap is cut to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}
