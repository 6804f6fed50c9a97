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
    // The name the tooltip gives in English; English grids print none.
    const char* english;
};

const Entry entries[] = {
    {"L1D1", Everywhere, "春节", "春節", true, "Spring Festival"},
    {"L1D15", Everywhere, "元宵节", "元宵節", true, "Lantern Festival"},
    {"L2D2", Mainland, "龙抬头", "龍抬頭", false, "Dragon Head Raising"},
    {"L4D8", HongKongMacau, "佛诞", "佛誕", true, "Buddha's Birthday"},
    {"L5D5", Everywhere, "端午节", "端午節", true, "Dragon Boat Festival"},
    {"L7D7", Everywhere, "七夕", "七夕", true, "Qixi Festival"},
    {"L7D15", Everywhere, "中元节", "中元節", false, "Ghost Festival"},
    {"L8D15", Everywhere, "中秋节", "中秋節", true, "Mid-Autumn Festival"},
    {"L9D9", Everywhere, "重阳节", "重陽節", true, "Double Ninth Festival"},
    {"L12D8", Mainland, "腊八节", "臘八節", false, "Laba Festival"},
    {"L12D23", Mainland, "小年", "小年", false, "Little New Year"},
    {"Eve", Everywhere, "除夕", "除夕", true, "Lunar New Year's Eve"},
    {"M1D1", Everywhere, "元旦", "元旦", true, "New Year's Day"},
    {"M2D14", Mainland | Taiwan, "情人节", "情人節", false, "Valentine's Day"},
    {"M2D28", Taiwan, "和平纪念", "和平紀念", true, "Peace Memorial Day"},
    {"M3D8", Mainland | Taiwan, "妇女节", "婦女節", false, "Women's Day"},
    {"M3D12", Mainland, "植树节", "植樹節", false, "Arbor Day"},
    {"M4D4", Taiwan, "儿童节", "兒童節", true, "Children's Day"},
    {"M5D1", Everywhere, "劳动节", "勞動節", true, "Labour Day"},
    {"M5D4", Mainland, "青年节", "青年節", false, "Youth Day"},
    {"M6D1", Mainland, "儿童节", "兒童節", false, "Children's Day"},
    {"M7D1", Mainland, "建党节", "建黨節", false, "CPC Founding Day"},
    {"M7D1", HongKongMacau, "回归纪念", "回歸紀念", true, "HKSAR Establishment Day"},
    {"M8D1", Mainland, "建军节", "建軍節", false, "Army Day"},
    {"M8D8", Taiwan, "父亲节", "父親節", false, "Father's Day"},
    {"M9D10", Mainland, "教师节", "教師節", false, "Teachers' Day"},
    {"M9D28", Taiwan, "教师节", "教師節", false, "Teachers' Day"},
    {"M10D1", Mainland, "国庆节", "國慶節", true, "National Day"},
    {"M10D1", HongKongMacau, "国庆日", "國慶日", true, "National Day"},
    {"M10D10", Taiwan, "国庆日", "國慶日", true, "National Day"},
    {"M12D20", HongKongMacau, "澳门回归", "澳門回歸", false, "Macao SAR Establishment Day"},
    {"M12D24", Mainland, "平安夜", "平安夜", false, "Christmas Eve"},
    {"M12D25", Mainland | HongKongMacau, "圣诞节", "聖誕節", false, "Christmas Day"},
    {"M5W2D0", Everywhere, "母亲节", "母親節", false, "Mother's Day"},
    {"M6W3D0", Mainland | HongKongMacau, "父亲节", "父親節", false, "Father's Day"},
    {"M11W4D4", Mainland, "感恩节", "感恩節", false, "Thanksgiving"},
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

QString lunarDayNote(const LunarTexts& lunar, Language language) {
    const int month = lunar.month;
    const int day = lunar.day;
    if (month == 0)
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
                found.name = QString::fromUtf8(language == Language::Traditional ? entry.traditional
                                               : language == Language::English   ? entry.english
                                                                               : entry.simplified);
                found.major = entry.major;
            }
        }
    }
    return found;
}

GridNote gridNoteOf(const struct tm& date, Language language, Region region) {
    const int year = date.tm_year + 1900;
    const LunarTexts lunar = lunarTextsOfDate(year, date.tm_mon + 1, date.tm_mday, language);
    const GridFestival festival = gridFestivalOf(date, lunar, language, region);
    const QString term = solarTermName(solarTermOn(year, date.tm_mon + 1, date.tm_mday), language);
    const bool festiveDay = !festival.name.isEmpty() || !term.isEmpty();
    // English prints no names, but colours a festival's day as Chinese grids do.
    if (language == Language::English)
        return {lunarDayNote(lunar, language), festiveDay};
    if (festival.major || (!festival.name.isEmpty() && term.isEmpty()))
        return {festival.name, true};
    if (!term.isEmpty())
        return {term, true};
    return {lunarDayNote(lunar, language), false};
}
