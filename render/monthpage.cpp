#include "render/monthpage.h"

#include "calendar/civildate.h"
#include "render/pagelayout.h"
#include "render/skinimage.h"

void drawMonthPage(QPainter& painter, const QPixmap& calImage, const struct tm& now,
                   const MonthPageBrowse& browse, const MonthPageStyle& style,
                   const MonthPageTexts& texts) {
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
    drawFittedLine(painter, layout.captionRect(), Qt::AlignCenter, caption);

    for (int column = 0; column < 7; ++column) {
        const int weekday = (texts.firstWeekday + column) % 7;
        painter.setPen(isWeekendDay(weekday) ? style.weekendDay : style.day);
        painter.drawText(layout.weekdayRect(column), Qt::AlignCenter,
                         monthWeekdayName(weekday, style.language));
    }

    QFont dayFont = font;
    dayFont.setWeight(QFont::Normal);
    dayFont.setPixelSize(layout.dayPointSize);
    QFont noteFont = dayFont;
    noteFont.setPixelSize(std::max(1, layout.notePointSize));
    QFont markFont = dayFont;
    markFont.setPixelSize(std::max(1, layout.markPointSize));
    const int todayMday = browse.browsing ? browse.todayMday : now.tm_mday;
    const int dayCount = daysInMonth(now.tm_year + 1900, now.tm_mon + 1);
    const std::array<MonthCell, 31> cells =
        monthCells(dayCount, now.tm_mday, now.tm_wday, texts.firstWeekday);
    for (int day = 1; day <= dayCount; ++day) {
        const MonthCell& cell = cells[day - 1];
        const MonthDayNote& note = texts.days[day - 1];
        // An official day off reads as a weekend, a make-up working day as a weekday.
        const bool restDay = note.mark == MonthDayMark::Off ||
                             (isWeekendDay(cell.weekday) && note.mark != MonthDayMark::Work);
        painter.setFont(dayFont);
        painter.setPen(day == todayMday ? style.today : restDay ? style.weekendDay : style.day);
        // A marked day's number makes room for its mark on the right.
        const QString markWord = note.mark == MonthDayMark::Off    ? texts.offMark
                                 : note.mark == MonthDayMark::Work ? texts.workMark
                                                                   : QString();
        const bool marked = layout.markPointSize > 0 && !markWord.isEmpty();
        const QRect number =
            layout.dayRect(cell).translated(marked ? -layout.markPointSize / 3 : 0, 0);
        painter.drawText(number, Qt::AlignCenter, QString::number(day));
        if (note.reminder) {
            // A bar under the digits, no wider than they are, so that the next day's number
            // keeps its distance.
            const QFontMetricsF metrics(dayFont);
            const qreal width = metrics.horizontalAdvance(QString::number(day));
            const qreal baseline =
                number.center().y() + 0.5 + (metrics.ascent() - metrics.descent()) / 2;
            const qreal thickness = std::max(1.0, layout.dayPointSize / 7.0);
            painter.fillRect(QRectF(number.center().x() + 0.5 - width / 2, baseline + thickness / 2,
                                    width, thickness),
                             style.reminder);
        }
        if (layout.notePointSize > 0 && !note.text.isEmpty()) {
            painter.setFont(noteFont);
            painter.setPen(note.festive ? style.festival : style.lunar);
            // A note too long for its cell shrinks rather than running into the next one.
            drawFittedLine(painter, layout.noteRect(cell), Qt::AlignHCenter | Qt::AlignTop,
                           note.text);
        }
        if (marked) {
            painter.setFont(markFont);
            painter.setPen(note.mark == MonthDayMark::Off ? style.weekendDay : style.day);
            painter.drawText(layout.markRect(cell), Qt::AlignCenter, markWord);
        }
    }
}
