#include "calendar/civildate.h"
#include "render/pagelayout.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <ctime>

class TestPageLayout : public QObject {
    Q_OBJECT

private slots:
    void monthMeasures_data();
    void monthMeasures();
    void leftEdgeCorrections_data();
    void leftEdgeCorrections();
    void pointSizeNeverBelowOne_data();
    void pointSizeNeverBelowOne();
    void monthRectangles();
    void dayPageAtNaturalSize();
    void dayPagePointSizes_data();
    void dayPagePointSizes();
    void festivalRoomEndsAtTheLunarMonthDay_data();
    void festivalRoomEndsAtTheLunarMonthDay();
    void festivalBoxText_data();
    void festivalBoxText();
    void termDroppedWhereBothWrapPastTheRoom();
    void monthLengths_data();
    void monthLengths();
    void cellOfDay_data();
    void cellOfDay();
    void cellsFollowTheCalendar();
};

void TestPageLayout::monthMeasures_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("captionTop");
    QTest::addColumn<int>("weekdayTop");

    QTest::newRow("natural width 130") << 130 << 160 << 12 << 16 << 11 << 16 << 20 << 32;
    QTest::newRow("half size 65") << 65 << 80 << 6 << 8 << 5 << 8 << 10 << 16;
    QTest::newRow("double size 260") << 260 << 320 << 24 << 32 << 12 << 32 << 40 << 64;
    QTest::newRow("quarter size 32") << 32 << 40 << 2 << 4 << 2 << 4 << 5 << 8;
}

void TestPageLayout::monthMeasures() {
    QFETCH(int, width);
    QFETCH(int, height);
    const MonthPageLayout layout = monthPageLayout(width, height);
    QTEST(layout.pointSize, "pointSize");
    QTEST(layout.cellWidth, "cellWidth");
    QTEST(layout.x0, "x0");
    QTEST(layout.rowHeight, "rowHeight");
    QTEST(layout.captionTop, "captionTop");
    QTEST(layout.weekdayTop, "weekdayTop");
}

void TestPageLayout::leftEdgeCorrections_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x0");

    QTest::newRow("30 has no correction") << 30 << 0;
    QTest::newRow("31 adds 2") << 31 << 2;
    QTest::newRow("60 still adds 2") << 60 << 3;
    QTest::newRow("61 adds 3") << 61 << 4;
    QTest::newRow("140 still adds 3") << 140 << 11;
    QTest::newRow("141 would go left of the image and is centred") << 141 << 11;
    QTest::newRow("200 still takes 14") << 200 << 4;
    QTest::newRow("201 would go left of the image and is centred") << 201 << 13;
    QTest::newRow("260 takes 20") << 260 << 12;
    QTest::newRow("doubled page would lose Saturday and is centred") << 520 << 32;
}

void TestPageLayout::leftEdgeCorrections() {
    QFETCH(int, width);
    QTEST(monthLeftEdge(width), "x0");
}

void TestPageLayout::pointSizeNeverBelowOne_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("pointSize");

    QTest::newRow("truncates 2.95 to 2") << 32 << 12 << 2;
    QTest::newRow("half of 11 truncates to 5") << 65 << 11 << 5;
    QTest::newRow("0.92 is drawn at 1") << 10 << 12 << 1;
    QTest::newRow("zero width is drawn at 1") << 0 << 48 << 1;
}

void TestPageLayout::pointSizeNeverBelowOne() {
    QFETCH(int, width);
    QFETCH(int, factor);
    QTEST(pagePointSize(width, factor), "pointSize");
    QTEST(pageFont(pagePointSize(width, factor)).pixelSize(), "pointSize");
}

void TestPageLayout::monthRectangles() {
    const MonthPageLayout layout = monthPageLayout(130, 160);
    QCOMPARE(layout.captionRect(), QRect(0, 20, 130, 12));

    // Names step by the rounded cell width, numbers by (column * W) / 8.
    const int nameLefts[7] = {11, 27, 43, 59, 75, 91, 107};
    const int numberLefts[7] = {11, 27, 43, 59, 76, 92, 108};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(layout.weekdayRect(i), QRect(nameLefts[i], 32, 16, 12));
        QCOMPARE(layout.dayRect(MonthCell{i, 2}), QRect(numberLefts[i], 64, 16, 12));
    }
    QCOMPARE(layout.dayRect(MonthCell{0, 6}).top(), 128);
}

void TestPageLayout::dayPageAtNaturalSize() {
    const DayPageLayout layout = dayPageLayout(130, 160);
    QCOMPARE(layout.captionSize, 16);
    QCOMPARE(layout.dayNumberSize, 48);
    QCOMPARE(layout.lunarYearSize, 12);
    QCOMPARE(layout.lunarMonthDaySize, 16);
    QCOMPARE(layout.festivalSize, 11);
    QCOMPARE(layout.weekdaySize, 12);

    QCOMPARE(layout.caption, QRect(0, 26, 130, 16));
    QCOMPARE(layout.dayNumber, QRect(0, 53, 130, 48));
    QCOMPARE(layout.lunarYear, QRect(16, 53, 130, 160));
    QCOMPARE(layout.festival, QRect(10, 80, 119, 80));
    QCOMPARE(layout.lunarMonthDay, QRect(0, 133, 130, 16));
    QCOMPARE(layout.weekday, QRect(0, 53, 121, 160));
    QCOMPARE(layout.weekday.x() + layout.weekday.width(), 121);
}

void TestPageLayout::dayPagePointSizes_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("sizes");

    QTest::newRow("natural width 130") << 130 << QList<int>{16, 48, 12, 16, 11, 12};
    QTest::newRow("half size 65") << 65 << QList<int>{8, 24, 6, 8, 5, 6};
    QTest::newRow("double size 260") << 260 << QList<int>{32, 96, 24, 32, 22, 24};
    QTest::newRow("smallest sizes are drawn at 1") << 10 << QList<int>{1, 3, 1, 1, 1, 1};
}

void TestPageLayout::dayPagePointSizes() {
    QFETCH(int, width);
    const DayPageLayout layout = dayPageLayout(width, width);
    const QList<int> sizes{layout.captionSize,       layout.dayNumberSize, layout.lunarYearSize,
                           layout.lunarMonthDaySize, layout.festivalSize,  layout.weekdaySize};
    QTEST(sizes, "sizes");
}

void TestPageLayout::festivalRoomEndsAtTheLunarMonthDay_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("room");

    QTest::newRow("natural 130 x 160") << 130 << 160 << QRect(10, 80, 119, 53);
    QTest::newRow("half 65 x 80") << 65 << 80 << QRect(5, 40, 59, 26);
    QTest::newRow("double 260 x 320") << 260 << 320 << QRect(21, 160, 238, 106);
}

void TestPageLayout::festivalRoomEndsAtTheLunarMonthDay() {
    QFETCH(int, width);
    QFETCH(int, height);
    const DayPageLayout layout = dayPageLayout(width, height);
    QTEST(layout.festivalRoom(), "room");
    QCOMPARE(layout.festivalRoom().bottom() + 1, layout.lunarMonthDay.top());
}

namespace {
// The metrics of the festival box's font as the page draws it, on an image.
QFontMetrics festivalMetrics(const DayPageLayout& layout) {
    static QImage device(1, 1, QImage::Format_ARGB32);
    QPainter painter(&device);
    painter.setFont(pageFont(layout.festivalSize));
    return painter.fontMetrics();
}
} // namespace

void TestPageLayout::festivalBoxText_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("festival");
    QTest::addColumn<QString>("shown");

    const QString summer = QString::fromUtf8("夏至");
    const QString fathers = QString::fromUtf8("父亲节");
    const QString both = QString::fromUtf8("夏至 父亲节");
    // Three lines or more at any page size: it overlaps the lunar month and day on its own.
    const QString longFestival =
        QString::fromUtf8("国际志愿人员日，世界足球日，国际民航日，世界土壤日，国际残疾人日");
    QTest::newRow("no term: the festival") << 130 << QString() << fathers << fathers;
    QTest::newRow("no festival: the term") << 130 << summer << QString() << summer;
    QTest::newRow("neither: nothing") << 130 << QString() << QString() << QString();
    QTest::newRow("both on one line at natural size") << 130 << summer << fathers << both;
    QTest::newRow("the festival's line break goes, it would add an empty line")
        << 130 << summer << QString::fromUtf8("父亲节\r\n") << both;
    QTest::newRow("both on one line at half size") << 65 << summer << fathers << both;
    QTest::newRow("both on one line at double size") << 260 << summer << fathers << both;
    QTest::newRow("a long festival keeps the box to itself")
        << 130 << summer << longFestival << longFestival;
    QTest::newRow("a long festival at half size too")
        << 65 << summer << longFestival << longFestival;
}

void TestPageLayout::festivalBoxText() {
    QFETCH(int, width);
    QFETCH(QString, term);
    QFETCH(QString, festival);
    const DayPageLayout layout = dayPageLayout(width, (width * 160) / 130);
    const QString shown = ::festivalBoxText(term, festival, festivalMetrics(layout), layout);
    QTEST(shown, "shown");
    // Whatever shows with the term in it stays clear of the lunar month and day.
    if (!term.isEmpty() && shown.contains(term)) {
        QVERIFY(layout.festivalRoom().contains(
            festivalMetrics(layout).boundingRect(layout.festival, festivalTextFlags, shown)));
    }
}

// A box as narrow as the festival, with room for one line below its middle: term and festival
// together need two lines, and then the festival shows alone.
void TestPageLayout::termDroppedWhereBothWrapPastTheRoom() {
    DayPageLayout layout = dayPageLayout(130, 160);
    const QFontMetrics metrics = festivalMetrics(layout);
    const QString term = QString::fromUtf8("夏至");
    const QString festival = QString::fromUtf8("父亲节");
    const int narrow = metrics.horizontalAdvance(festival) + 2;
    layout.festival = QRect(layout.festival.center().x() - narrow / 2, layout.festival.top(),
                            narrow, layout.festival.height());
    layout.lunarMonthDay.moveTop(layout.festival.center().y() + (3 * metrics.height()) / 4);
    QCOMPARE(::festivalBoxText(term, festival, metrics, layout), festival);

    // The same box a line taller below takes both, on two lines.
    layout.lunarMonthDay.moveTop(layout.festival.center().y() + 2 * metrics.height());
    const QString both = ::festivalBoxText(term, festival, metrics, layout);
    QCOMPARE(both, term + QLatin1Char(' ') + festival);
    QVERIFY(metrics.boundingRect(layout.festival, festivalTextFlags, both).height() >=
            2 * metrics.height());
}

void TestPageLayout::monthLengths_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");

    QTest::newRow("February 2000, divisible by 400") << 2000 << 1 << 29;
    QTest::newRow("February 2007, common year") << 2007 << 1 << 28;
    QTest::newRow("February 2008, divisible by 4") << 2008 << 1 << 29;
    QTest::newRow("February 1900, century") << 1900 << 1 << 28;
    QTest::newRow("January") << 2007 << 0 << 31;
    QTest::newRow("April") << 2007 << 3 << 30;
    QTest::newRow("December") << 2007 << 11 << 31;
    QTest::newRow("month past December has no days") << 2007 << 12 << 0;
    QTest::newRow("negative month has no days") << 2007 << -1 << 0;
}

void TestPageLayout::monthLengths() {
    QFETCH(int, year);
    QFETCH(int, month);
    QTEST(daysInMonth(year, month + 1), "days");
}

void TestPageLayout::cellOfDay_data() {
    QTest::addColumn<int>("dayCount");
    QTest::addColumn<int>("todayMday");
    QTest::addColumn<int>("todayWday");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    // December 2007 seen on Wednesday the 5th.
    QTest::newRow("Dec 2007: the 1st alone on Saturday") << 31 << 5 << 3 << 1 << 6 << 1;
    QTest::newRow("Dec 2007: the 2nd opens row 2") << 31 << 5 << 3 << 2 << 0 << 2;
    QTest::newRow("Dec 2007: today") << 31 << 5 << 3 << 5 << 3 << 2;
    QTest::newRow("Dec 2007: the 30th in row 6") << 31 << 5 << 3 << 30 << 0 << 6;
    QTest::newRow("Dec 2007: the 31st in row 6") << 31 << 5 << 3 << 31 << 1 << 6;
    // July 2007 starts on a Sunday, so row 1 stays empty.
    QTest::newRow("Jul 2007: a Sunday 1st opens row 2") << 31 << 1 << 0 << 1 << 0 << 2;
    QTest::newRow("Jul 2007: the 7th ends row 2") << 31 << 1 << 0 << 7 << 6 << 2;
    QTest::newRow("Jul 2007: the 31st in row 6") << 31 << 1 << 0 << 31 << 2 << 6;
    QTest::newRow("Jul 2007 seen on Friday the 20th") << 31 << 20 << 5 << 1 << 0 << 2;
    // February 2007 starts on a Thursday, 2000 on a Tuesday, 2008 on a Friday.
    QTest::newRow("Feb 2007: the 28th") << 28 << 14 << 3 << 28 << 3 << 5;
    QTest::newRow("Feb 2000: the 29th") << 29 << 1 << 2 << 29 << 2 << 5;
    QTest::newRow("Feb 2008: the 29th") << 29 << 29 << 5 << 29 << 5 << 5;
    QTest::newRow("Feb 2008: the 1st") << 29 << 29 << 5 << 1 << 5 << 1;
}

void TestPageLayout::cellOfDay() {
    QFETCH(int, dayCount);
    QFETCH(int, todayMday);
    QFETCH(int, todayWday);
    QFETCH(int, day);
    QFETCH(int, column);
    QFETCH(int, row);

    QCOMPARE(dayColumn(day, todayMday, todayWday), column);
    const std::array<MonthCell, 31> cells = monthCells(dayCount, todayMday, todayWday);
    QCOMPARE(cells[day - 1].column, column);
    QCOMPARE(cells[day - 1].row, row);
}

void TestPageLayout::cellsFollowTheCalendar() {
    // Every month from 1990 to 2037, seen from its 15th: each day's column is its weekday,
    // rows advance on Sundays only and never pass 6.
    for (int year = 1990; year <= 2037; ++year) {
        for (int month = 0; month < 12; ++month) {
            struct tm today {};
            today.tm_year = year - 1900;
            today.tm_mon = month;
            today.tm_mday = 15;
            today.tm_hour = 12;
            mktime(&today);
            const int dayCount = daysInMonth(year, month + 1);
            const std::array<MonthCell, 31> cells =
                monthCells(dayCount, today.tm_mday, today.tm_wday);
            for (int day = 1; day <= dayCount; ++day) {
                struct tm date = today;
                date.tm_mday = day;
                mktime(&date);
                QCOMPARE(date.tm_mon, month);
                QCOMPARE(cells[day - 1].column, date.tm_wday);
                const int previousRow = day == 1 ? 1 : cells[day - 2].row;
                QCOMPARE(cells[day - 1].row, previousRow + (date.tm_wday == 0 ? 1 : 0));
                QVERIFY(cells[day - 1].row <= 6);
            }
        }
    }
}

QTEST_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
