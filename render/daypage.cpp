/*
 * Paints one day's tear-off page over the calendar image. Layout, fonts, fitting and captions come
 * from the page-layout helpers. The order of the steps is the caption, day number, lunar year,
 * lunar month and day, the festival area, then the weekday, each with its own font size and
 * colour. The festival area is either one English line led by reminders, or a box with the day's
 * mark to its left and reminders above it.
 */
#include "render/daypage.h"

#include <algorithm>

#include "render/pagelayout.h"
#include "render/skinimage.h"

namespace {
void drawPageText(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    painter.drawText(rect, flags, withoutCarriageReturns(text));
}

// The reminders, then the events that fit, on the festival's one line, each in its colour.
void drawEnglishReminderLine(QPainter& painter, const QRect& rect, QFont font,
                             const DayPageTexts& texts, const DayPageStyle& style) {
    const ReminderLine line =
        englishReminderLine(texts.reminders, texts.solarTerm, texts.festivals, font, rect.width());
    font.setPixelSize(line.pixelSize);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int leadWidth = metrics.horizontalAdvance(line.reminders);
    const int width = std::min(rect.width(), leadWidth + metrics.horizontalAdvance(line.events));
    // Centres reminders plus events together. Example: rect 0–199 has center x 99; with a width of
    // 120, lead starts at 40 and the pair spans 40–159.
    const QRect lead(rect.center().x() + 1 - width / 2, rect.top(), leadWidth, rect.height());
    painter.setPen(style.reminder);
    // The box is widened by the whole rect, so the left-aligned reminders are not clipped to their
    // measured width.
    painter.drawText(lead.adjusted(0, 0, rect.width(), 0), Qt::AlignLeft | Qt::AlignVCenter,
                     line.reminders);
    painter.setPen(style.festival);
    painter.drawText(
        QRect(lead.right() + 1, rect.top(), rect.right() - lead.right(), rect.height()),
        Qt::AlignLeft | Qt::AlignVCenter, line.events);
}

// The term and festivals in their box, the official mark left of them; on a day of the
// user's own reminders, their line stands just above.
void drawFestivalBox(QPainter& painter, const DayPageLayout& layout, QFont font,
                     const DayPageTexts& texts, const DayPageStyle& style) {
    const Language language = style.language;
    const bool english = language == Language::English;
    const int reminderLine = texts.reminders.isEmpty() ? 0 : QFontMetrics(font).height();
    // The official mark stands left of the festival text, which keeps the box's middle.
    DayPageLayout box = layout;
    // The text box loses the mark's width on both sides and is pushed down by one line when
    // reminders stand above it.
    box.festival = festivalTextBox(layout, font, texts.dayOffMark).adjusted(0, reminderLine, 0, 0);
    const int markWidth = box.festival.left() - layout.festival.left();
    const FestivalBox festival = festivalBox(texts.solarTerm, texts.festivals, font, box, language);
    const QFont boxFont = font;
    font.setPixelSize(festival.pixelSize);
    painter.setFont(font);
    painter.setPen(style.festival);
    const int flags = english ? int(Qt::AlignCenter) : festivalTextFlags;
    painter.drawText(box.festival, flags, festival.text);
    const QFontMetrics metrics(font);
    // With no festival text, a zero-width line centred in the festival room still anchors the mark
    // and the reminders.
    const QRect drawn =
        festival.text.isEmpty()
            ? QRect(box.festival.center().x(),
                    box.festivalRoom().center().y() - metrics.height() / 2, 0, metrics.height())
            : metrics.boundingRect(box.festival, flags, festival.text);
    if (markWidth > 0) {
        // The mark's width includes 4 px of room; 2 of them stay as a gap before the text.
        const QRect stamp(drawn.left() - markWidth, drawn.top(), markWidth - 2, metrics.height());
        QFont bold = font;
        bold.setWeight(QFont::Bold);
        painter.setFont(bold);
        painter.setPen(texts.dayOff ? style.weekendDayNumber : style.dayNumber);
        painter.drawText(stamp, Qt::AlignCenter, texts.dayOffMark);
        painter.setFont(font);
    }
    if (reminderLine > 0) {
        // Between the lunar year's column and the weekday's, which may reach down to it.
        const QRect room = layout.festivalRoom();
        // One line above the drawn text, never above the room. The sides keep 5/4 of the
        // neighbouring columns' font sizes clear: a lunar year size of 16 keeps 20 px past its
        // left edge.
        const int top = std::max(room.top(), drawn.top() - reminderLine);
        const int left =
            std::max(room.left(), layout.lunarYear.left() + (5 * layout.lunarYearSize) / 4);
        const int right =
            std::min(room.right(), layout.weekday.right() - (5 * layout.weekdaySize) / 4);
        // The box's own size, not the size festivalBox chose for the festival text.
        painter.setFont(boxFont);
        painter.setPen(style.reminder);
        drawFittedLine(painter, QRect(left, top, std::max(1, right + 1 - left), reminderLine),
                       Qt::AlignCenter, texts.reminders.join(QLatin1Char(' ')));
    }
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
    // English captions are shrunk to fit; others are drawn as the CR LF column, their CRs dropped.
    if (english)
        drawFittedLine(painter, layout.lunarYear, layout.lunarYearFlags, texts.lunarCaption);
    else
        drawPageText(painter, layout.lunarYear, layout.lunarYearFlags, texts.lunarCaption);

    // QFont takes no pixel size below 1, so layout sizes of 0 or less are clamped.
    font.setPixelSize(std::max(1, layout.lunarMonthDaySize));
    painter.setFont(font);
    painter.setPen(style.lunarMonthDay);
    drawFittedLine(painter, layout.lunarMonthDay, Qt::AlignCenter, texts.lunarMonthDay);

    font.setPixelSize(std::max(1, layout.festivalSize));
    // English reminders share the festival line; otherwise the box draws them above the term and
    // festivals.
    if (english && !texts.reminders.isEmpty())
        drawEnglishReminderLine(painter, layout.festival, font, texts, style);
    else
        drawFestivalBox(painter, layout, font, texts, style);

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
