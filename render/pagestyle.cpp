/*
 * Reads the day and month pages' styles out of the loaded translation table. Each colour is the
 * entry's text handed to QColor, and each caption format is the entry's text as it stands. Both
 * pages read the same entries for the browsed caption, the festival and the reminders, and the
 * month page's lunar notes take the day page's lunar month and day colour.
 */
#include "render/pagestyle.h"

#include "i18n/translations.h"

namespace {
QColor translatedColor(const char* key) {
    return QColor(lookupTranslation(QLatin1String(key)));
}

// A table whose reminder entry gives no valid colour falls back to a fixed RGB colour, so the
// reminders always get a valid one while the other colours may be invalid.
QColor reminderColor() {
    const QColor color = translatedColor("CalColorRemind");
    return color.isValid() ? color : QColor(0x8e, 0x3f, 0xa3);
}
} // namespace

DayPageStyle dayPageStyleOfTable() {
    DayPageStyle style;
    style.language = tableLanguage();
    style.captionFormat = lookupTranslation(QStringLiteral("CalYM"));
    style.caption = translatedColor("CalYMColor");
    style.browsedCaption = translatedColor("CalColorBrowse");
    style.dayNumber = translatedColor("CalColorNor");
    style.weekendDayNumber = translatedColor("CalColorHol");
    style.lunarYear = translatedColor("CalColorLY");
    style.lunarMonthDay = translatedColor("CalColorLM");
    style.festival = translatedColor("CalColorInfo");
    style.weekday = translatedColor("CalColorWDNor");
    style.weekendWeekday = translatedColor("CalColorWDHol");
    style.reminder = reminderColor();
    return style;
}

MonthPageStyle monthPageStyleOfTable() {
    MonthPageStyle style;
    style.language = tableLanguage();
    style.captionFormat = lookupTranslation(QStringLiteral("MonthYM"));
    style.caption = translatedColor("MonthYMColor");
    style.browsedCaption = translatedColor("CalColorBrowse");
    style.day = translatedColor("MonthColorNor");
    style.weekendDay = translatedColor("MonthColorHol");
    style.today = translatedColor("MonthColorToday");
    style.lunar = translatedColor("CalColorLM");
    style.festival = translatedColor("CalColorInfo");
    style.reminder = reminderColor();
    return style;
}
