/*
 * Turns a DateFacts record into newline-separated lines, taking each line's pattern from a
 * per-language template table and calendar words from calendarName.
 */
#include "i18n/datesummary.h"

#include "i18n/calendarnames.h"
#include "i18n/wordtable.h"

namespace {
// In the order they are used below.
const Words words[] = {
    {"%1年%2月%3日 %4", "%1年%2月%3日 %4", "%4, %3 %2 %1"},
    {"农历%1%2%3年 %4", "農曆%1%2%3年 %4", "Lunar %4, Year of the %3 (%1%2)"},
    {"%1：%2", "%1：%2", "%1: %2"},
    {"%1时间 %2月%3日 %4 %5", "%1時間 %2月%3日 %4 %5", "%1 time: %5, %4 %3 %2"},
};

// Each value is its template's row in words, so both must keep the same order.
enum Form { DateForm, LunarForm, MarkForm, HomeForm };

QString form(Form which, Language language) {
    return wordOf(words, int(which), language);
}

// The weekday as a line of text: 星期一, "Monday".
QString weekdayName(int weekday, Language language) {
    // Strips the CR LF that stack the Chinese table's characters; English names have none.
    return calendarName(NameTable::Weekday, weekday, language)
        .remove(QLatin1Char('\r'))
        .remove(QLatin1Char('\n'));
}

QString twoDigits(int value) {
    // Zero-pads to width two: 8 gives "08", while 100 stays "100".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

QString spokenTime(int hour, int minute) {
    return twoDigits(hour) + QLatin1Char(':') + twoDigits(minute);
}

QString dateSummary(const DateFacts& facts, Language language) {
    const bool english = language == Language::English;
    QStringList lines;
    // English takes the Month table's name at month minus one (9 gives September); Chinese writes
    // the number.
    const QString month = english ? calendarName(NameTable::Month, facts.month - 1, language)
                                  : QString::number(facts.month);
    // Year, month, day and weekday fill %1 to %4 in that order; each template places them where
    // its language wants.
    lines << form(DateForm, language)
                 .arg(facts.year)
                 .arg(month)
                 .arg(facts.day)
                 .arg(weekdayName(facts.weekday, language));
    if (!facts.lunarMonthDay.isEmpty()) {
        lines << form(LunarForm, language)
                     .arg(facts.stem, facts.branch, facts.animal, facts.lunarMonthDay);
    }
    // Each reminder is a line of its own.
    lines << facts.reminders;
    if (!facts.events.isEmpty())
        lines << facts.events.join(QStringLiteral(" · "));
    if (!facts.dayOffWord.isEmpty()) {
        QString word = facts.dayOffWord;
        // Only English capitalises the word: "day off" becomes "Day off".
        if (english)
            word = word.left(1).toUpper() + word.mid(1);
        lines << (facts.holidayName.isEmpty()
                      ? word
                      : form(MarkForm, language).arg(word, facts.holidayName));
    }
    if (!facts.homeZone.isEmpty()) {
        const QString homeMonth =
            english ? calendarName(NameTable::Month, facts.homeMonth - 1, language).left(3)
                    : QString::number(facts.homeMonth);
        const QString homeWeekday = english ? weekdayName(facts.homeWeekday, language).left(3)
                                            : weekdayName(facts.homeWeekday, language);
        lines << form(HomeForm, language)
                     .arg(facts.homeZone, homeMonth, QString::number(facts.homeDay), homeWeekday,
                          spokenTime(facts.homeHour, facts.homeMinute));
    }
    return lines.join(QLatin1Char('\n'));
}
