/*
 * Builds the texts a reminder shows: its date rule, a notice body, its title with the occasion's
 * count, and that title as a notice some days ahead. Templates come from the forms table (two
 * Chinese columns and an English one) or from the calendar name tables, and fillTemplate fills
 * them with numbers and names.
 */
#include "calendar/remindertext.h"

#include "i18n/calendarnames.h"
#include "i18n/wordtable.h"
#include "platform/textemplate.h"

namespace {
// Each value names the row of forms at the same position, so a new form needs its row in the same
// place.
enum Form { YearlyDate, OnceDate, Count, DaysBefore, Tomorrow };
const Words forms[] = {
    {"每年%1月%2日", "每年%1月%2日", "every %2 %1"},
    {"%1年%2月%3日", "%1年%2月%3日", "%3 %2 %1"},
    {"%1（%2周年）", "%1（%2週年）", "%1 (%2 years)"},
    {"%1天后：%2", "%1天後：%2", "In %1 days: %2"},
    {"明天：%1", "明天：%1", "Tomorrow: %1"},
};

QString form(Form which, Language language) {
    return wordOf(forms, which, language);
}

// The month as a date names it: its number in Chinese, its name in English.
QString monthWord(int month, Language language) {
    // Name tables count from 0, so month 1 is entry 0.
    return calendarName(NameTable::Month, month - 1, language);
}
} // namespace

QString reminderDateText(const Reminder& reminder, Language language) {
    switch (reminder.kind) {
    case Reminder::Kind::Lunar:
        // The lunar form has three slots: the leap mark (empty for a common month), the lunar
        // month's name and the lunar day's name.
        return fillTemplate(
            calendarName(NameTable::LunarMonthDayForm, 0, language),
            {reminder.leap ? calendarName(NameTable::LeapMark, 0, language) : QString(),
             calendarName(NameTable::LunarMonth, reminder.month - 1, language),
             calendarName(NameTable::LunarDay, reminder.day - 1, language)});
    case Reminder::Kind::Gregorian:
        return fillTemplate(form(YearlyDate, language),
                            {monthWord(reminder.month, language), QString::number(reminder.day)});
    case Reminder::Kind::Once:
        break;
    }
    // A once reminder breaks out of the switch to here; year 2027, month 5 and day 1 in the
    // English form "%3 %2 %1" give "1 May 2027".
    return fillTemplate(form(OnceDate, language),
                        {QString::number(reminder.year), monthWord(reminder.month, language),
                         QString::number(reminder.day)});
}

QString reminderNoticeBody(const Reminder& reminder, const CivilDay& day, Language language) {
    // The occasion's day is written as a once reminder so that it takes the full dated form with
    // its year.
    Reminder date;
    date.kind = Reminder::Kind::Once;
    date.year = day.year;
    date.month = day.month;
    date.day = day.day;
    const QString dateText = reminderDateText(date, language);
    if (reminder.kind == Reminder::Kind::Once)
        return dateText;
    // A once reminder's rule would only repeat the date, so other kinds alone append " · " and
    // their rule.
    return dateText + QStringLiteral(" · ") + reminderDateText(reminder, language);
}

QString reminderTitle(const Reminder& reminder, int occasionYear, Language language) {
    // When reminderCount gives 0 the name stands alone, without a count.
    const int count = reminderCount(reminder, occasionYear);
    if (count == 0)
        return reminder.name;
    return fillTemplate(form(Count, language), {reminder.name, QString::number(count)});
}

QString reminderNotice(const QString& title, int daysLeft, Language language) {
    // Zero or negative days left are treated as the day itself, so the title appears unchanged.
    if (daysLeft <= 0)
        return title;
    if (daysLeft == 1)
        return fillTemplate(form(Tomorrow, language), title);
    // For 3 days in English this gives "In 3 days: " followed by the title.
    return fillTemplate(form(DaysBefore, language), {QString::number(daysLeft), title});
}
