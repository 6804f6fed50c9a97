#include "calendar/reminder.h"

#include "calendar/civildate.h"
#include "calendar/lunarback.h"
#include "calendar/lunaryears.h"

namespace {
std::optional<CivilDay> lunarDayIn(const Reminder& reminder, int year) {
    if (reminder.day > 30)
        return std::nullopt;
    // The leap month where the year has it, else the ordinary month; the 30th where the
    // month has one, else the 29th.
    for (const bool leap : {reminder.leap, false}) {
        if (const auto day = civilDayOfLunar(year, reminder.month, reminder.day, leap))
            return day;
        if (reminder.day == 30) {
            if (const auto last = civilDayOfLunar(year, reminder.month, 29, leap))
                return last;
        }
        if (!reminder.leap)
            break;
    }
    return std::nullopt;
}
} // namespace

std::optional<CivilDay> reminderDayIn(const Reminder& reminder, int year) {
    if (reminder.month < 1 || reminder.month > 12 || reminder.day < 1)
        return std::nullopt;
    switch (reminder.kind) {
    case Reminder::Kind::Lunar:
        return lunarDayIn(reminder, year);
    case Reminder::Kind::Once:
        if (year != reminder.year || !isCivilDate(year, reminder.month, reminder.day))
            return std::nullopt;
        return CivilDay{year, reminder.month, reminder.day};
    case Reminder::Kind::Gregorian:
        break;
    }
    if (reminder.month == 2 && reminder.day == 29 && !isLeapYear(year))
        return CivilDay{year, 2, 28};
    if (!isCivilDate(year, reminder.month, reminder.day))
        return std::nullopt;
    return CivilDay{year, reminder.month, reminder.day};
}

std::optional<ReminderOccasion> nextReminderOccasion(const Reminder& reminder,
                                                     const CivilDay& from) {
    if (reminder.kind == Reminder::Kind::Once) {
        const auto day = reminderDayIn(reminder, reminder.year);
        if (!day || *day < from)
            return std::nullopt;
        return ReminderOccasion{*day, reminder.year};
    }
    // A lunar year begins in late January or February, so the lunar year before the civil one
    // may still hold a day after from.
    const int first = reminder.kind == Reminder::Kind::Lunar ? from.year - 1 : from.year;
    const int last = reminder.kind == Reminder::Kind::Lunar
                         ? lunarFirstYear + lunarYearCount - 1
                         : from.year + 8; // 2-29 comes back within eight years
    for (int year = first; year <= last; ++year) {
        if (const auto day = reminderDayIn(reminder, year); day && !(*day < from))
            return ReminderOccasion{*day, year};
    }
    return std::nullopt;
}
