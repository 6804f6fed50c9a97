#include "render/monthpage.h"

#include "calendar/civildate.h"
#include "i18n/language.h"
#include "i18n/translations.h"
#include "platform/textemplate.h"
#include "render/pagelayout.h"
#include "render/skinimage.h"

#include <QColor>

namespace {
// Whatever the toolkit makes of the text is the colour: there is no fallback of our own.
QColor translatedColor(const char* key) {
    return QColor(lookupTranslation(QLatin1String(key)));
}
} // namespace

void drawMonthPage(QPainter& painter, const QPixmap& calImage, const struct tm& now,
                   const MonthPageBrowse& browse) {
    const QSize size = logicalSize(calImage); // the image may carry the screen's pixel ratio
    const MonthPageLayout layout = monthPageLayout(size.width(), size.height());
    const Language language = tableLanguage();
    const QColor holidayColor = translatedColor("MonthColorHol");
    const QColor normalColor = translatedColor("MonthColorNor");

    painter.drawPixmap(0, 0, calImage);

    QFont font = pageFont(layout.pointSize);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(translatedColor(browse.browsing ? "CalColorBrowse" : "MonthYMColor"));
    const QString caption = pageCaption(lookupTranslation(QStringLiteral("MonthYM")),
                                        now.tm_year + 1900, now.tm_mon + 1, language);
    // A long month name shrinks rather than running off the page.
    QFont captionFont = font;
    captionFont.setPixelSize(fittedPixelSize(font, caption, layout.width));
    painter.setFont(captionFont);
    painter.drawText(layout.captionRect(), Qt::AlignCenter, caption);
    painter.setFont(font);

    for (int i = 0; i < 7; ++i) {
        painter.setPen(isWeekendDay(i) ? holidayColor : normalColor);
        painter.drawText(layout.weekdayRect(i), Qt::AlignRight, monthWeekdayName(i, language));
    }

    font.setWeight(QFont::Normal);
    painter.setFont(font);
    const QColor todayColor = translatedColor("MonthColorToday");
    const int todayMday = browse.browsing ? browse.todayMday : now.tm_mday;
    const int dayCount = daysInMonth(now.tm_year + 1900, now.tm_mon + 1);
    const std::array<MonthCell, 31> cells = monthCells(dayCount, now.tm_mday, now.tm_wday);
    for (int day = 1; day <= dayCount; ++day) {
        const MonthCell& cell = cells[day - 1];
        if (day == todayMday)
            painter.setPen(todayColor);
        else
            painter.setPen(isWeekendDay(cell.column) ? holidayColor : normalColor);
        painter.drawText(layout.dayRect(cell), Qt::AlignCenter, QString::number(day));
    }
}
