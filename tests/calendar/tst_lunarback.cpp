/*
 * Checks civilDayOfLunar, which turns a lunar year, month, day and leap flag into a civil day. It
 * is first checked against fixed rows, then by a round trip. Each civil day from 2000-02-05 on is
 * converted forward with findLunarDate and lunarTextsOfDate. Its month and day are parsed back out
 * of the key, and civilDayOfLunar must return that same day. The walk stops at the first day
 * findLunarDate cannot place, so the table's own end sets how long it runs.
 */
#include "calendar/lunar.h"
#include "calendar/lunarback.h"
#include "calendar/lunaryears.h"

#include <QDate>
#include <QTest>

// From a lunar date back to the civil day, checked against the forward conversion on every day
// of the table.
class TestLunarBack : public QObject {
    Q_OBJECT

private slots:
    void known_data();
    void known();
    void everyDayComesBack();
};

void TestLunarBack::known_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("leap");
    // known() compares has_value() with isValid(), so an invalid QDate here asks for std::nullopt.
    QTest::addColumn<QDate>("date"); // invalid: none

    QTest::newRow("the table's first day") << 2000 << 1 << 1 << false << QDate(2000, 2, 5);
    QTest::newRow("Spring Festival 2026") << 2026 << 1 << 1 << false << QDate(2026, 2, 17);
    QTest::newRow("Eve on the 29th of a 29-day 腊月")
        << 2025 << 12 << 29 << false << QDate(2026, 2, 16);
    // Pairs with the row above: that 腊月 has 29 days, so day 30 must be refused rather than rolled
    // onto 2026-02-17.
    QTest::newRow("no 30th in that 腊月") << 2025 << 12 << 30 << false << QDate();
    QTest::newRow("the ordinary sixth month of 2025")
        << 2025 << 6 << 1 << false << QDate(2025, 6, 25);
    QTest::newRow("its leap month") << 2025 << 6 << 1 << true << QDate(2025, 7, 25);
    QTest::newRow("Dragon Boat day 2028") << 2028 << 5 << 5 << false << QDate(2028, 5, 28);
    QTest::newRow("the leap fifth month's fifth day")
        << 2028 << 5 << 5 << true << QDate(2028, 6, 27);
    QTest::newRow("a leap month the year does not have") << 2026 << 6 << 1 << true << QDate();
    QTest::newRow("before the table") << 1999 << 8 << 15 << false << QDate();
    QTest::newRow("after the table") << 2101 << 1 << 1 << false << QDate();
    QTest::newRow("no thirteenth month") << 2026 << 13 << 1 << false << QDate();
    QTest::newRow("no day 0") << 2026 << 1 << 0 << false << QDate();
}

void TestLunarBack::known() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, leap);
    QFETCH(QDate, date);
    const std::optional<CivilDay> found = civilDayOfLunar(year, month, day, leap);
    // Presence is compared first, so an expected failure never reaches the date comparison.
    QCOMPARE(found.has_value(), date.isValid());
    if (found)
        QCOMPARE(QDate(found->year, found->month, found->day), date);
}

void TestLunarBack::everyDayComesBack() {
    int checked = 0;
    // No end test in the header: the loop leaves through the break once findLunarDate reports the
    // day is outside the table.
    for (QDate date(2000, 2, 5);; date = date.addDays(1)) {
        LunarDate lunar;
        if (!findLunarDate(lunarDayOfDate(date.year(), date.month(), date.day()), &lunar))
            break;
        const LunarTexts texts = lunarTextsOfDate(date.year(), date.month(), date.day());
        const QString key = texts.key; // "L<month>D<day>"
        // For a key "L12D30", d is 3, month is mid(1, 2) = 12 and day is mid(4) = 30.
        const int d = int(key.indexOf(QLatin1Char('D')));
        const int month = key.mid(1, d - 1).toInt();
        const int day = key.mid(d + 1).toInt();
        const std::optional<CivilDay> back =
            civilDayOfLunar(lunarFirstYear + lunar.yearIndex, month, day, texts.leapMonth);
        QVERIFY2(back && QDate(back->year, back->month, back->day) == date,
                 qPrintable(date.toString(Qt::ISODate) + QLatin1Char(' ') + key));
        ++checked;
    }
    // The table's 101 years were all walked.
    QVERIFY(checked > 100 * 354);
}

QTEST_APPLESS_MAIN(TestLunarBack)
#include "tst_lunarback.moc"
