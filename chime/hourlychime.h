#pragma once

#include <ctime>
#include <optional>

// Decides at each tick whether the hourly chime sounds now. Ticks come about once a second
// but may be late or doubled, so the chime does not wait for one exact second: the first
// tick in the last two seconds of an hour plays the coming hour, and further ticks in those
// seconds do not play it again, even when the clock is set back within them. The clock set
// back further chimes the hours as they come round again.
class HourlyChime {
public:
    // The coming hour, 1 to 24 (24 for midnight), when this tick is to play it.
    std::optional<int> hourToPlay(const struct tm& now);

private:
    std::optional<long long> m_lastPlayed;
};
