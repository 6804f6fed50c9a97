#pragma once

#include "calendar/datestep.h"

#include <QString>
#include <optional>

// A date that comes back: a family's lunar birthday (八月初三), a Gregorian anniversary, or one
// single day.
struct Reminder {
    enum class Kind { Lunar, Gregorian, Once };

    QString name;
    Kind kind = Kind::Gregorian;
    // Once: the year itself; otherwise the optional year of origin (0: none), from which the
    // occasion's count is reckoned (the 80th birthday).
    int year = 0;
    int month = 1;     // lunar or Gregorian, 1 to 12
    int day = 1;       // 1 to 30 (lunar) or 31
    bool leap = false; // a lunar date in the leap month of that number
    int daysAhead = 0; // 0, 1, 3 or 7: a reminder that many days before as well
};

// The civil day a reminder falls on in a year: the Gregorian year for Gregorian and single
// dates, the lunar year (named by the Gregorian year its 正月 begins in) for lunar ones. Dates a
// year does not have fall on the nearest day it has, as families keep them:
// - a lunar 30th in a month of 29 days falls on its 29th, the month's last day;
// - a leap-month date in a year without that leap month falls in the ordinary month of the
//   same number (the day itself, or its 29th as above);
// - 2-29 in a common year falls on 2-28.
// None for a single date of another year, a lunar year outside the table, or a date no year
// has (month 13, 4-31, a lunar 31st).
std::optional<CivilDay> reminderDayIn(const Reminder& reminder, int year);

// The first day on or after from on which the reminder falls, with the year reminderDayIn
// gave it for; none when it never does again (a single date gone by, the end of the lunar
// table).
struct ReminderOccasion {
    CivilDay day;
    int year = 0;
};
std::optional<ReminderOccasion> nextReminderOccasion(const Reminder& reminder,
                                                     const CivilDay& from);
inline std::optional<CivilDay> nextReminderDay(const Reminder& reminder, const CivilDay& from) {
    const auto occasion = nextReminderOccasion(reminder, from);
    return occasion ? std::optional<CivilDay>(occasion->day) : std::nullopt;
}

// Which time the reminder comes back in a year: years since its year of origin (the 80th
// birthday), 0 without one or before it.
inline int reminderCount(const Reminder& reminder, int year) {
    return reminder.kind != Reminder::Kind::Once && reminder.year > 0 && year > reminder.year
               ? year - reminder.year
               : 0;
}
