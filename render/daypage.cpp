#include "render/daypage.h"

#include <algorithm>

#include "render/pagelayout.h"
#include "render/skinimage.h"

namespace {
void drawPageText(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    painter.drawText(rect, flags, withoutCarriageReturns(text));
}
} // namespace

QRect festivalTextBox(const DayPageLayout& layout, const QFont& font, const QString& mark) {
    const int width = mark.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(mark) + 4;
    return layout.festival.adjusted(width, 0, -width, 0);
}

QString withoutCarriageReturns(QString text) {
    text.remove(QLatin1Char('\r'));
    return text;
}

void drawDayPage(QPainter& painter, const QPixmap& calImage, const struct tm& now,
                 const DayPageTexts& texts, const DayPageStyle& style) {
    const QSize size = logicalSize(calImage); // the image may carry the screen's pixel ratio
    const Language language = style.language;
    const bool english = language == Language::English;
    const DayPageLayout layout = dayPageLayout(size.width(), size.height(), language);
    const bool weekend = isWeekendDay(now.tm_wday);

    painter.drawPixmap(0, 0, calImage);

    QFont font = pageFont(layout.captionSize);
    painter.setFont(font);
    painter.setPen(texts.browsing ? style.browsedCaption : style.caption);
    drawFittedLine(painter, layout.caption, Qt::AlignCenter,
                   pageCaption(style.captionFormat, now.tm_year + 1900, now.tm_mon + 1, language));

    painter.setFont(dayNumberFont(layout.dayNumberSize));
    painter.setPen(weekend ? style.weekendDayNumber : style.dayNumber);
    drawPageText(painter, layout.dayNumber, Qt::AlignCenter, QString::number(now.tm_mday));

    font = pageFont(layout.lunarYearSize);
    painter.setFont(font);
    painter.setPen(style.lunarYear);
    if (english)
        drawFittedLine(painter, layout.lunarYear, layout.lunarYearFlags, texts.lunarCaption);
    else
        drawPageText(painter, layout.lunarYear, layout.lunarYearFlags, texts.lunarCaption);

    font.setPixelSize(std::max(1, layout.lunarMonthDaySize));
    painter.setFont(font);
    painter.setPen(style.lunarMonthDay);
    drawFittedLine(painter, layout.lunarMonthDay, Qt::AlignCenter, texts.lunarMonthDay);

    // The official mark stands left of the festival text, which keeps the box's middle.
    font.setPixelSize(std::max(1, layout.festivalSize));
    DayPageLayout box = layout;
    box.festival = festivalTextBox(layout, font, texts.dayOffMark);
    const int markWidth = box.festival.left() - layout.festival.left();
    const FestivalBox festival = festivalBox(texts.solarTerm, texts.festivals, font, box, language);
    font.setPixelSize(festival.pixelSize);
    painter.setFont(font);
    painter.setPen(style.festival);
    const int flags = english ? int(Qt::AlignCenter) : festivalTextFlags;
    painter.drawText(box.festival, flags, festival.text);
    if (markWidth > 0) {
        const QFontMetrics metrics(font);
        const QRect drawn =
            festival.text.isEmpty()
                ? QRect(box.festival.center().x(),
                        box.festivalRoom().center().y() - metrics.height() / 2, 0, metrics.height())
                : metrics.boundingRect(box.festival, flags, festival.text);
        const QRect stamp(drawn.left() - markWidth, drawn.top(), markWidth - 2, metrics.height());
        QFont bold = font;
        bold.setWeight(QFont::Bold);
        painter.setFont(bold);
        painter.setPen(texts.dayOff ? style.weekendDayNumber : style.dayNumber);
        painter.drawText(stamp, Qt::AlignCenter, texts.dayOffMark);
        painter.setFont(font);
    }

    font.setPixelSize(std::max(1, layout.weekdaySize));
    painter.setFont(font);
    painter.setPen(weekend ? style.weekendWeekday : style.weekday);
    if (english)
        drawFittedLine(painter, layout.weekday, layout.weekdayFlags,
                       dayPageWeekday(now.tm_wday, language));
    else
        drawPageText(painter, layout.weekday, layout.weekdayFlags,
                     dayPageWeekday(now.tm_wday, language));
}
