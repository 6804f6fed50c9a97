#pragma once

#include <QString>
#include <chrono>
#include <ctime>

// Clocks on different settings files may run side by side, but the hourly chime of one hour
// sounds once in the user's session: the clock about to chime claims the hour in a file of
// the runtime folder, which holds the last hour chimed and when, by the time since boot.
// Returns false when another clock has chimed this hour within the last minute, or is
// claiming an hour this very moment; true when the hour is this clock's to chime. An hour
// that the wall clock reaches again later (the clock set back, summer time ending) is
// claimed again, as one clock alone chimes it again. A claim file that cannot be used (no
// runtime folder, a folder open to others, something other than a regular file of the user)
// does not silence the chime: it says why in a log line and returns true.
bool claimChimeHour(const QString& claimFile, time_t hourStart,
                    std::chrono::milliseconds sinceBoot);

// The instant of the full hour that comes next after the local time now: the hour the
// chime announces, the same for every clock in the zone.
time_t comingFullHour(time_t now, const struct tm& local);
