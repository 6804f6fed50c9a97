#include "calendar/holidaynames.h"

namespace {
struct TraditionalName {
    const char16_t* simplified;
    const char16_t* traditional;
};

// Every Chinese name of the shipped table, and the full names of the State Council's notices
// for a table made from another source.
constexpr TraditionalName kTraditionalNames[] = {
    {u"元旦", u"元旦"},
    {u"春节", u"春節"},
    {u"清明", u"清明"},
    {u"清明节", u"清明節"},
    {u"劳动节", u"勞動節"},
    {u"端午", u"端午"},
    {u"端午节", u"端午節"},
    {u"中秋", u"中秋"},
    {u"中秋节", u"中秋節"},
    {u"国庆节", u"國慶節"},
    {u"中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日",
     u"中國人民抗日戰爭暨世界反法西斯戰爭勝利70週年紀念日"},
};

QString traditionalName(const QString& simplified) {
    for (const TraditionalName& name : kTraditionalNames) {
        if (simplified == QStringView(name.simplified))
            return QString::fromUtf16(name.traditional);
    }
    // A name the table does not know yet is still better shown than left out.
    return simplified;
}
} // namespace

QString holidayName(const HolidayMark& mark, Language language) {
    if (mark.kind == DayOff::None)
        return QString();
    if (mark.userOwn)
        return mark.chineseName;
    switch (language) {
    case Language::Simplified:
        return mark.chineseName;
    case Language::Traditional:
        return traditionalName(mark.chineseName);
    case Language::English:
        return mark.englishName;
    }
    return mark.chineseName;
}

QString dayOffWord(DayOff kind, Language language) {
    const bool english = language == Language::English;
    switch (kind) {
    case DayOff::None:
        break;
    case DayOff::Holiday:
        return english ? QStringLiteral("day off") : QStringLiteral("休");
    case DayOff::Workday:
        return english ? QStringLiteral("working day") : QStringLiteral("班");
    }
    return QString();
}
