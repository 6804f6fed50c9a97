/*
 * Lists every occasion of a list of reminders within a stretch of civil days: reminderDayIn places
 * each reminder once per candidate year, days outside the bounds are dropped, and the rest are
 * sorted by day.
 */
#include "calendar/reminderdays.h"

#include "calendar/civildate.h"

#include <algorithm>

namespace {
int64_t dayNumber(const CivilDay& day) {
    return daysFromCivil(day.year, day.month, day.day);
}
} // namespace

std::vector<ReminderDay> reminderDaysBetween(const std::vector<Reminder>& reminders,
                                             const CivilDay& first, const CivilDay& last) {
    std::vector<ReminderDay> found;
    const int64_t from = dayNumber(first);
    const int64_t to = dayNumber(last);
    // A stretch whose last day comes before its first yields an empty list.
    if (to < from)
        return found;
    for (int index = 0; index < static_cast<int>(reminders.size()); ++index) {
        const Reminder& reminder = reminders[size_t(index)];
        // A lunar year begins in late January or February, so the lunar year named by the
        // civil year before may still reach into the stretch.
        int year = reminder.kind == Reminder::Kind::Lunar ? first.year - 1 : first.year;
        int lastYear = last.year;
        // A once reminder is tried only in its own year, whatever the stretch.
        if (reminder.kind == Reminder::Kind::Once)
            year = lastYear = reminder.year;
        for (; year <= lastYear; ++year) {
            const auto day = reminderDayIn(reminder, year);
            if (!day)
                continue;
            const int64_t number = dayNumber(*day);
            if (number >= from && number <= to)
                found.push_back({*day, index, year});
        }
    }
    // The sort is stable and entries were pushed in index order, so reminders on the same day keep
    // the list's order.
    std::stable_sort(found.begin(), found.end(), [](const ReminderDay& a, const ReminderDay& b) {
        return dayNumber(a.day) < dayNumber(b.day);
    });
    return found;
}
