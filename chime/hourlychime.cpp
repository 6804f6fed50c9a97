#include "chime/hourlychime.h"

namespace {

// One number per hour of the calendar, so that the same hour on another day differs.
long long hourOfCalendar(const struct tm& t) {
    return ((static_cast<long long>(t.tm_year) * 12 + t.tm_mon) * 31 + t.tm_mday) * 24 + t.tm_hour;
}

} // namespace

std::optional<int> HourlyChime::hourToPlay(const struct tm& now) {
    if (now.tm_min != 59 || now.tm_sec < 58)
        return std::nullopt;
    const long long hour = hourOfCalendar(now);
    if (m_lastPlayed == hour)
        return std::nullopt;
    m_lastPlayed = hour;
    return now.tm_hour % 24 + 1;
}
