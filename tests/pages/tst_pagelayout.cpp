/*
 * Qt Test cases that pin down the page geometry and text fitting used to draw calendar pages. They
 * cover the month grid's rectangles against the paper and the page curl, the day page's rectangles
 * and point sizes, and the festival box and English reminder line that shrink or count what they
 * cannot show. They also cover month lengths and the column and row of each day in a month grid.
 * Each `_data` slot fills rows that its same-named test reads through QFETCH and QTEST. Text tests
 * build a layout first, then a font from `pageFont` at the layout's festival size, and measure the
 * result with QFontMetrics at the pixel size the fitting function chose.
 */
#include "calendar/civildate.h"
#include "render/pagelayout.h"

#include <QImage>
#include <QPainter>
#include <QTest>

// Registers the enum with Qt's meta-type system so that `QTest::addColumn<Language>` and
// `QFETCH(Language, ...)` can carry it in data rows.
Q_DECLARE_METATYPE(Language)
#include <ctime>

class TestPageLayout : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each slot once per row added by the `_data` slot of the same name before it.
    void monthGridOnThePaper_data();
    void monthGridOnThePaper();
    void pointSizeNeverBelowOne_data();
    void pointSizeNeverBelowOne();
    void paperAndCurlOfTheShippedPage();
    void dayPageAtNaturalSize();
    void dayPagePointSizes_data();
    void dayPagePointSizes();
    void festivalRoomEndsAtTheLunarMonthDay_data();
    void festivalRoomEndsAtTheLunarMonthDay();
    void festivalBox_data();
    void festivalBox();
    void festivalBoxCountsWhatItLeavesOut();
    void englishReminderLine_data();
    void englishReminderLine();
    void monthLengths_data();
    void monthLengths();
    void cellOfDay_data();
    void cellOfDay();
    void cellsFollowTheCalendar();
};

void TestPageLayout::monthGridOnThePaper_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("half 130 x 160") << 130 << 160;
    QTest::newRow("natural 260 x 320") << 260 << 320;
    QTest::newRow("double 520 x 640") << 520 << 640;
    // 141 is not a multiple of 7, so equal columns cannot tile this paper exactly, and the
    // one-pixel tolerance below is what lets the test pass.
    QTest::newRow("an odd skin's 141 x 173") << 141 << 173;
}

// The seven columns tile the paper, each head stands over its days, the caption sits below
// the frame line and above the heads, and the rows a month can fill stay on the paper: the
// fifth, which may reach Saturday, above the curl.
void TestPageLayout::monthGridOnThePaper() {
    QFETCH(int, width);
    QFETCH(int, height);
    // The layout, paper and curl all come from the same page size, so every comparison below is
    // within one page.
    const MonthPageLayout layout = monthPageLayout(width, height);
    const QRect paper = pagePaper(width, height);
    const QRect curl = pageCurl(width, height);
    // Together with the right-edge check, this makes the seven heads span exactly the paper's
    // width.
    QCOMPARE(layout.weekdayRect(0).left(), paper.left());
    QCOMPARE(layout.weekdayRect(6).right(), paper.right());
    for (int column = 0; column < 7; ++column) {
        const QRect head = layout.weekdayRect(column);
        // Heads may differ from an even split by one pixel. For example, the shipped paper is 244
        // wide, 244 / 7 = 34, and the 6 pixels left over go one each to some columns.
        QVERIFY(qAbs(head.width() - paper.width() / 7) <= 1);
        if (column > 0)
            QCOMPARE(head.left(), layout.weekdayRect(column - 1).right() + 1);
        for (int row = 1; row <= 6; ++row) {
            const QRect day = layout.dayRect(MonthCell{column, row});
            QCOMPARE(day.left(), head.left());
            QCOMPARE(day.width(), head.width());
            QVERIFY2(paper.contains(day), qPrintable(QStringLiteral("row %1").arg(row)));
            // Only rows 1 to 5 are kept off the curl; row 6 must stay on the paper but may run
            // under it.
            if (row <= 5)
                QVERIFY2(!day.intersects(curl), qPrintable(QStringLiteral("row %1").arg(row)));
        }
    }
    QVERIFY(layout.captionRect().top() > paper.top());
    QVERIFY(layout.captionRect().bottom() < layout.weekdayRect(0).top());
    QVERIFY(layout.dayPointSize < layout.pointSize);
}

void TestPageLayout::paperAndCurlOfTheShippedPage() {
    // The shipped calendar image at size code 1: the frame line is 1 pixel wide at 6.5 from
    // the sides, 40.5 from the top and 307.5 down; the fold and its shadow start at 227 across
    // and 281 down.
    QCOMPARE(pagePaper(260, 320), QRect(8, 42, 244, 263));
    // The curl reaches the page's own right and bottom edges (226 + 34 = 260, 280 + 40 = 320). The
    // paper is inset 8 on both sides (8 + 244 = 252, 260 − 252 = 8).
    QCOMPARE(pageCurl(260, 320), QRect(226, 280, 34, 40));
}

void TestPageLayout::pointSizeNeverBelowOne_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("pointSize");

    // Every expected value equals width × factor / 130, truncated and raised to 1 if lower: 32 ×
    // 12 / 130 ≈ 2.95 gives 2, and 65 × 11 / 130 = 5.5 gives 5.
    QTest::newRow("truncates 2.95 to 2") << 32 << 12 << 2;
    QTest::newRow("half of 11 truncates to 5") << 65 << 11 << 5;
    QTest::newRow("0.92 is drawn at 1") << 10 << 12 << 1;
    QTest::newRow("zero width is drawn at 1") << 0 << 48 << 1;
}

void TestPageLayout::pointSizeNeverBelowOne() {
    QFETCH(int, width);
    QFETCH(int, factor);
    QTEST(pagePointSize(width, factor), "pointSize");
    // The font built from a point size must carry that same number as its pixel size.
    QTEST(pageFont(pagePointSize(width, factor)).pixelSize(), "pointSize");
}

void TestPageLayout::dayPageAtNaturalSize() {
    const DayPageLayout layout = dayPageLayout(130, 160);
    QCOMPARE(layout.captionSize, 16);
    QCOMPARE(layout.dayNumberSize, 48);
    QCOMPARE(layout.lunarYearSize, 12);
    QCOMPARE(layout.lunarMonthDaySize, 16);
    QCOMPARE(layout.festivalSize, 11);
    QCOMPARE(layout.weekdaySize, 12);

    // The caption is inset 4 on each side: 4 + 122 = 126, leaving 4 of 130.
    QCOMPARE(layout.caption, QRect(4, 26, 122, 16));
    QCOMPARE(layout.dayNumber, QRect(0, 53, 130, 48));
    QCOMPARE(layout.lunarYear, QRect(16, 53, 130, 160));
    // The festival box is inset 10 on each side (10 + 110 = 120) and reaches the page's bottom at
    // 80 + 80 = 160.
    QCOMPARE(layout.festival, QRect(10, 80, 110, 80));
    // As far from the left edge as the curl is from the right.
    QCOMPARE(layout.lunarMonthDay, QRect(17, 133, 96, 16));
    QCOMPARE(layout.weekday, QRect(0, 53, 121, 160));
    // The weekday box's right edge lies at 121, 9 pixels short of the page's 130.
    QCOMPARE(layout.weekday.x() + layout.weekday.width(), 121);
}

void TestPageLayout::dayPagePointSizes_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("sizes");

    // The sizes are listed in the order the test collects them: caption, day number, lunar year,
    // lunar month and day, festival, weekday.
    QTest::newRow("natural width 130") << 130 << QList<int>{16, 48, 12, 16, 11, 12};
    QTest::newRow("half size 65") << 65 << QList<int>{8, 24, 6, 8, 5, 6};
    QTest::newRow("double size 260") << 260 << QList<int>{32, 96, 24, 32, 22, 24};
    // At width 10, the day number's 48 × 10 / 130 ≈ 3.7 truncates to 3, while every smaller factor
    // falls under 1 and is raised to 1.
    QTest::newRow("smallest sizes are drawn at 1") << 10 << QList<int>{1, 3, 1, 1, 1, 1};
}

void TestPageLayout::dayPagePointSizes() {
    QFETCH(int, width);
    // The height is set equal to the width. The 130 row expects the same sizes that
    // dayPageAtNaturalSize gets at 130 × 160, so height does not change them at that width.
    const DayPageLayout layout = dayPageLayout(width, width);
    const QList<int> sizes{layout.captionSize,       layout.dayNumberSize, layout.lunarYearSize,
                           layout.lunarMonthDaySize, layout.festivalSize,  layout.weekdaySize};
    QTEST(sizes, "sizes");
}

void TestPageLayout::festivalRoomEndsAtTheLunarMonthDay_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("room");

    // The room starts at the festival box's top-left and stops where the lunar month and day
    // begin: 80 + 53 = 133.
    QTest::newRow("natural 130 x 160") << 130 << 160 << QRect(10, 80, 110, 53);
    QTest::newRow("half 65 x 80") << 65 << 80 << QRect(5, 40, 55, 26);
    // At double size the room is inset 21 on both sides (21 + 218 = 239, 260 − 239 = 21), not 20.
    QTest::newRow("double 260 x 320") << 260 << 320 << QRect(21, 160, 218, 106);
}

void TestPageLayout::festivalRoomEndsAtTheLunarMonthDay() {
    QFETCH(int, width);
    QFETCH(int, height);
    const DayPageLayout layout = dayPageLayout(width, height);
    QTEST(layout.festivalRoom(), "room");
    // QRect::bottom() is top + height − 1, so the room ends exactly one pixel above the lunar
    // month and day.
    QCOMPARE(layout.festivalRoom().bottom() + 1, layout.lunarMonthDay.top());
}

void TestPageLayout::festivalBox_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QStringList>("festivals");
    QTest::addColumn<QString>("shown");

    const QString summer = QString::fromUtf8("夏至");
    const QString fathers = QString::fromUtf8("父亲节");
    const QString midAutumn = QString::fromUtf8("中秋节");
    const QString national = QString::fromUtf8("国庆节");
    const auto simplified = Language::Simplified;
    // Three lines or more at any page size: it overlaps the lunar month and day on its own.
    const QString longFestival =
        QString::fromUtf8("国际志愿人员日，世界足球日，国际民航日，世界土壤日，国际残疾人日");
    // Chinese rows join the term and festivals with a single space; English rows use a spaced
    // middle dot.
    QTest::newRow("nothing") << 260 << simplified << QString() << QStringList() << QString();
    QTest::newRow("one festival") << 260 << simplified << QString() << QStringList{fathers}
                                  << fathers;
    QTest::newRow("the term alone") << 260 << simplified << summer << QStringList() << summer;
    QTest::newRow("term and festival on one line")
        << 260 << simplified << summer << QStringList{fathers} << summer + " " + fathers;
    // A trailing line break is dropped from a festival, and an entry that is only a line break
    // disappears entirely.
    QTest::newRow("line breaks as the archive gives them go")
        << 130 << simplified << summer << QStringList{fathers + "\r\n", "\n"}
        << summer + " " + fathers;
    QTest::newRow("two festivals, 2020-10-01")
        << 260 << simplified << QString() << QStringList{national, midAutumn}
        << national + " " + midAutumn;
    QTest::newRow("two festivals at half size")
        << 130 << simplified << QString() << QStringList{national, midAutumn}
        << national + " " + midAutumn;
    // The long festival stays whole even though it cannot fit, and the term it displaces is shown
    // only as a count appended after it.
    QTest::newRow("a long festival keeps its place, the term is counted")
        << 130 << simplified << summer << QStringList{longFestival}
        << longFestival + QString::fromUtf8(" 另有1项");
    QTest::newRow("term and festival in English")
        << 260 << Language::English << "Summer Solstice" << QStringList{"Father's Day"}
        << QString::fromUtf8("Summer Solstice · Father's Day");
    QTest::newRow("term and eve in English at half size")
        << 130 << Language::English << "Rain Water" << QStringList{"Lunar New Year's Eve"}
        << QString::fromUtf8("Rain Water · Lunar New Year's Eve");
}

// What shows stays in the box: inside the room above the lunar date in Chinese, on the
// box's one line in English, never below three fifths of the box's size.
void TestPageLayout::festivalBox() {
    QFETCH(int, width);
    QFETCH(Language, language);
    QFETCH(QString, term);
    QFETCH(QStringList, festivals);
    // The height keeps the 130 by 160 proportion: width 260 gives 320, and width 130 gives 160.
    const DayPageLayout layout = dayPageLayout(width, (width * 160) / 130, language);
    const QFont font = pageFont(layout.festivalSize);
    // The global qualifier is needed because the slot `festivalBox` hides the free function of
    // that name inside the class.
    const FestivalBox box = ::festivalBox(term, festivals, font, layout, language);
    QTEST(box.text, "shown");
    QVERIFY(box.pixelSize <= layout.festivalSize);
    // The box may shrink its text to no less than three fifths of the festival size. For example,
    // with size 22 at width 260, 5 × 13 = 65 < 66, so the least allowed pixel size is 14.
    QVERIFY(5 * box.pixelSize >= 3 * layout.festivalSize);
    if (box.text.contains(QString::fromUtf8("另有")))
        return; // the one event too long for any box is shown at the smallest size regardless
    // Fit is measured at the pixel size the box chose, not at the layout's festival size.
    QFont shown = font;
    shown.setPixelSize(box.pixelSize);
    const QFontMetrics metrics(shown);
    // English must fit on one line as wide as the box. Chinese may wrap with `festivalTextFlags`,
    // but the wrapped text must stay inside the room above the lunar date.
    if (language == Language::English)
        QVERIFY(metrics.horizontalAdvance(box.text) <= layout.festival.width());
    else
        QVERIFY(layout.festivalRoom().contains(
            metrics.boundingRect(layout.festival, festivalTextFlags, box.text)));
}

// A box with room for about one festival: the first stays, the page says how many more.
void TestPageLayout::festivalBoxCountsWhatItLeavesOut() {
    DayPageLayout layout = dayPageLayout(260, 320, Language::English);
    const QFont font = pageFont(layout.festivalSize);
    const QStringList festivals{"Father's Day", "International Yoga Day"};
    // The box is narrowed to the width of the expected text plus 2 pixels, so a second festival
    // cannot sit beside the first. The "+2" counts the term and the second festival.
    layout.festival.setWidth(QFontMetrics(font).horizontalAdvance("Father's Day +2 more") + 2);
    QCOMPARE(::festivalBox("Summer Solstice", festivals, font, layout, Language::English).text,
             QStringLiteral("Father's Day +2 more"));

    // Chinese: the box's room ends a line below its middle.
    DayPageLayout chinese = dayPageLayout(130, 160);
    const QFont chineseFont = pageFont(chinese.festivalSize);
    const QStringList many{QString::fromUtf8("国庆节"), QString::fromUtf8("中秋节"),
                           QString::fromUtf8("国际老年人日"), QString::fromUtf8("国际音乐日")};
    // Each line now holds one festival name.
    chinese.festival.setWidth(QFontMetrics(chineseFont).horizontalAdvance(many[0]) + 2);
    // The narrowed box is centred on x = 60.
    chinese.festival.moveLeft(60 - chinese.festival.width() / 2);
    // Moving the lunar month and day to one font line below the box's middle also moves the bottom
    // of the festival room, which ends where that line begins.
    chinese.lunarMonthDay.moveTop(chinese.festival.center().y() +
                                  QFontMetrics(chineseFont).height());
    const FestivalBox box =
        ::festivalBox(QString(), many, chineseFont, chinese, Language::Simplified);
    QVERIFY2(box.text.startsWith(many[0]), qPrintable(box.text));
    QVERIFY2(box.text.contains(QString::fromUtf8("另有")), qPrintable(box.text));
    // The fourth festival must be counted rather than shown.
    QVERIFY2(!box.text.contains(many[3]), qPrintable(box.text));
}

void TestPageLayout::englishReminderLine_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("reminders");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QStringList>("festivals");
    QTest::addColumn<QString>("events"); // what follows the reminders

    const QStringList grandma{"Grandma (80 years)"};
    QTest::newRow("the reminder alone") << 260 << grandma << QString() << QStringList() << "";
    QTest::newRow("a reminder and a festival")
        << 260 << grandma << QString() << QStringList{"Mid-Autumn"} << " · Mid-Autumn";
    // Here the term and both festivals are all counted, giving 3.
    QTest::newRow("a long reminder leaves room for the count alone")
        << 260 << grandma << "Summer Solstice" << QStringList{"Father's Day", "Day off"}
        << " +3 more";
    // With a short reminder, a festival is shown ahead of the term, and the term is counted.
    QTest::newRow("a short one for a festival, the term counted")
        << 260 << QStringList{"Mum"} << "Summer Solstice" << QStringList{"Father's Day"}
        << " · Father's Day +1 more";
    QTest::newRow("half size: the events counted")
        << 130 << grandma << QString() << QStringList{"Day off", "Mid-Autumn Festival"}
        << " · Day off +1 more";
    QTest::newRow("two reminders and the Chinese names of a user")
        << 260
        << QStringList{QString::fromUtf8("结婚纪念日 (25 years)"), QString::fromUtf8("爷爷忌日")}
        << QString() << QStringList{"Day off", "Mid-Autumn Festival"} << " +2 more";
    // The reminder alone is wider than the half-size line, so the size shrinks until the reminder
    // and the count fit together.
    QTest::newRow("a reminder too long for any line shrinks with the count")
        << 130 << QStringList{QString(30, QLatin1Char('W'))} << QString() << QStringList{"Day off"}
        << " +1 more";
}

// The reminders lead the line; what follows fits on it, never below three fifths of the size.
void TestPageLayout::englishReminderLine() {
    QFETCH(int, width);
    QFETCH(QStringList, reminders);
    QFETCH(QString, term);
    QFETCH(QStringList, festivals);
    const DayPageLayout layout = dayPageLayout(width, (width * 160) / 130, Language::English);
    const QFont font = pageFont(layout.festivalSize);
    // The global qualifier is needed because the slot `englishReminderLine` hides the free
    // function of that name.
    const ReminderLine line =
        ::englishReminderLine(reminders, term, festivals, font, layout.festival.width());
    // Reminders are never cut or counted: all of them appear, joined by a spaced middle dot.
    QCOMPARE(line.reminders, reminders.join(QString::fromUtf8(" · ")));
    QTEST(line.events, "events");
    QVERIFY(line.pixelSize <= layout.festivalSize);
    QFont shown = font;
    shown.setPixelSize(line.pixelSize);
    // Reminders and events together must fit the festival box's width at the chosen size.
    QVERIFY(QFontMetrics(shown).horizontalAdvance(line.reminders + line.events) <=
            layout.festival.width());
    // Below three fifths of the size only the reminders and the bare count stand.
    if (5 * line.pixelSize < 3 * layout.festivalSize)
        QVERIFY2(!line.events.contains(QString::fromUtf8("·")), qPrintable(line.events));
}

void TestPageLayout::monthLengths_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");

    // The month column is zero-based (0 is January) and is passed on plus one, so month 1 here is
    // February.
    QTest::newRow("February 2000, divisible by 400") << 2000 << 1 << 29;
    QTest::newRow("February 2007, common year") << 2007 << 1 << 28;
    QTest::newRow("February 2008, divisible by 4") << 2008 << 1 << 29;
    QTest::newRow("February 1900, century") << 1900 << 1 << 28;
    QTest::newRow("January") << 2007 << 0 << 31;
    QTest::newRow("April") << 2007 << 3 << 30;
    QTest::newRow("December") << 2007 << 11 << 31;
    // Month 12 and month −1 reach the function as 13 and 0, and both have no days.
    QTest::newRow("month past December has no days") << 2007 << 12 << 0;
    QTest::newRow("negative month has no days") << 2007 << -1 << 0;
}

void TestPageLayout::monthLengths() {
    QFETCH(int, year);
    QFETCH(int, month);
    QTEST(daysInMonth(year, month + 1), "days");
}

// Weekdays count from Sunday as 0, like `tm_wday`. The first weekday column picks which weekday
// opens each grid row.
void TestPageLayout::cellOfDay_data() {
    QTest::addColumn<int>("dayCount");
    QTest::addColumn<int>("todayMday");
    QTest::addColumn<int>("todayWday");
    QTest::addColumn<int>("firstWeekday");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    // December 2007 seen on Wednesday the 5th.
    QTest::newRow("Dec 2007: the 1st alone on Saturday") << 31 << 5 << 3 << 0 << 1 << 6 << 1;
    QTest::newRow("Dec 2007: the 2nd opens row 2") << 31 << 5 << 3 << 0 << 2 << 0 << 2;
    QTest::newRow("Dec 2007: today") << 31 << 5 << 3 << 0 << 5 << 3 << 2;
    QTest::newRow("Dec 2007: the 30th in row 6") << 31 << 5 << 3 << 0 << 30 << 0 << 6;
    QTest::newRow("Dec 2007: the 31st in row 6") << 31 << 5 << 3 << 0 << 31 << 1 << 6;
    // Counting weeks from Monday, Saturday's column is (6 − 1 + 7) % 7 = 5.
    QTest::newRow("Dec 2007 from Monday: the 1st in column 5") << 31 << 5 << 3 << 1 << 1 << 5 << 1;
    QTest::newRow("Dec 2007 from Monday: Sunday the 2nd ends row 1")
        << 31 << 5 << 3 << 1 << 2 << 6 << 1;
    // From Monday, the Mondays are the 3rd, 10th, 17th, 24th and 31st, so the 31st opens row 6.
    QTest::newRow("Dec 2007 from Monday: the 31st in row 6") << 31 << 5 << 3 << 1 << 31 << 0 << 6;
    // July 2007 starts on a Sunday: row 1 holds its first week.
    QTest::newRow("Jul 2007: a Sunday 1st stands in row 1") << 31 << 1 << 0 << 0 << 1 << 0 << 1;
    QTest::newRow("Jul 2007: the 7th ends row 1") << 31 << 1 << 0 << 0 << 7 << 6 << 1;
    QTest::newRow("Jul 2007: the 31st in row 5") << 31 << 1 << 0 << 0 << 31 << 2 << 5;
    QTest::newRow("Jul 2007 from Monday: the 1st ends row 1") << 31 << 1 << 0 << 1 << 1 << 6 << 1;
    QTest::newRow("Jul 2007 from Monday: the 31st in row 6") << 31 << 1 << 0 << 1 << 31 << 1 << 6;
    QTest::newRow("Jul 2007 seen on Friday the 20th") << 31 << 20 << 5 << 0 << 1 << 0 << 1;
    // February 2007 starts on a Thursday, 2000 on a Tuesday, 2008 on a Friday, 2026 on a
    // Sunday.
    QTest::newRow("Feb 2007: the 28th") << 28 << 14 << 3 << 0 << 28 << 3 << 5;
    QTest::newRow("Feb 2000: the 29th") << 29 << 1 << 2 << 0 << 29 << 2 << 5;
    QTest::newRow("Feb 2008: the 29th") << 29 << 29 << 5 << 0 << 29 << 5 << 5;
    QTest::newRow("Feb 2008: the 1st") << 29 << 29 << 5 << 0 << 1 << 5 << 1;
    QTest::newRow("Feb 2026: four full rows") << 28 << 16 << 1 << 0 << 28 << 6 << 4;
    // The 1st is a Sunday, so Saturdays fall on the 7th, 14th, 21st and 28th. Each opens a new
    // row, which puts the 28th in column 0 of row 5.
    QTest::newRow("Saturday as the first weekday") << 28 << 16 << 1 << 6 << 28 << 0 << 5;
}

void TestPageLayout::cellOfDay() {
    QFETCH(int, dayCount);
    QFETCH(int, todayMday);
    QFETCH(int, todayWday);
    QFETCH(int, firstWeekday);
    QFETCH(int, day);
    QFETCH(int, column);
    QFETCH(int, row);

    // Thirty-one cells are returned whatever the month's length; only the first dayCount are read.
    const std::array<MonthCell, 31> cells =
        monthCells(dayCount, todayMday, todayWday, firstWeekday);
    QCOMPARE(cells[day - 1].column, column);
    QCOMPARE(cells[day - 1].row, row);
    // The weekday stored in a cell must match what `dayColumn` gives for that day from the same
    // "today".
    QCOMPARE(cells[day - 1].weekday, dayColumn(day, todayMday, todayWday));
}

void TestPageLayout::cellsFollowTheCalendar() {
    // Every month from 1990 to 2037, seen from its 15th, with weeks from Sunday and from
    // Monday: each day keeps its weekday, stands in the column of that weekday, rows advance
    // on the first weekday only and never pass 6.
    for (int first : {0, 1}) {
        for (int year = 1990; year <= 2037; ++year) {
            for (int month = 0; month < 12; ++month) {
                // The `tm` is zero-filled so that fields the loop never sets do not hold garbage
                // when passed to mktime.
                struct tm today {};
                today.tm_year = year - 1900;
                today.tm_mon = month;
                today.tm_mday = 15;
                // Noon keeps the date from changing if mktime moves the time by an hour for
                // daylight saving.
                today.tm_hour = 12;
                // mktime normalises the fields and fills in `tm_wday`, which becomes the "today"
                // weekday handed to `monthCells`.
                mktime(&today);
                // The month here is `tm_mon`, which is zero-based, while daysInMonth expects
                // months from 1.
                const int dayCount = daysInMonth(year, month + 1);
                const std::array<MonthCell, 31> cells =
                    monthCells(dayCount, today.tm_mday, today.tm_wday, first);
                for (int day = 1; day <= dayCount; ++day) {
                    struct tm date = today;
                    date.tm_mday = day;
                    // Rerunning mktime on a copy with only the day changed gives that day's
                    // weekday from the C library, independently of `monthCells`.
                    mktime(&date);
                    // This confirms the day did not spill into the next month.
                    QCOMPARE(date.tm_mon, month);
                    QCOMPARE(cells[day - 1].weekday, date.tm_wday);
                    // A day's column is its weekday counted from the first weekday. For example,
                    // from Monday, a Sunday goes to (0 − 1 + 7) % 7 = 6.
                    QCOMPARE(cells[day - 1].column, (date.tm_wday - first + 7) % 7);
                    const int previousRow = day == 1 ? 1 : cells[day - 2].row;
                    // The 1st is in row 1, and each later day moves down one row exactly when it
                    // falls on the first weekday.
                    QCOMPARE(cells[day - 1].row,
                             previousRow + (day > 1 && date.tm_wday == first ? 1 : 0));
                    QVERIFY(cells[day - 1].row <= 6);
                }
            }
        }
    }
}

// QTEST_MAIN supplies main. Because QtGui headers are included, it creates a GUI application
// object, which font metrics in these tests need.
QTEST_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
