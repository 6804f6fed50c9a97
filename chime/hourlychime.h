#pragma once

#include <chrono>
#include <ctime>
#include <optional>

// Decides at each tick whether the hourly chime sounds now. Ticks come about once a second
// but may be late or doubled, so the chime does not wait for one exact second: every tick in
// the last two seconds of an hour may play the coming hour. A play is a repeat, and stays
// silent, only when it is the same hour within a minute of the last play by the time since
// boot; so an hour the wall clock reaches again, after the end of summer time, the clock set
// back, or a suspend, chimes again. When no tick came in an hour's last seconds (a busy
// machine, a stopped process), the first tick of the new hour plays it late, if it comes within
// two minutes of the tick before it; a resume from suspend long after plays nothing.
class HourlyChime {
public:
    // The coming hour, 1 to 24 (24 for midnight), when this tick is to play it. sinceBoot
    // is a clock that keeps counting through suspend and never jumps with the wall clock.
    std::optional<int> hourToPlay(const struct tm& now, std::chrono::milliseconds sinceBoot);

private:
    struct Play {
        long long hour;
        std::chrono::milliseconds at;
    };
    struct Tick {
        long long hour;
        bool inLastSeconds;
        std::chrono::milliseconds at;
    };
    std::optional<Play> m_lastPlay;
    std::optional<Tick> m_lastTick;
};
