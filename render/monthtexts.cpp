/*
 * Fills what a month's grid shows beyond its numbers: each day's note and festive flag from the
 * calendar notes, its official mark from the holiday table, and a reminder flag for each day a
 * reminder falls on within the month.
 */
#include "render/monthtexts.h"

#include "calendar/civildate.h"
#include "calendar/gridnotes.h"
#include "calendar/holidaynames.h"
#include "calendar/reminderdays.h"

#include <QDate>

MonthPageTexts monthPageTexts(int year, int month, int firstWeekday, Language language,
                              Region region, const HolidayTable& holidays,
                              const std::vector<Reminder>& reminders) {
    MonthPageTexts texts;
    texts.firstWeekday = firstWeekday;
    // English leaves both mark words empty, and drawMonthPage draws no mark when the word is
    // empty.
    if (language != Language::English) {
        texts.offMark = dayOffWord(DayOff::Holiday, language);
        texts.workMark = dayOffWord(DayOff::Workday, language);
    }
    const int dayCount = daysInMonth(year, month);
    // QDate numbers Sunday 7, and the modulo turns it into 0 as tm_wday counts; in a month
    // starting on a Wednesday (3), day 10 gets (3 + 9) % 7 = 5.
    const int firstWday = QDate(year, month, 1).dayOfWeek() % 7;
    for (int day = 1; day <= dayCount && day <= 31; ++day) {
        struct tm date {};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_wday = (firstWday + day - 1) % 7;
        const GridNote note = gridNoteOf(date, language, region);
        MonthDayNote& shown = texts.days[size_t(day - 1)];
        shown.text = note.text;
        shown.festive = note.festive;
        switch (holidays.mark(year, month, day).kind) {
        case DayOff::Holiday:
            shown.mark = MonthDayMark::Off;
            break;
        case DayOff::Workday:
            shown.mark = MonthDayMark::Work;
            break;
        case DayOff::None:
            break;
        }
    }
    for (const ReminderDay& occasion :
         reminderDaysBetween(reminders, {year, month, 1}, {year, month, dayCount}))
        texts.days[size_t(occasion.day.day - 1)].reminder = true;
    return texts;
}
