#include "i18n/weekstart.h"

#include <QDate>
#include <QLocale>
#include <langinfo.h>
#include <locale.h>
#include <optional>

namespace {
// The C library's own answer for an installed locale, as the desktop's other programs have
// it: its week starts on the day _NL_TIME_WEEK_1STDAY (a date) falls on, counted on by
// _NL_TIME_FIRST_WEEKDAY - 1 days.
std::optional<int> firstWeekdayOfInstalledLocale(const QString& name) {
    const locale_t locale = newlocale(LC_TIME_MASK, name.toLocal8Bit().constData(), locale_t(0));
    if (locale == locale_t(0))
        return std::nullopt;
    union {
        const char* text;
        unsigned int date;
    } weekOne{nl_langinfo_l(_NL_TIME_WEEK_1STDAY, locale)};
    const int firstWeekday = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, locale)[0];
    freelocale(locale);
    const QDate day(int(weekOne.date / 10000), int(weekOne.date / 100 % 100),
                    int(weekOne.date % 100));
    if (!day.isValid() || firstWeekday < 1 || firstWeekday > 7)
        return std::nullopt;
    return (day.dayOfWeek() + firstWeekday - 1) % 7;
}
} // namespace

int firstWeekdayOfLocale(const QString& locale) {
    const QString name = locale.trimmed();
    if (name.isEmpty())
        return 0;
    if (const std::optional<int> installed = firstWeekdayOfInstalledLocale(name))
        return *installed;
    // Not installed here: the toolkit's calendar data, which reads
    // language[_script][_territory][.codeset][@modifier] itself. An unknown name gives the C
    // locale, whose answer would be a guess.
    const QLocale parsed(name);
    if (parsed.language() == QLocale::C)
        return 0;
    return int(parsed.firstDayOfWeek()) % 7; // Qt counts Monday 1 to Sunday 7
}

int firstWeekdayOfEnvironment(const QString& lcAll, const QString& lcTime, const QString& lang) {
    for (const QString& candidate : {lcAll, lcTime, lang}) {
        if (!candidate.isEmpty())
            return firstWeekdayOfLocale(candidate);
    }
    return 0;
}

int firstWeekdayOfProcess() {
    return firstWeekdayOfEnvironment(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_TIME"),
                                     qEnvironmentVariable("LANG"));
}
