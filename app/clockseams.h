#pragma once

#include <QString>
#include <QStringList>
#include <ctime>
#include <functional>

// What the clock takes from the machine besides the window system: the wall clock, the
// right to set it, and the fixed paths of the festival cache and the sound players. The
// program uses the real ones; tests hand in their own so that they never touch the machine.
struct ClockSeams {
    std::function<time_t()> now;
    // Sets the system clock; returns 0, or -1 with errno set.
    std::function<int(time_t)> setSystemTime;
    QString festivalCache = QStringLiteral("/tmp/zorviclock_calendar");
    QString localPlayer = QStringLiteral("./play");
    QStringList alertPlayers = {QStringLiteral("/bin/alertprocess"),
                                QStringLiteral("/usr/SYSqtapp/phone/alertprocess")};

    static ClockSeams system();
};
