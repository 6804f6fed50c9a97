#include "render/pagelayout.h"

#include "i18n/calendarnames.h"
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

std::array<MonthCell, 31> monthCells(int dayCount, int todayMday, int todayWday) {
    std::array<MonthCell, 31> cells{};
    int row = 1;
    for (int day = 1; day <= std::min(dayCount, 31); ++day) {
        const int column = dayColumn(day, todayMday, todayWday);
        if (column == 0)
            ++row;
        cells[day - 1] = MonthCell{column, row};
    }
    return cells;
}

namespace {
int correctedLeftEdge(int width) {
    const int x0 = static_cast<int>((width / 16) * pageScale(width));
    if (width > 200)
        return x0 - 20;
    if (width > 140)
        return x0 - 14;
    if (width > 60)
        return x0 + 3;
    if (width > 30)
        return x0 + 2;
    return x0;
}
} // namespace

int monthLeftEdge(int width) {
    // The corrections suit the natural and halved page sizes; at other widths they can push
    // the Sunday column off the left edge (141 to 208 pixels) or the Saturday column off the
    // right (doubled pages), and then the grid is centred instead.
    const int x0 = correctedLeftEdge(width);
    const int gridWidth = 7 * (width / 8);
    if (x0 < 0 || x0 + gridWidth > width)
        return (width - gridWidth) / 2;
    return x0;
}

MonthPageLayout monthPageLayout(int width, int height) {
    MonthPageLayout layout;
    layout.width = width;
    layout.height = height;
    layout.pointSize = pagePointSize(width, 12);
    layout.cellWidth = width / 8;
    layout.rowHeight = height / 10;
    layout.captionTop = height / 8;
    layout.weekdayTop = height / 5;
    layout.x0 = monthLeftEdge(width);
    return layout;
}

QRect MonthPageLayout::captionRect() const {
    return QRect(0, captionTop, width, pointSize);
}

// The names step by the rounded cell width, the numbers by (column * W) / 8; at W = 130 the
// last three columns of numbers stand one pixel right of their names.
QRect MonthPageLayout::weekdayRect(int index) const {
    return QRect(x0 + index * cellWidth, weekdayTop, cellWidth, pointSize);
}

QRect MonthPageLayout::dayRect(const MonthCell& cell) const {
    return QRect(x0 + (cell.column * width) / 8, weekdayTop + cell.row * rowHeight, cellWidth,
                 pointSize);
}

DayPageLayout dayPageLayout(int width, int height) {
    DayPageLayout layout;
    layout.captionSize = pagePointSize(width, 16);
    layout.dayNumberSize = pagePointSize(width, 48);
    layout.lunarYearSize = pagePointSize(width, 12);
    layout.lunarMonthDaySize = pagePointSize(width, 16);
    layout.festivalSize = pagePointSize(width, 11);
    layout.weekdaySize = pagePointSize(width, 12);

    layout.caption = QRect(0, height / 6, width, layout.captionSize);
    layout.dayNumber = QRect(0, height / 3, width, layout.dayNumberSize);
    layout.lunarYear = QRect(width / 8, height / 3, width, height);
    layout.lunarMonthDay = QRect(0, (5 * height) / 6, width, layout.lunarMonthDaySize);
    layout.festival = QRect(width / 12, height / 2, (11 * width) / 12, height / 2);
    layout.weekday = QRect(0, height / 3, (15 * width) / 16, height);
    return layout;
}

DayPageLayout dayPageLayout(int width, int height, Language language) {
    DayPageLayout layout = dayPageLayout(width, height);
    if (language != Language::English)
        return layout;
    // The bold digits stand on their baseline about seven eighths down their box; the
    // weekday's line starts there.
    const int weekdayTop = layout.dayNumber.top() + (7 * layout.dayNumberSize) / 8;
    const int yearTop = layout.lunarMonthDay.top() - layout.lunarYearSize - 1;
    const int festivalTop = weekdayTop + layout.weekdaySize + 1;
    layout.weekday = QRect(0, weekdayTop, width, layout.weekdaySize);
    layout.weekdayFlags = Qt::AlignCenter;
    layout.lunarYear = QRect(0, yearTop, width, layout.lunarYearSize);
    layout.lunarYearFlags = Qt::AlignCenter;
    // English lines are as wide as the paper, inside its margins, and shrink to it.
    layout.lunarMonthDay = QRect(width / 16, layout.lunarMonthDay.top(), width - 2 * (width / 16),
                                 layout.lunarMonthDay.height());
    layout.festival = QRect(width / 24, festivalTop, width - 2 * (width / 24),
                            std::max(1, yearTop - festivalTop));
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

QRect DayPageLayout::festivalRoom() const {
    return QRect(
        festival.left(), festival.top(), festival.width(),
        std::max(0, std::min(festival.bottom() + 1, lunarMonthDay.top()) - festival.top()));
}

QString festivalBoxText(const QString& solarTerm, const QString& festival,
                        const QFontMetrics& metrics, const DayPageLayout& layout) {
    if (solarTerm.isEmpty())
        return festival;
    if (festival.isEmpty())
        return solarTerm;
    // The festival lookup hands the line over with its line break, which would start a
    // second, empty line; the space lets the wrap break between the two.
    QString line = festival;
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    const QString both = solarTerm + QLatin1Char(' ') + line;
    const QRect needed = metrics.boundingRect(layout.festival, festivalTextFlags, both);
    return layout.festivalRoom().contains(needed) ? both : festival;
}

bool isWeekendDay(int wday) {
    return wday == 0 || wday == 6;
}
