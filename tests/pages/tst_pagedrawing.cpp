/*
 * Draws month and day calendar pages into transparent images over a white calendar picture. Each
 * kind of text is found by searching for the exact colour the translation table gives it.
 * initTestCase must run first: it turns off font antialiasing so glyph pixels carry the pen colour
 * unmixed, then writes and loads the table whose colour keys the style functions read. The layout
 * rectangles from monthPageLayout, dayPageLayout and monthCells are then compared with the
 * bounding box of each colour's ink. Further cases check that a caller's edited style wins over
 * the table, that solar terms share the festival line, and that vertical texts lose their carriage
 * returns.
 */
#include "i18n/translations.h"
#include "render/daypage.h"
#include "render/monthpage.h"
#include "render/pagelayout.h"
#include "tests/common/weekdaytext.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>

namespace {
// One colour per key, none of them white, black or a mix of two others, so every pixel of
// these colours in the page was drawn for exactly one key.
const char* const translationTable = "MonthYM = %1-%2\n"
                                     "MonthYMColor = #ff0000\n"
                                     "MonthColorHol = #00ff00\n"
                                     "MonthColorNor = #0000ff\n"
                                     "MonthColorToday = #ff00ff\n"
                                     "CalYM = %1-%2\n"
                                     "CalYMColor = #800000\n"
                                     "CalColorHol = #008000\n"
                                     "CalColorNor = #000080\n"
                                     "CalColorWDHol = #808000\n"
                                     "CalColorWDNor = #008080\n"
                                     "CalColorLY = #800080\n"
                                     "CalColorLM = #ffa500\n"
                                     "CalColorInfo = #00ffff\n";

// The default page size; several checks reason in halves and quarters of it, e.g. a bottom at or
// below y 120 of 160.
constexpr int pageWidth = 130;
constexpr int pageHeight = 160;

// Builds a local-time date at noon and lets mktime fill tm_wday. tm_isdst -1 lets mktime decide
// daylight saving, and noon keeps the day unchanged if that moves the time by an hour. For
// 2007-12-05, tm_wday becomes 3, which monthTodayColour checks.
struct tm localDate(int year, int month, int day) {
    struct tm date {};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    mktime(&date);
    return date;
}

// This white is what the tests read back at the page corners.
QPixmap whiteCalendarImage() {
    QPixmap image(pageWidth, pageHeight);
    image.fill(Qt::white);
    return image;
}

QImage pageCanvas() {
    // The transparent fill means a pixel the page never drew matches none of the table's opaque
    // colours.
    QImage canvas(pageWidth, pageHeight, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    return canvas;
}

// A caller that passes no style gets the one read from the loaded table, so its colours are those
// of translationTable.
QImage monthPage(const struct tm& now, const MonthPageStyle& style = monthPageStyleOfTable()) {
    QImage canvas = pageCanvas();
    QPainter painter(&canvas);
    drawMonthPage(painter, whiteCalendarImage(), now, {}, style);
    return canvas;
}

QImage dayPage(const struct tm& now, const DayPageTexts& texts,
               const DayPageStyle& style = dayPageStyleOfTable()) {
    QImage canvas = pageCanvas();
    QPainter painter(&canvas);
    drawDayPage(painter, whiteCalendarImage(), now, texts, style);
    return canvas;
}

// The smallest rectangle that holds every pixel of that colour; empty if there is none.
QRect inkOf(const QImage& image, const char* colorName, const QRect& within = QRect()) {
    // Matches the exact RGBA value, so only fully opaque, unblended pixels count. A null within
    // searches the whole image; otherwise the rectangle is first clipped to the image, so pixel()
    // is only asked about points inside it.
    const QRgb wanted = QColor(QLatin1String(colorName)).rgba();
    const QRect area = within.isNull() ? image.rect() : within.intersected(image.rect());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Each match grows the box by a 1x1 rectangle; uniting an empty QRect with one yields
            // that one, so the first match starts the box.
            if (image.pixel(x, y) == wanted)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A day page on a white calendar image of any size.
QImage dayPageOfSize(const struct tm& now, const DayPageTexts& texts, const QSize& size) {
    // Same drawing as dayPage, but at a size from the data rows, such as 260 x 320 or 65 x 80.
    QPixmap image(size);
    image.fill(Qt::white);
    QImage canvas(size, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    drawDayPage(painter, image, now, texts, dayPageStyleOfTable());
    return canvas;
}

DayPageTexts sampleTexts(const QString& festival) {
    // The lunar year is one character per line, split by CR LF, for its vertical column. The
    // festival list holds a single entry, which may be empty.
    return DayPageTexts{QString::fromUtf8("丁\r\n亥\r\n *\r\n猪\r\n"),
                        QString::fromUtf8("十月廿六"), QStringList{festival}};
}
} // namespace

class TestPageDrawing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void monthPageBackgroundAndCaption();
    void monthTodayColour_data();
    void monthTodayColour();
    void monthWeekendColumns();
    void monthNotesAndMarks_data();
    void monthNotesAndMarks();
    void dayPageMarkBesideTheFestival_data();
    void dayPageMarkBesideTheFestival();
    void dayPageColours_data();
    void dayPageColours();
    void dayPageEmptyFestivalLeavesNoText();
    void pagesDrawWithTheStyleTheyAreGiven();
    void solarTermInTheFestivalBox_data();
    void solarTermInTheFestivalBox();
    void verticalTextsStackWithoutCarriageReturnGlyphs();
    void verticalWeekdayTexts_data();
    void verticalWeekdayTexts();

private:
    // Holds the written table file for the whole run; it is removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestPageDrawing::cleanupTestCase() {
    // Releases what loadTranslations loaded in initTestCase.
    freeTranslations();
}

void TestPageDrawing::initTestCase() {
    // The pages start from the default font: without antialiasing every glyph pixel carries
    // exactly the pen's colour.
    QFont font = QGuiApplication::font();
    // Must be set before any page draws. With antialiasing, glyph edges would blend with the white
    // and no longer equal the key colours.
    font.setStyleStrategy(QFont::NoAntialias);
    QGuiApplication::setFont(font);

    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("clock.i18n"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(translationTable);
    file.close();
    // encodeName gives the 8-bit path loadTranslations takes. The lookup after it proves the last
    // key was parsed, so every colour above is in force.
    loadTranslations(QFile::encodeName(path));
    QCOMPARE(lookupTranslation(QStringLiteral("CalColorInfo")), QStringLiteral("#00ffff"));
}

void TestPageDrawing::monthPageBackgroundAndCaption() {
    const QImage page = monthPage(localDate(2007, 12, 5));
    // Opposite corners keep the calendar picture's white.
    QCOMPARE(page.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(pageWidth - 1, pageHeight - 1), qRgb(255, 255, 255));

    const MonthPageLayout layout = monthPageLayout(pageWidth, pageHeight);
    const QRect caption = inkOf(page, "#ff0000");
    QVERIFY(!caption.isEmpty());
    // #ff0000 is MonthYMColor, so this ink is the year-month caption.
    QVERIFY(layout.captionRect().contains(caption));
    // "2007-12" is centred: its ink stands about as far from the left edge as from the right.
    QVERIFY(qAbs(caption.left() - (pageWidth - 1 - caption.right())) <= 3);
}

void TestPageDrawing::monthTodayColour_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");

    // The weekday uses tm_wday numbering, 0 Sunday to 6 Saturday, and is checked against mktime's
    // result before drawing.
    QTest::newRow("Wednesday the 5th") << 5 << 3;
    QTest::newRow("Saturday the 8th takes today's colour, not the weekend's") << 8 << 6;
    // December 2007 begins on a Saturday, so in a Sunday-first grid the 30th falls in the sixth
    // row.
    QTest::newRow("Sunday the 30th in row 6") << 30 << 0;
}

void TestPageDrawing::monthTodayColour() {
    QFETCH(int, day);
    QFETCH(int, weekday);
    const struct tm now = localDate(2007, 12, day);
    QCOMPARE(now.tm_wday, weekday);
    const QImage page = monthPage(now);

    const MonthPageLayout layout = monthPageLayout(pageWidth, pageHeight);
    // Cell index is the day minus one. Today's ink must lie inside that cell, with neither the
    // weekend nor the weekday number colour in it.
    const std::array<MonthCell, 31> cells = monthCells(31, now.tm_mday, now.tm_wday);
    const QRect todayCell = layout.dayRect(cells[day - 1]);
    const QRect today = inkOf(page, "#ff00ff");
    QVERIFY(!today.isEmpty());
    QVERIFY(todayCell.contains(today));
    QVERIFY(inkOf(page, "#00ff00", todayCell).isEmpty());
    QVERIFY(inkOf(page, "#0000ff", todayCell).isEmpty());
}

void TestPageDrawing::monthWeekendColumns() {
    // December 2007 on the 5th: Sundays 2, 9, 16, 23, 30 and Saturdays 1, 8, 15, 22, 29.
    const struct tm now = localDate(2007, 12, 5);
    const QImage page = monthPage(now);
    const MonthPageLayout layout = monthPageLayout(pageWidth, pageHeight);
    const std::array<MonthCell, 31> cells = monthCells(31, now.tm_mday, now.tm_wday);

    // With weeks from Sunday these days sit in the first or last column. Their numbers take
    // MonthColorHol (#00ff00) and never MonthColorNor.
    for (int day : {1, 2, 8, 9, 15, 16, 22, 23, 29, 30}) {
        const QRect cell = layout.dayRect(cells[day - 1]);
        QVERIFY2(!inkOf(page, "#00ff00", cell).isEmpty(), qPrintable(QString::number(day)));
        QVERIFY2(inkOf(page, "#0000ff", cell).isEmpty(), qPrintable(QString::number(day)));
    }
    // A sample of weekdays; the 5th is left out because it is today and is painted #ff00ff.
    for (int day : {3, 4, 6, 7, 31}) {
        const QRect cell = layout.dayRect(cells[day - 1]);
        QVERIFY2(!inkOf(page, "#0000ff", cell).isEmpty(), qPrintable(QString::number(day)));
        QVERIFY2(inkOf(page, "#00ff00", cell).isEmpty(), qPrintable(QString::number(day)));
    }
    // Column 0 is Sunday and 6 is Saturday, so only those heads take the weekend colour.
    for (int i = 0; i < 7; ++i) {
        const QRect name = layout.weekdayRect(i);
        const bool weekend = i == 0 || i == 6;
        QVERIFY(!inkOf(page, weekend ? "#00ff00" : "#0000ff", name).isEmpty());
    }
}

void TestPageDrawing::monthNotesAndMarks_data() {
    QTest::addColumn<QSize>("size");
    // The test branches on notePointSize, so either size passes whether or not notes are laid out;
    // the number colours are checked at both.
    QTest::newRow("size 1: notes and marks") << QSize(260, 320);
    QTest::newRow("size 2: numbers alone, a day off still in the weekend colour")
        << QSize(130, 160);
}

// December 2007, weeks from Monday: Wednesday the 5th a day off, Saturday the 8th a make-up
// working day, the 9th a festival. The numbers take the colours their marks give, the notes
// the lunar and festival colours, the marks the colours of their numbers.
void TestPageDrawing::monthNotesAndMarks() {
    QFETCH(QSize, size);
    const struct tm now = localDate(2007, 12, 20);
    MonthPageTexts texts;
    // With weeks from Monday, Saturday the 1st lands in column 5 rather than 6.
    texts.firstWeekday = 1;
    texts.offMark = QString::fromUtf8("休");
    texts.workMark = QString::fromUtf8("班");
    for (int day = 1; day <= 31; ++day)
        texts.days[size_t(day - 1)].text = QString::fromUtf8("初五");
    // Index 4, Wednesday the 5th, is marked off and must turn the weekend colour. Index 7,
    // Saturday the 8th, is marked work and takes the weekday colour. Index 8, the 9th, is festive.
    texts.days[4].mark = MonthDayMark::Off;
    texts.days[7].mark = MonthDayMark::Work;
    texts.days[8].festive = true;
    QPixmap image(size);
    image.fill(Qt::white);
    QImage page(size, QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    drawMonthPage(painter, image, now, {}, monthPageStyleOfTable(), texts);
    // Ends painting so the image is complete before its pixels are read.
    painter.end();

    const MonthPageLayout layout = monthPageLayout(size.width(), size.height());
    // The trailing 1 must match texts.firstWeekday, or the rectangles would not be the ones drawn.
    const std::array<MonthCell, 31> cells = monthCells(31, now.tm_mday, now.tm_wday, 1);
    QCOMPARE(cells[0].column, 5); // Saturday the 1st
    const QRect off = layout.dayRect(cells[4]);
    const QRect work = layout.dayRect(cells[7]);
    QVERIFY(!inkOf(page, "#00ff00", off).isEmpty());
    QVERIFY(inkOf(page, "#0000ff", off).isEmpty());
    QVERIFY(!inkOf(page, "#0000ff", work).isEmpty());
    QVERIFY(inkOf(page, "#00ff00", work).isEmpty());
    // A zero note size means no notes were drawn, so neither note colour may appear anywhere.
    if (layout.notePointSize == 0) {
        QVERIFY(inkOf(page, "#ffa500").isEmpty());
        QVERIFY(inkOf(page, "#00ffff").isEmpty());
        return;
    }
    QVERIFY(!inkOf(page, "#00ff00", layout.markRect(cells[4])).isEmpty());
    QVERIFY(!inkOf(page, "#0000ff", layout.markRect(cells[7])).isEmpty());
    // The 6th has no mark, so its mark area holds no weekend colour.
    QVERIFY(inkOf(page, "#00ff00", layout.markRect(cells[5])).isEmpty());
    // Ordinary notes use CalColorLM (#ffa500); the festive 9th uses CalColorInfo (#00ffff).
    QVERIFY(!inkOf(page, "#ffa500", layout.noteRect(cells[0])).isEmpty());
    QVERIFY(inkOf(page, "#00ffff", layout.noteRect(cells[0])).isEmpty());
    QVERIFY(!inkOf(page, "#00ffff", layout.noteRect(cells[8])).isEmpty());
    QVERIFY(inkOf(page, "#ffa500", layout.noteRect(cells[8])).isEmpty());
}

void TestPageDrawing::dayPageMarkBesideTheFestival_data() {
    QTest::addColumn<bool>("dayOff");
    QTest::addColumn<QString>("colour");
    // The expected colours are CalColorHol and CalColorNor, the day number's weekend and weekday
    // colours.
    QTest::newRow("休 in the weekend number's colour") << true << "#008000";
    QTest::newRow("班 in the weekday number's colour") << false << "#000080";
}

// On a Wednesday, so that the day number's own colour is the weekday's.
void TestPageDrawing::dayPageMarkBesideTheFestival() {
    QFETCH(bool, dayOff);
    QFETCH(QString, colour);
    const struct tm now = localDate(2007, 12, 5);
    DayPageTexts texts = sampleTexts(QString::fromUtf8("国庆节"));
    texts.dayOffMark = QString::fromUtf8(dayOff ? "休" : "班");
    texts.dayOff = dayOff;
    const QSize size(260, 320);
    const QImage page = dayPageOfSize(now, texts, size);
    const DayPageLayout layout = dayPageLayout(size.width(), size.height());
    const QRect festival = inkOf(page, "#00ffff");
    QVERIFY(!festival.isEmpty());
    // Left of the text, on its line, inside the box's room; nothing of its colour right of it.
    const QRect line(0, festival.top(), size.width(), festival.height());
    const QRect mark = inkOf(page, colour.toLatin1().constData(),
                             line.adjusted(0, 0, festival.left() - size.width(), 0));
    QVERIFY(!mark.isEmpty());
    QVERIFY(layout.festivalRoom().contains(mark));
    // From one pixel past the text's right edge to the page edge, no mark colour may appear.
    QVERIFY(inkOf(page, colour.toLatin1().constData(), line.adjusted(festival.right() + 1, 0, 0, 0))
                .isEmpty());
    QVERIFY(layout.festivalRoom().contains(festival));
    // The text keeps the middle of the page.
    QVERIFY(qAbs(festival.center().x() - size.width() / 2) <= 3);
}

void TestPageDrawing::dayPageColours_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("dayNumberColor");
    QTest::addColumn<QString>("weekdayColor");
    QTest::addColumn<QString>("otherWeekdayColor");

    // The 8th and 9th are weekend days, so the number uses CalColorHol and the weekday text
    // CalColorWDHol. Monday and Friday take CalColorNor and CalColorWDNor, and the other weekday
    // colour must be absent.
    QTest::newRow("Saturday") << 8 << "#008000"
                              << "#808000"
                              << "#008080";
    QTest::newRow("Sunday") << 9 << "#008000"
                            << "#808000"
                            << "#008080";
    QTest::newRow("Monday") << 10 << "#000080"
                            << "#008080"
                            << "#808000";
    QTest::newRow("Friday") << 14 << "#000080"
                            << "#008080"
                            << "#808000";
}

void TestPageDrawing::dayPageColours() {
    QFETCH(int, day);
    QFETCH(QString, dayNumberColor);
    QFETCH(QString, weekdayColor);
    QFETCH(QString, otherWeekdayColor);
    const QImage page = dayPage(localDate(2007, 12, day),
                                sampleTexts(QString::fromUtf8("国际志愿人员日，世界足球日")));
    const DayPageLayout layout = dayPageLayout(pageWidth, pageHeight);

    QCOMPARE(page.pixel(0, 0), qRgb(255, 255, 255));

    const QRect caption = inkOf(page, "#800000");
    QVERIFY(!caption.isEmpty());
    QVERIFY(layout.caption.contains(caption));

    const QRect number = inkOf(page, qPrintable(dayNumberColor));
    QVERIFY(!number.isEmpty());
    QVERIFY(layout.dayNumber.contains(number));

    const QRect festival = inkOf(page, "#00ffff");
    QVERIFY(!festival.isEmpty());
    QVERIFY(layout.festival.contains(festival));
    // At 160 px high the festival ink must reach y 120 or lower, into the bottom quarter.
    QVERIFY(festival.bottom() >= pageHeight / 2 + pageHeight / 4);

    const QRect lunarYear = inkOf(page, "#800080");
    QVERIFY(!lunarYear.isEmpty());
    QVERIFY(layout.lunarYear.contains(lunarYear));
    // The lunar year stays in the left half and the weekday in the right half, split at x 65 of
    // 130.
    QVERIFY(lunarYear.right() < pageWidth / 2);

    const QRect lunarMonthDay = inkOf(page, "#ffa500");
    QVERIFY(!lunarMonthDay.isEmpty());
    QVERIFY(layout.lunarMonthDay.contains(lunarMonthDay));

    const QRect weekday = inkOf(page, qPrintable(weekdayColor));
    QVERIFY(!weekday.isEmpty());
    QVERIFY(layout.weekday.contains(weekday));
    QVERIFY(weekday.left() > pageWidth / 2);
    QVERIFY(inkOf(page, qPrintable(otherWeekdayColor)).isEmpty());
}

// The table fills the styles, but a page paints with the one its caller hands it.
void TestPageDrawing::pagesDrawWithTheStyleTheyAreGiven() {
    const struct tm now = localDate(2007, 12, 5);
    MonthPageStyle monthStyle = monthPageStyleOfTable();
    // The table's own colour is confirmed first, so finding #804000 and no #ff00ff shows that the
    // passed style was used.
    QCOMPARE(monthStyle.today, QColor(QStringLiteral("#ff00ff")));
    monthStyle.today = QColor(QStringLiteral("#804000"));
    const QImage month = monthPage(now, monthStyle);
    const std::array<MonthCell, 31> cells = monthCells(31, now.tm_mday, now.tm_wday);
    const QRect todayCell = monthPageLayout(pageWidth, pageHeight).dayRect(cells[now.tm_mday - 1]);
    QVERIFY(todayCell.contains(inkOf(month, "#804000")));
    QVERIFY(!inkOf(month, "#804000").isEmpty());
    QVERIFY(inkOf(month, "#ff00ff").isEmpty());

    DayPageStyle dayStyle = dayPageStyleOfTable();
    QCOMPARE(dayStyle.festival, QColor(QStringLiteral("#00ffff")));
    dayStyle.festival = QColor(QStringLiteral("#804000"));
    const QImage day = dayPage(now, sampleTexts(QString::fromUtf8("国际志愿人员日")), dayStyle);
    const QRect festival = inkOf(day, "#804000");
    QVERIFY(!festival.isEmpty());
    QVERIFY(dayPageLayout(pageWidth, pageHeight).festival.contains(festival));
    QVERIFY(inkOf(day, "#00ffff").isEmpty());
}

void TestPageDrawing::dayPageEmptyFestivalLeavesNoText() {
    // An empty festival draws nothing in the festival colour, while the lunar date still draws.
    const QImage page = dayPage(localDate(2007, 12, 5), sampleTexts(QString()));
    QVERIFY(inkOf(page, "#00ffff").isEmpty());
    QVERIFY(!inkOf(page, "#ffa500").isEmpty());
}

void TestPageDrawing::solarTermInTheFestivalBox_data() {
    QTest::addColumn<QSize>("size");

    // The calendar images of the shipped skins at size codes 1, 2 and 4.
    QTest::newRow("260 x 320") << QSize(260, 320);
    QTest::newRow("130 x 160") << QSize(130, 160);
    QTest::newRow("65 x 80") << QSize(65, 80);
}

void TestPageDrawing::solarTermInTheFestivalBox() {
    QFETCH(QSize, size);
    // The date only supplies the drawn day; the festival and term texts are set by hand.
    const struct tm now = localDate(2026, 6, 21);
    const DayPageLayout layout = dayPageLayout(size.width(), size.height());
    DayPageTexts texts = sampleTexts(QString::fromUtf8("父亲节"));
    const QRect festivalAlone = inkOf(dayPageOfSize(now, texts, size), "#00ffff");

    texts.solarTerm = QString::fromUtf8("夏至");
    const QImage both = dayPageOfSize(now, texts, size);
    const QRect termAndFestival = inkOf(both, "#00ffff");
    QVERIFY(!termAndFestival.isEmpty());
    QVERIFY(layout.festivalRoom().contains(termAndFestival));
    // The term joins the festival on its line, both centred as the festival alone was.
    QVERIFY(termAndFestival.width() > festivalAlone.width() + festivalAlone.width() / 2);
    QVERIFY(qAbs(termAndFestival.center().x() - festivalAlone.center().x()) <= 2);
    QVERIFY(qAbs(termAndFestival.center().y() - festivalAlone.center().y()) <= 1);
    // Nothing else changes colour for it.
    QVERIFY(!inkOf(both, "#ffa500").isEmpty());
    QVERIFY(layout.lunarMonthDay.contains(inkOf(both, "#ffa500")));

    // With the festivals cleared, the term is drawn alone: narrower than both together, yet still
    // inside the box.
    texts.festivals.clear();
    const QRect termAlone = inkOf(dayPageOfSize(now, texts, size), "#00ffff");
    QVERIFY(!termAlone.isEmpty());
    QVERIFY(layout.festivalRoom().contains(termAlone));
    QVERIFY(termAlone.width() < termAndFestival.width());
}

void TestPageDrawing::verticalTextsStackWithoutCarriageReturnGlyphs() {
    // Saturday: the weekday column and the lunar year column each stand one character wide
    // and several lines tall.
    const QImage page = dayPage(localDate(2007, 12, 8), sampleTexts(QString()));
    const DayPageLayout layout = dayPageLayout(pageWidth, pageHeight);

    QImage probe(1, 1, QImage::Format_ARGB32);
    // Measures the weekday font against a 1x1 image, so the metrics use an image's resolution as
    // the drawn page does.
    const QFontMetrics metrics(pageFont(layout.weekdaySize), &probe);
    const int charWidth = metrics.horizontalAdvance(QString::fromUtf8("星"));

    const QRect weekday = inkOf(page, "#808000");
    // Unantialiased glyphs may spill a pixel either side of their advance; a glyph drawn for
    // the CR would add a whole character's width.
    QVERIFY(weekday.width() < charWidth * 3 / 2);
    // Three stacked weekday characters exceed two line heights; the lunar year's four lines exceed
    // three.
    QVERIFY(weekday.height() > 2 * metrics.height());
    QVERIFY(weekday.right() < layout.weekday.right() + 1);
    // The weekday column is right-aligned: its ink ends inside the box and within one character of
    // its right edge. The lunar year below is checked the same way from its left edge.
    QVERIFY(weekday.right() >= layout.weekday.right() + 1 - charWidth);

    const QRect lunarYear = inkOf(page, "#800080");
    QVERIFY(lunarYear.width() < charWidth * 3 / 2);
    QVERIFY(lunarYear.height() > 3 * metrics.height());
    QVERIFY(lunarYear.left() >= layout.lunarYear.left());
    QVERIFY(lunarYear.left() < layout.lunarYear.left() + charWidth);
}

void TestPageDrawing::verticalWeekdayTexts_data() {
    QTest::addColumn<int>("wday");
    QTest::addColumn<QString>("text");

    QTest::newRow("Sunday") << 0 << QString::fromUtf8("星\r\n期\r\n日\r\n");
    QTest::newRow("Wednesday") << 3 << QString::fromUtf8("星\r\n期\r\n三\r\n");
    QTest::newRow("Saturday") << 6 << QString::fromUtf8("星\r\n期\r\n六\r\n");
    // A weekday outside 0 to 6 gives a null string.
    QTest::newRow("out of range gives nothing") << 7 << QString();
}

void TestPageDrawing::verticalWeekdayTexts() {
    QFETCH(int, wday);
    QFETCH(QString, text);
    QCOMPARE(verticalWeekdayText(wday), text);
    // withoutCarriageReturns drops every CR but keeps each LF, so the line count is unchanged.
    QCOMPARE(withoutCarriageReturns(text).contains(QLatin1Char('\r')), false);
    QCOMPARE(withoutCarriageReturns(text).count(QLatin1Char('\n')), text.count(QLatin1Char('\n')));
}

QTEST_MAIN(TestPageDrawing)
#include "tst_pagedrawing.moc"
