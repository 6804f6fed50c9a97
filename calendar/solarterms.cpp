#include "calendar/solarterms.h"

#include "calendar/civildate.h"
#include "calendar/solartermtable.h"

namespace {
const char* const termNames[solarTermCount] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};
const char* const termNamesTraditional[solarTermCount] = {
    "小寒", "大寒", "立春", "雨水", "驚蟄", "春分", "清明", "穀雨", "立夏", "小滿", "芒種", "夏至",
    "小暑", "大暑", "立秋", "處暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};
// The names English calendars commonly print; Qingming is known by its own name.
const char* const termNamesEnglish[solarTermCount] = {
    "Minor Cold",
    "Major Cold",
    "Start of Spring",
    "Rain Water",
    "Awakening of Insects",
    "Spring Equinox",
    "Qingming",
    "Grain Rain",
    "Start of Summer",
    "Grain Buds",
    "Grain in Ear",
    "Summer Solstice",
    "Minor Heat",
    "Major Heat",
    "Start of Autumn",
    "End of Heat",
    "White Dew",
    "Autumn Equinox",
    "Cold Dew",
    "Frost's Descent",
    "Start of Winter",
    "Minor Snow",
    "Major Snow",
    "Winter Solstice",
};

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
    if (index < 0 || index >= solarTermCount)
        return QString();
    if (language == Language::Traditional)
        return QString::fromUtf8(termNamesTraditional[index]);
    if (language == Language::English)
        return QString::fromUtf8(termNamesEnglish[index]);
    return QString::fromUtf8(termNames[index]);
}

std::optional<qint64> solarTermInstant(int year, int index) {
    if (year < solarTermFirstYear || year > solarTermLastYear || index < 0 ||
        index >= solarTermCount)
        return std::nullopt;
    return solarTermTable[year - solarTermFirstYear][index];
}
