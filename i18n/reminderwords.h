#pragma once

#include "i18n/language.h"

#include <QString>

// The words of the reminders dialog and its form. Texts with "%1" take the values the caller
// gives, filled by fillTemplate.
enum class ReminderWord {
    Title,     // the dialog's window title
    NewTitle,  // the form's title for a new reminder
    EditTitle, // the form's title for a reminder being changed
    Add,       // buttons of the list, with their mnemonics
    Edit,
    Delete,
    NameColumn, // the list's heads
    RuleColumn,
    NextColumn,
    NoReminders, // in place of an empty list
    NameLabel,   // the form's labels, with their mnemonics
    KindLabel,
    MonthLabel,
    DayLabel,
    DateLabel,
    SinceLabel,
    AheadLabel,
    NameRequired, // the name field's placeholder
    LunarKind,    // the calendar choices
    GregorianKind,
    OnceKind,
    NoYear,    // the year of origin's "none"
    OnTheDay,  // days ahead: none
    DaysAhead, // %1 days before, as well as on the day
    OneDayAhead,
    LunarMonth,      // %1 the leap mark or nothing, %2 the lunar month's name
    GregorianMonth,  // %1 the month as calendar names give it
    GregorianDay,    // %1 the day's number
    NextDate,        // %1 year, %2 month (short in English), %3 day, %4 weekday (short)
    NoNextDate,      // a reminder that does not come again
    SaveFailed,      // %1 the reason, in the system's own words
    NotRead,         // %1 the file: it exists but was not read, so it is not written over
    UnreadableLines, // %1 how many lines of the file could not be read, more than one
    OneUnreadableLine,
};

QString reminderWord(ReminderWord word, Language language);

// Short names: the weekday from Sunday (0) to Saturday (6), 周日 or "Sun"; the month, 1 to
// 12, as a date names it in short, "9" in Chinese, "Sep" in English. Empty outside the range.
QString shortWeekdayName(int weekday, Language language);
QString shortMonthName(int month, Language language);
