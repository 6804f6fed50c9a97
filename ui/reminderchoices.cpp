/*
 * Builds the choices and texts of the reminder form and the reminder list in the chosen language.
 * It fills word templates with calendar names through fillTemplate. A month choice is a month
 * number plus a leap flag, and days are offered as a count. reminderRow turns one reminder into
 * the three texts of a list line, using nextReminderOccasion counted from today.
 */
#include "ui/reminderchoices.h"

#include "calendar/civildate.h"
#include "calendar/reminderbook.h"
#include "calendar/remindertext.h"
#include "i18n/calendarnames.h"
#include "i18n/reminderwords.h"
#include "platform/textemplate.h"

std::vector<MonthChoice> monthChoices(Reminder::Kind kind) {
    std::vector<MonthChoice> choices;
    for (int month = 1; month <= 12; ++month) {
        choices.push_back({month, false});
        // A leap entry follows its plain month at once, so the lunar list reads month, then its
        // leap month. Only the lunar kind gets leap entries.
        if (kind == Reminder::Kind::Lunar && lunarMonthEverLeap(month))
            choices.push_back({month, true});
    }
    return choices;
}

int dayChoiceCount(Reminder::Kind kind, int month) {
    // The once kind falls through to the Gregorian count.
    if (kind == Reminder::Kind::Lunar)
        return 30;
    // A leap year has every day a yearly date can name.
    return daysInMonth(2000, month);
}

QString monthChoiceText(Reminder::Kind kind, const MonthChoice& choice, Language language) {
    if (kind == Reminder::Kind::Lunar)
        return fillTemplate(
            reminderWord(ReminderWord::LunarMonth, language),
            {choice.leap ? calendarName(NameTable::LeapMark, 0, language) : QString(),
             calendarName(NameTable::LunarMonth, choice.month - 1, language)});
    return fillTemplate(reminderWord(ReminderWord::GregorianMonth, language),
                        calendarName(NameTable::Month, choice.month - 1, language));
}

QString dayChoiceText(Reminder::Kind kind, int day, Language language) {
    if (kind == Reminder::Kind::Lunar)
        return calendarName(NameTable::LunarDay, day - 1, language);
    return fillTemplate(reminderWord(ReminderWord::GregorianDay, language), QString::number(day));
}

QString aheadChoiceText(int days, Language language) {
    // Zero and any negative count both read as on the day; one day has its own word.
    if (days <= 0)
        return reminderWord(ReminderWord::OnTheDay, language);
    if (days == 1)
        return reminderWord(ReminderWord::OneDayAhead, language);
    return fillTemplate(reminderWord(ReminderWord::DaysAhead, language), QString::number(days));
}

ReminderRow reminderRow(const Reminder& reminder, const CivilDay& today, Language language) {
    ReminderRow row{reminder.name, reminderDateText(reminder, language), QString()};
    const auto occasion = nextReminderOccasion(reminder, today);
    // Without a next occasion, the row shows the no-next-date word in place of a date.
    if (!occasion) {
        row.next = reminderWord(ReminderWord::NoNextDate, language);
        return row;
    }
    const CivilDay& day = occasion->day;
    // The template's fields come in this order: year, short month, day, short weekday.
    row.next = fillTemplate(reminderWord(ReminderWord::NextDate, language),
                            {QString::number(day.year), shortMonthName(day.month, language),
                             QString::number(day.day), shortWeekdayName(weekdayOf(day), language)});
    return row;
}
