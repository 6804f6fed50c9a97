#include "calendar/solarterms.h"

#include "calendar/civildate.h"
#include "calendar/solartermtable.h"
#include "i18n/calendarnames.h"

namespace {
constexpr qint64 secondsPerDay = 86400;
// Terms fall on dates in China time, whatever zone the clock runs in.
constexpr qint64 chinaOffset = 8 * 3600;

qint64 chinaDay(qint64 utcSeconds) {
    const qint64 local = utcSeconds + chinaOffset;
    return local >= 0 ? local / secondsPerDay : (local - secondsPerDay + 1) / secondsPerDay;
}
} // namespace

int solarTermOn(int year, int month, int day) {
    if (year < solarTermFirstYear || year > solarTermLastYear || !isCivilDate(year, month, day))
        return -1;
    // Every month holds exactly two terms, 2 (month - 1) and the one after it.
    const qint64 wanted = daysFromCivil(year, month, day);
    const qint64* row = solarTermTable[year - solarTermFirstYear];
    for (int index = 2 * (month - 1); index < 2 * month; ++index) {
        if (chinaDay(row[index]) == wanted)
            return index;
    }
    return -1;
}

QString solarTermName(int index, Language language) {
    return calendarName(NameTable::SolarTerm, index, language);
}

std::optional<qint64> solarTermInstant(int year, int index) {
    if (year < solarTermFirstYear || year > solarTermLastYear || index < 0 ||
        index >= solarTermCount)
        return std::nullopt;
    return solarTermTable[year - solarTermFirstYear][index];
}
