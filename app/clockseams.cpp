#include "app/clockseams.h"

#include "calendar/festival.h"

ClockSeams ClockSeams::system() {
    ClockSeams seams;
    seams.now = [] { return std::time(nullptr); };
    seams.setSystemTime = [](time_t t) {
        timespec ts{};
        ts.tv_sec = t;
        return clock_settime(CLOCK_REALTIME, &ts);
    };
    seams.festivalCache = defaultFestivalCache();
    return seams;
}

std::chrono::milliseconds ClockSeams::bootClock() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::nanoseconds(ts.tv_nsec));
}
