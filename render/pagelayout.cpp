#include "render/pagelayout.h"

#include "i18n/calendarnames.h"
#include "i18n/messages.h"
#include "platform/textemplate.h"

#include <QStringList>
#include <algorithm>

namespace {
constexpr double naturalWidth = 130.0;
} // namespace

double pageScale(int width) {
    return width / naturalWidth;
}

int pagePointSize(int width, int factor) {
    return std::max(1, static_cast<int>(pageScale(width) * factor));
}

QFont pageFont(int pointSize) {
    // The page sizes are counted on the pixel grid of the calendar image, one point to the
    // pixel as on the phone's screen; at a desktop's 96 DPI real points would be a third
    // larger and the digits would spill out of their cells.
    //
    // The pages are Chinese text with digits; the CJK font we install draws both, and its
    // narrow digits keep two-digit days inside their grid cells, where a Latin desktop font's
    // wide digits run into each other.
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("WenQuanYi Zen Hei"), font.defaultFamily()});
    font.setPixelSize(std::max(1, pointSize));
    return font;
}

QFont dayNumberFont(int pointSize) {
    QFont font = pageFont(pointSize);
    // Named first, since under a Chinese locale the desktop's default family is the CJK
    // font, whose bold is only smeared and is lost altogether at the largest sizes.
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans"), font.defaultFamily(),
                                 QStringLiteral("WenQuanYi Zen Hei")});
    font.setWeight(QFont::Bold);
    return font;
}

int dayColumn(int day, int todayMday, int todayWday) {
    // The 35 keeps the sum positive for any day of a valid month; the second modulo only
    // matters for a broken-down time that is out of range.
    return ((day - todayMday + todayWday + 35) % 7 + 7) % 7;
}

std::array<MonthCell, 31> monthCells(int dayCount, int todayMday, int todayWday, int firstWeekday) {
    std::array<MonthCell, 31> cells{};
    const int first = ((firstWeekday % 7) + 7) % 7;
    const int firstColumn = (dayColumn(1, todayMday, todayWday) - first + 7) % 7;
    for (int day = 1; day <= std::min(dayCount, 31); ++day) {
        const int place = firstColumn + day - 1;
        cells[day - 1] = MonthCell{place % 7, 1 + place / 7, dayColumn(day, todayMday, todayWday)};
    }
    return cells;
}

QRect pagePaper(int width, int height) {
    const int side = (7 * width) / 260 + 1;
    const int top = (41 * height) / 320 + 1;
    const int bottom = height - (14 * height) / 320 - 1;
    return QRect(side, top, std::max(0, width - 2 * side), std::max(0, bottom - top));
}

QRect pageCurl(int width, int height) {
    // The fold and its shadow reach 33 pixels in from the right and 39 up from the bottom,
    // the lower sheets included; one more keeps text from touching them.
    const int across = (34 * width + 259) / 260;
    const int up = (40 * height + 319) / 320;
    return QRect(width - across, height - up, across, up);
}

MonthPageLayout monthPageLayout(int width, int height) {
    MonthPageLayout layout;
    layout.width = width;
    layout.height = height;
    layout.paper = pagePaper(width, height);
    layout.pointSize = pagePointSize(width, 12);
    // The caption stands a little below the frame line, the heads a line and a quarter below
    // the caption.
    layout.captionTop = layout.paper.top() + height / 80;
    layout.weekdayTop = layout.captionTop + (5 * layout.pointSize) / 4;
    if (width < smallestNotedWidth) {
        // Numbers alone, a row each tenth of the page: the fifth row, which may reach the
        // Saturday column, ends above the curl, and the sixth, which never does, above the
        // bottom frame line.
        layout.dayPointSize = pagePointSize(width, 11);
        layout.rowHeight = height / 10;
        layout.gridTop = layout.weekdayTop + layout.rowHeight;
        return layout;
    }
    // Six rows of a number and a note share the room between the heads and the paper's
    // bottom; the fifth row ends above the curl, as the sixth never reaches its column.
    layout.gridTop = layout.weekdayTop + layout.pointSize + height / 80;
    const int bottom = layout.paper.top() + layout.paper.height() - height / 160;
    layout.rowHeight = std::max(1, (bottom - layout.gridTop) / 6);
    layout.dayPointSize = std::max(1, (layout.rowHeight * 16) / 33);
    layout.notePointSize = std::max(1, (layout.rowHeight * 10) / 33);
    layout.markPointSize = std::max(1, (layout.rowHeight * 9) / 33);
    return layout;
}

QRect MonthPageLayout::captionRect() const {
    return QRect(paper.left(), captionTop, paper.width(), pointSize);
}

QRect MonthPageLayout::columnRect(int column, int top, int height) const {
    const int left = paper.left() + (column * paper.width()) / 7;
    const int right = paper.left() + ((column + 1) * paper.width()) / 7;
    return QRect(left, top, right - left, height);
}

QRect MonthPageLayout::weekdayRect(int column) const {
    return columnRect(column, weekdayTop, pointSize);
}

QRect MonthPageLayout::dayRect(const MonthCell& cell) const {
    const int top = gridTop + (cell.row - 1) * rowHeight;
    if (notePointSize == 0)
        return columnRect(cell.column, top, pointSize);
    return columnRect(cell.column, top, rowHeight - notePointSize - rowHeight / 12);
}

QRect MonthPageLayout::noteRect(const MonthCell& cell) const {
    if (notePointSize == 0)
        return QRect();
    const QRect day = dayRect(cell);
    return QRect(day.left(), day.bottom() + 1, day.width(), notePointSize + rowHeight / 12);
}

QRect MonthPageLayout::cellRect(const MonthCell& cell) const {
    return columnRect(cell.column, gridTop + (cell.row - 1) * rowHeight, rowHeight);
}

int monthDayAt(const MonthPageLayout& layout, const std::array<MonthCell, 31>& cells, int dayCount,
               const QPoint& point) {
    for (int day = 1; day <= std::min(dayCount, 31); ++day) {
        if (layout.cellRect(cells[size_t(day - 1)]).contains(point))
            return day;
    }
    return 0;
}

QRect MonthPageLayout::markRect(const MonthCell& cell) const {
    if (markPointSize == 0)
        return QRect();
    const QRect day = dayRect(cell);
    return QRect(day.right() + 1 - markPointSize, day.top(), markPointSize, markPointSize);
}

DayPageLayout dayPageLayout(int width, int height) {
    DayPageLayout layout;
    layout.captionSize = pagePointSize(width, 16);
    layout.dayNumberSize = pagePointSize(width, 48);
    layout.lunarYearSize = pagePointSize(width, 12);
    layout.lunarMonthDaySize = pagePointSize(width, 16);
    layout.festivalSize = pagePointSize(width, 11);
    layout.weekdaySize = pagePointSize(width, 12);

    const QRect paper = pagePaper(width, height);
    // Centred lines near the bottom keep as far from the left edge as the curl takes from
    // the right.
    const int clearOfCurl = width - pageCurl(width, height).left();
    layout.caption = QRect(paper.left(), height / 6, paper.width(), layout.captionSize);
    layout.dayNumber = QRect(0, height / 3, width, layout.dayNumberSize);
    layout.lunarYear = QRect(width / 8, height / 3, width, height);
    layout.lunarMonthDay = QRect(clearOfCurl, (5 * height) / 6,
                                 std::max(1, width - 2 * clearOfCurl), layout.lunarMonthDaySize);
    layout.festival = QRect(width / 12, height / 2, width - 2 * (width / 12), height / 2);
    layout.weekday = QRect(0, height / 3, (15 * width) / 16, height);
    return layout;
}

DayPageLayout dayPageLayout(int width, int height, Language language) {
    DayPageLayout layout = dayPageLayout(width, height);
    if (language != Language::English)
        return layout;
    const QRect paper = pagePaper(width, height);
    // The bold digits stand on their baseline about seven eighths down their box; the
    // weekday's line starts there. The year, the shortest line, stands at the bottom, in the
    // room the curl leaves; the lunar date above it has the paper's whole width.
    const int weekdayTop = layout.dayNumber.top() + (7 * layout.dayNumberSize) / 8;
    const int festivalTop = weekdayTop + layout.weekdaySize + 1;
    const int yearTop = paper.top() + paper.height() - height / 80 - layout.lunarYearSize;
    const int lunarTop = yearTop - 1 - layout.lunarMonthDaySize;
    // English lines are as wide as their room, less a margin that keeps them off the frame
    // line and the curl, and shrink to it.
    const int margin = width / 40;
    const QRect line = paper.adjusted(margin, 0, -margin, 0);
    layout.weekday = QRect(line.left(), weekdayTop, line.width(), layout.weekdaySize);
    layout.weekdayFlags = Qt::AlignCenter;
    layout.lunarYear = QRect(layout.lunarMonthDay.left() + margin, yearTop,
                             layout.lunarMonthDay.width() - 2 * margin, layout.lunarYearSize);
    layout.lunarYearFlags = Qt::AlignCenter;
    layout.lunarMonthDay = QRect(line.left(), lunarTop, line.width(), layout.lunarMonthDaySize);
    layout.festival =
        QRect(line.left(), festivalTop, line.width(), std::max(1, lunarTop - festivalTop));
    return layout;
}

QString monthWeekdayName(int wday, Language language) {
    return calendarName(NameTable::WeekdayLetter, wday, language);
}

QString dayPageWeekday(int wday, Language language) {
    return calendarName(NameTable::Weekday, wday, language);
}

QString pageCaption(const QString& format, int year, int month, Language language) {
    if (month < 1 || month > 12)
        return fillTemplate(format, {year, month});
    return fillTemplate(
        format, {QString::number(year), calendarName(NameTable::Month, month - 1, language)});
}

int fittedPixelSize(const QFont& font, const QString& text, int width) {
    const int full = std::max(1, font.pixelSize());
    const int smallest = std::max(1, full / 3);
    QFont trial = font;
    for (int size = full; size > smallest; --size) {
        trial.setPixelSize(size);
        if (QFontMetrics(trial).horizontalAdvance(text) <= width)
            return size;
    }
    return smallest;
}

void drawFittedLine(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    const QFont asked = painter.font();
    QString line = text;
    line.remove(QLatin1Char('\r'));
    while (line.endsWith(QLatin1Char('\n')))
        line.chop(1);
    QFont fitted = asked;
    fitted.setPixelSize(fittedPixelSize(asked, line, rect.width()));
    painter.setFont(fitted);
    painter.drawText(rect, flags, line);
    painter.setFont(asked);
}

QRect DayPageLayout::festivalRoom() const {
    return QRect(
        festival.left(), festival.top(), festival.width(),
        std::max(0, std::min(festival.bottom() + 1, lunarMonthDay.top()) - festival.top()));
}

namespace {
// Whether text at that size stays inside the box: on one line in English, wrapped inside
// the part above the lunar date in Chinese.
bool festivalFits(const QString& text, const QFont& font, const DayPageLayout& layout,
                  Language language) {
    const QFontMetrics metrics(font);
    if (language == Language::English)
        return metrics.horizontalAdvance(text) <= layout.festival.width();
    return layout.festivalRoom().contains(
        metrics.boundingRect(layout.festival, festivalTextFlags, text));
}

// The term and the festivals without their line breaks, leaving out empty ones.
QStringList dayEvents(const QString& solarTerm, const QStringList& festivals) {
    QStringList events;
    for (QString event : QStringList{solarTerm} + festivals) {
        event.remove(QLatin1Char('\r'));
        event = event.trimmed();
        if (!event.isEmpty())
            events << event;
    }
    return events;
}

QString joinedEvents(const QStringList& events, qsizetype shown, Language language) {
    const QString separator =
        language == Language::English ? QStringLiteral(" \u00b7 ") : QStringLiteral(" ");
    QString text = events.mid(0, shown).join(separator);
    if (shown < events.size())
        text +=
            QLatin1Char(' ') + messageIn(Message::MoreEvents, language).arg(events.size() - shown);
    return text;
}
} // namespace

FestivalBox festivalBox(const QString& solarTerm, const QStringList& festivals, const QFont& font,
                        const DayPageLayout& layout, Language language) {
    QStringList events = dayEvents(solarTerm, festivals);
    const int full = std::max(1, font.pixelSize());
    const int smallest = std::max(1, (3 * full + 4) / 5);
    if (events.isEmpty())
        return {QString(), full};
    QFont trial = font;
    const auto fitting = [&](const QString& text) -> int {
        for (int size = full; size >= smallest; --size) {
            trial.setPixelSize(size);
            if (festivalFits(text, trial, layout, language))
                return size;
        }
        return 0;
    };
    if (const int size = fitting(joinedEvents(events, events.size(), language)))
        return {joinedEvents(events, events.size(), language), size};
    // A festival matters more than the term: where something must go, the term goes first.
    if (!solarTerm.trimmed().isEmpty() && events.size() > 1)
        events.move(0, events.size() - 1);
    for (qsizetype shown = events.size() - 1; shown > 0; --shown) {
        const QString text = joinedEvents(events, shown, language);
        if (const int size = fitting(text))
            return {text, size};
    }
    // Not even the first event fits: it is shown at the smallest size, the count after it.
    return {joinedEvents(events, 1, language), smallest};
}

ReminderLine englishReminderLine(const QStringList& reminders, const QString& solarTerm,
                                 const QStringList& festivals, const QFont& font, int width) {
    const QString separator = QStringLiteral(" \u00b7 ");
    const QString lead = reminders.join(separator);
    QStringList events = dayEvents(solarTerm, festivals);
    QStringList tails;
    QString count;
    if (!events.isEmpty()) {
        count =
            QLatin1Char(' ') + messageIn(Message::MoreEvents, Language::English).arg(events.size());
        tails << separator + joinedEvents(events, events.size(), Language::English);
        if (!solarTerm.trimmed().isEmpty() && events.size() > 1)
            events.move(0, events.size() - 1);
        for (qsizetype shown = events.size() - 1; shown > 0; --shown)
            tails << separator + joinedEvents(events, shown, Language::English);
        tails << count;
    }
    const int full = std::max(1, font.pixelSize());
    const int smallest = std::max(1, (3 * full + 4) / 5);
    QFont trial = font;
    for (const QString& tail : tails) {
        for (int size = full; size >= smallest; --size) {
            trial.setPixelSize(size);
            if (QFontMetrics(trial).horizontalAdvance(lead + tail) <= width)
                return {lead, tail, size};
        }
    }
    return {lead, count, fittedPixelSize(font, lead + count, width)};
}

bool isWeekendDay(int wday) {
    return wday == 0 || wday == 6;
}
