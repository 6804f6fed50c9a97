#include "app/clockseams.h"

#include "calendar/festival.h"
#include "platform/systemclock.h"

ClockSeams ClockSeams::system() {
    ClockSeams seams;
    seams.now = [] { return std::time(nullptr); };
    seams.setSystemTime = setSystemClock;
    seams.maySetSystemTime = maySetSystemClock;
    seams.festivalCache = defaultFestivalCache();
    return seams;
}

std::chrono::milliseconds ClockSeams::bootClock() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::nanoseconds(ts.tv_nsec));
}
