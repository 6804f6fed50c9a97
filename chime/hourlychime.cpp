#include "chime/hourlychime.h"

namespace {

// The two last seconds of an hour and a doubled or late tick fall well within this.
constexpr std::chrono::minutes kRepeatWindow{1};

// One number per hour of the calendar, so that the same hour on another day differs.
long long hourOfCalendar(const struct tm& t) {
    return ((static_cast<long long>(t.tm_year) * 12 + t.tm_mon) * 31 + t.tm_mday) * 24 + t.tm_hour;
}

} // namespace

std::optional<int> HourlyChime::hourToPlay(const struct tm& now,
                                           std::chrono::milliseconds sinceBoot) {
    if (now.tm_min != 59 || now.tm_sec < 58)
        return std::nullopt;
    const long long hour = hourOfCalendar(now);
    if (m_lastPlay && m_lastPlay->hour == hour && sinceBoot - m_lastPlay->at < kRepeatWindow)
        return std::nullopt;
    m_lastPlay = Play{hour, sinceBoot};
    return now.tm_hour % 24 + 1;
}
