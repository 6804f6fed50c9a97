#pragma once

#include <QByteArray>
#include <ctime>

// Sets the system clock; returns 0, or -1 with errno set.
int setSystemClock(time_t time);

// Whether this process may set the system clock: it holds CAP_SYS_TIME, as root usually does.
bool maySetSystemClock();

// The same from the text of /proc/PID/status: its effective capabilities ("CapEff:").
bool statusAllowsSettingTheClock(const QByteArray& status);
