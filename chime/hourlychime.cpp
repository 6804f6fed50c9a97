#include "chime/hourlychime.h"

namespace {

// The two last seconds of an hour and a doubled or late tick fall well within this.
constexpr std::chrono::minutes kRepeatWindow{1};
// A stall this long across an hour's end still gets its chime; a longer gap is a suspend or a
// stopped clock, whose hour has long passed.
constexpr std::chrono::minutes kStallWindow{2};

// One number per hour of the calendar, so that the same hour on another day differs.
long long hourOfCalendar(const struct tm& t) {
    return ((static_cast<long long>(t.tm_year) * 12 + t.tm_mon) * 31 + t.tm_mday) * 24 + t.tm_hour;
}

} // namespace

std::optional<int> HourlyChime::hourToPlay(const struct tm& now,
                                           std::chrono::milliseconds sinceBoot) {
    const long long hour = hourOfCalendar(now);
    const bool inLastSeconds = now.tm_min == 59 && now.tm_sec >= 58;
    const std::optional<Tick> before = m_lastTick;
    m_lastTick = Tick{hour, inLastSeconds, sinceBoot};
    if (inLastSeconds) {
        if (m_lastPlay && m_lastPlay->hour == hour && sinceBoot - m_lastPlay->at < kRepeatWindow)
            return std::nullopt;
        m_lastPlay = Play{hour, sinceBoot};
        return now.tm_hour % 24 + 1;
    }
    // The first minute of an hour whose coming no tick saw: the tick before was earlier in
    // the hour before, and not long ago.
    const bool stalled = now.tm_min == 0 && before && before->hour < hour &&
                         !before->inLastSeconds && sinceBoot - before->at <= kStallWindow;
    if (!stalled)
        return std::nullopt;
    m_lastPlay = Play{before->hour, sinceBoot};
    return now.tm_hour == 0 ? 24 : now.tm_hour;
}
