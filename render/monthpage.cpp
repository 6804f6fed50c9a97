#include "render/monthpage.h"

#include "calendar/civildate.h"
#include "render/pagelayout.h"
#include "render/skinimage.h"

void drawMonthPage(QPainter& painter, const QPixmap& calImage, const struct tm& now,
                   const MonthPageBrowse& browse, const MonthPageStyle& style) {
    const QSize size = logicalSize(calImage); // the image may carry the screen's pixel ratio
    const MonthPageLayout layout = monthPageLayout(size.width(), size.height());

    painter.drawPixmap(0, 0, calImage);

    QFont font = pageFont(layout.pointSize);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(browse.browsing ? style.browsedCaption : style.caption);
    const QString caption =
        pageCaption(style.captionFormat, now.tm_year + 1900, now.tm_mon + 1, style.language);
    // A long month name shrinks rather than running off the page.
    QFont captionFont = font;
    captionFont.setPixelSize(fittedPixelSize(font, caption, layout.captionRect().width()));
    painter.setFont(captionFont);
    painter.drawText(layout.captionRect(), Qt::AlignCenter, caption);
    painter.setFont(font);

    for (int i = 0; i < 7; ++i) {
        painter.setPen(isWeekendDay(i) ? style.weekendDay : style.day);
        painter.drawText(layout.weekdayRect(i), Qt::AlignCenter,
                         monthWeekdayName(i, style.language));
    }

    font.setWeight(QFont::Normal);
    font.setPixelSize(layout.dayPointSize);
    painter.setFont(font);
    const int todayMday = browse.browsing ? browse.todayMday : now.tm_mday;
    const int dayCount = daysInMonth(now.tm_year + 1900, now.tm_mon + 1);
    const std::array<MonthCell, 31> cells = monthCells(dayCount, now.tm_mday, now.tm_wday);
    for (int day = 1; day <= dayCount; ++day) {
        const MonthCell& cell = cells[day - 1];
        if (day == todayMday)
            painter.setPen(style.today);
        else
            painter.setPen(isWeekendDay(cell.column) ? style.weekendDay : style.day);
        painter.drawText(layout.dayRect(cell), Qt::AlignCenter, QString::number(day));
    }
}
