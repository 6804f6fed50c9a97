#include "calendar/gridnotes.h"

#include "calendar/festival.h"
#include "calendar/solarterms.h"
#include "i18n/calendarnames.h"

#include <QStringList>

namespace {
// Which regions print a festival on their grid.
enum RegionMask { Mainland = 1, Taiwan = 2, HongKongMacau = 4, Everywhere = 7 };

// A festival a wall calendar prints, keyed as the festival archive names its members
// ("L8D15" lunar, "M10D1" fixed date, "M5W2D0" weekday rule; "Eve" the last day of the
// lunar year), with its names in both scripts: four characters at most, so that the name
// stays readable in a cell.
struct Entry {
    const char* key;
    int regions;
    const char* simplified;
    const char* traditional;
    bool major;
};

const Entry entries[] = {
    {"L1D1", Everywhere, "春节", "春節", true},
    {"L1D15", Everywhere, "元宵节", "元宵節", true},
    {"L2D2", Mainland, "龙抬头", "龍抬頭", false},
    {"L4D8", HongKongMacau, "佛诞", "佛誕", true},
    {"L5D5", Everywhere, "端午节", "端午節", true},
    {"L7D7", Everywhere, "七夕", "七夕", true},
    {"L7D15", Everywhere, "中元节", "中元節", false},
    {"L8D15", Everywhere, "中秋节", "中秋節", true},
    {"L9D9", Everywhere, "重阳节", "重陽節", true},
    {"L12D8", Mainland, "腊八节", "臘八節", false},
    {"L12D23", Mainland, "小年", "小年", false},
    {"Eve", Everywhere, "除夕", "除夕", true},
    {"M1D1", Everywhere, "元旦", "元旦", true},
    {"M2D14", Mainland | Taiwan, "情人节", "情人節", false},
    {"M2D28", Taiwan, "和平纪念", "和平紀念", true},
    {"M3D8", Mainland | Taiwan, "妇女节", "婦女節", false},
    {"M3D12", Mainland, "植树节", "植樹節", false},
    {"M4D4", Taiwan, "儿童节", "兒童節", true},
    {"M5D1", Everywhere, "劳动节", "勞動節", true},
    {"M5D4", Mainland, "青年节", "青年節", false},
    {"M6D1", Mainland, "儿童节", "兒童節", false},
    {"M7D1", Mainland, "建党节", "建黨節", false},
    {"M7D1", HongKongMacau, "回归纪念", "回歸紀念", true},
    {"M8D1", Mainland, "建军节", "建軍節", false},
    {"M8D8", Taiwan, "父亲节", "父親節", false},
    {"M9D10", Mainland, "教师节", "教師節", false},
    {"M9D28", Taiwan, "教师节", "教師節", false},
    {"M10D1", Mainland, "国庆节", "國慶節", true},
    {"M10D1", HongKongMacau, "国庆日", "國慶日", true},
    {"M10D10", Taiwan, "国庆日", "國慶日", true},
    {"M12D20", HongKongMacau, "澳门回归", "澳門回歸", false},
    {"M12D24", Mainland, "平安夜", "平安夜", false},
    {"M12D25", Mainland | HongKongMacau, "圣诞节", "聖誕節", false},
    {"M5W2D0", Everywhere, "母亲节", "母親節", false},
    {"M6W3D0", Mainland | HongKongMacau, "父亲节", "父親節", false},
    {"M11W4D4", Mainland, "感恩节", "感恩節", false},
};

int maskOf(Region region) {
    switch (region) {
    case Region::Taiwan:
        return Taiwan;
    case Region::HongKongMacau:
        return HongKongMacau;
    case Region::Mainland:
        break;
    }
    return Mainland;
}

// The lunar month and day of a key "L<month>D<day>"; false for no such key.
bool lunarMonthDay(const QString& key, int* month, int* day) {
    const qsizetype d = key.indexOf(QLatin1Char('D'));
    if (!key.startsWith(QLatin1Char('L')) || d < 2)
        return false;
    bool monthOk = false;
    bool dayOk = false;
    *month = key.mid(1, d - 1).toInt(&monthOk);
    *day = key.mid(d + 1).toInt(&dayOk);
    return monthOk && dayOk && *month >= 1 && *month <= 12 && *day >= 1 && *day <= 30;
}

QString lunarDayNote(const LunarTexts& lunar, Language language) {
    int month = 0;
    int day = 0;
    if (!lunarMonthDay(lunar.key, &month, &day))
        return QString();
    if (language == Language::English) {
        if (day != 1)
            return QString::number(day);
        return lunar.leapMonth ? QStringLiteral("leap %1").arg(month)
                               : QStringLiteral("%1 mo").arg(
                                     calendarName(NameTable::LunarMonth, month - 1, language));
    }
    if (day != 1)
        return calendarName(NameTable::LunarDay, day - 1, language);
    const QString leap =
        lunar.leapMonth ? calendarName(NameTable::LeapMark, 0, language) : QString();
    return leap + calendarName(NameTable::LunarMonth, month - 1, language) +
           QString::fromUtf8("月");
}
} // namespace

GridFestival gridFestivalOf(const struct tm& date, const LunarTexts& lunar, Language language,
                            Region region) {
    if (language == Language::English)
        return {};
    // The member names the archive would be asked for, most fixed first as in the archive's
    // own order of precedence: lunar days, then fixed dates, then weekday rules.
    QStringList keys;
    const QString lunarKey = festivalKey(lunar);
    if (!lunarKey.isEmpty())
        keys << lunarKey;
    if (lunar.lastDayOfYear)
        keys << QStringLiteral("Eve");
    keys << QStringLiteral("M%1D%2").arg(date.tm_mon + 1).arg(date.tm_mday)
         << QStringLiteral("M%1W%2D%3")
                .arg(date.tm_mon + 1)
                .arg(weekOfMonth(date.tm_mday))
                .arg(date.tm_wday);
    const int mask = maskOf(region);
    GridFestival found;
    for (const QString& key : keys) {
        for (const Entry& entry : entries) {
            if (!(entry.regions & mask) || key != QLatin1String(entry.key))
                continue;
            // A major festival wins over a lesser one of the same day.
            if (found.name.isEmpty() || (entry.major && !found.major)) {
                found.name = QString::fromUtf8(
                    language == Language::Traditional ? entry.traditional : entry.simplified);
                found.major = entry.major;
            }
        }
    }
    return found;
}

GridNote gridNoteOf(const struct tm& date, Language language, Region region) {
    const int year = date.tm_year + 1900;
    const LunarTexts lunar = lunarTextsOfDate(year, date.tm_mon + 1, date.tm_mday, language);
    // English prints no names, but colours a festival's day as Chinese grids do.
    const GridFestival festival = gridFestivalOf(
        date, lunar, language == Language::English ? Language::Simplified : language, region);
    const QString term = solarTermName(solarTermOn(year, date.tm_mon + 1, date.tm_mday), language);
    const bool festiveDay = !festival.name.isEmpty() || !term.isEmpty();
    if (language == Language::English)
        return {lunarDayNote(lunar, language), festiveDay};
    if (festival.major || (!festival.name.isEmpty() && term.isEmpty()))
        return {festival.name, true};
    if (!term.isEmpty())
        return {term, true};
    return {lunarDayNote(lunar, language), false};
}
