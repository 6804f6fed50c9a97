#include "app/clockseams.h"

ClockSeams ClockSeams::system() {
    ClockSeams seams;
    seams.now = [] { return std::time(nullptr); };
    seams.setSystemTime = [](time_t t) {
        timespec ts{};
        ts.tv_sec = t;
        return clock_settime(CLOCK_REALTIME, &ts);
    };
    return seams;
}
