/*
 * Checks the solar-term lookups against known dates and instants, against out-of-range and
 * malformed input, and across every year of the table. solarTermOn maps a civil date to a term
 * index or -1, solarTermInstant maps a year and index to seconds since 1970 or nothing, and
 * solarTermName maps an index to its name. The tests tie the first two together by turning each
 * instant back into its UTC+8 date with chinaDate. Indexes run from 0 to 23 through the civil
 * year, two per month, so index / 2 + 1 is the month.
 */
#include "calendar/solarterms.h"

#include <QDate>
#include <QDateTime>
#include <QTest>
#include <QTimeZone>

namespace {
// The civil date in China (UTC+8) of an instant in seconds since 1970.
QDate chinaDate(qint64 utcSeconds) {
    // A fixed offset needs no zone database and has no summer time, so the date depends only on
    // the instant. A term at 22:00 UTC falls on the next day here.
    return QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone(8 * 3600)).date();
}

// Takes whole minutes only, as the published times in publishedInstants_data are given.
qint64 utcSeconds(int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc())
        .toSecsSinceEpoch();
}
} // namespace

class TestSolarTerms : public QObject {
    Q_OBJECT

private slots:
    void publishedDates_data();
    void publishedDates();
    void publishedInstants_data();
    void publishedInstants();
    void names_data();
    void names();
    void datesOutside_data();
    void datesOutside();
    void instantsOutside_data();
    void instantsOutside();
    void tableEdges();
    void everyYearHasTwoTermsAMonthInOrder();
};

void TestSolarTerms::publishedDates_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("index");

    // Each row gives a date in China and the index of the term expected on it. The rows near
    // midnight catch a date taken in UTC instead of UTC+8.
    QTest::newRow("清明 2024 on the 4th") << QDate(2024, 4, 4) << 6;
    QTest::newRow("清明 2026 on the 5th, at 02:40 China time") << QDate(2026, 4, 5) << 6;
    QTest::newRow("冬至 2025 on the 21st, an hour before China midnight")
        << QDate(2025, 12, 21) << 23;
    QTest::newRow("冬至 2026 on the 22nd, though the 21st in UTC") << QDate(2026, 12, 22) << 23;
    QTest::newRow("立春 2026 on the 4th, though the 3rd in UTC") << QDate(2026, 2, 4) << 2;
    QTest::newRow("夏至 2026, the day of Father's Day") << QDate(2026, 6, 21) << 11;
}

void TestSolarTerms::publishedDates() {
    QFETCH(QDate, date);
    QFETCH(int, index);
    // Both neighbouring days must report -1, so a term is found on exactly one date. The computed
    // instant must also fall on that same China date.
    QCOMPARE(solarTermOn(date.year(), date.month(), date.day()), index);
    const QDate before = date.addDays(-1);
    const QDate after = date.addDays(1);
    QCOMPARE(solarTermOn(before.year(), before.month(), before.day()), -1);
    QCOMPARE(solarTermOn(after.year(), after.month(), after.day()), -1);
    const std::optional<qint64> instant = solarTermInstant(date.year(), index);
    QVERIFY(instant.has_value());
    QCOMPARE(chinaDate(*instant), date);
}

void TestSolarTerms::publishedInstants_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("index");
    QTest::addColumn<qint64>("published");

    QTest::newRow("March equinox 2024, 03:06 UTC") << 2024 << 5 << utcSeconds(2024, 3, 20, 3, 6);
    QTest::newRow("December solstice 2024, 09:20 UTC")
        << 2024 << 23 << utcSeconds(2024, 12, 21, 9, 20);
}

void TestSolarTerms::publishedInstants() {
    QFETCH(int, year);
    QFETCH(int, index);
    QFETCH(qint64, published);
    const std::optional<qint64> instant = solarTermInstant(year, index);
    QVERIFY(instant.has_value());
    // The published times are given to the minute.
    QVERIFY2(qAbs(*instant - (published + 30)) <= 90, qPrintable(QString::number(*instant)));
}

void TestSolarTerms::names_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");

    QTest::newRow("0 is 小寒, the first of the civil year") << 0 << QString::fromUtf8("小寒");
    QTest::newRow("2 is 立春") << 2 << QString::fromUtf8("立春");
    QTest::newRow("5 is 春分, the March equinox") << 5 << QString::fromUtf8("春分");
    QTest::newRow("6 is 清明") << 6 << QString::fromUtf8("清明");
    QTest::newRow("17 is 秋分, the September equinox") << 17 << QString::fromUtf8("秋分");
    QTest::newRow("23 is 冬至, the last") << 23 << QString::fromUtf8("冬至");
    // QCOMPARE on QString treats null and empty alike, so these rows require only an empty name.
    QTest::newRow("-1, no term, has no name") << -1 << QString();
    QTest::newRow("24 is past the last") << 24 << QString();
}

void TestSolarTerms::names() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(solarTermName(index), name);
}

void TestSolarTerms::datesOutside_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    // Each row must give -1 rather than fail. February 30th checks the day against the month's own
    // length, not just against 31.
    QTest::newRow("冬至 of 1999, before the table") << 1999 << 12 << 22;
    QTest::newRow("小寒 of 2101, after the table") << 2101 << 1 << 5;
    QTest::newRow("month 0") << 2024 << 0 << 4;
    QTest::newRow("month 13") << 2024 << 13 << 4;
    QTest::newRow("day 0") << 2024 << 4 << 0;
    QTest::newRow("February 30th") << 2024 << 2 << 30;
    QTest::newRow("day 32") << 2024 << 1 << 32;
}

void TestSolarTerms::datesOutside() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QCOMPARE(solarTermOn(year, month, day), -1);
}

void TestSolarTerms::instantsOutside_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("index");

    QTest::newRow("1999, before the table") << 1999 << 23;
    QTest::newRow("2101, after the table") << 2101 << 0;
    QTest::newRow("index -1") << 2024 << -1;
    QTest::newRow("index 24") << 2024 << 24;
}

void TestSolarTerms::instantsOutside() {
    QFETCH(int, year);
    QFETCH(int, index);
    // An empty optional is required, not just some out-of-range instant.
    QCOMPARE(solarTermInstant(year, index), std::optional<qint64>());
}

void TestSolarTerms::tableEdges() {
    // The first term of the table, 小寒 2000 at 09:01 China time.
    QCOMPARE(solarTermOn(2000, 1, 6), 0);
    const std::optional<qint64> last = solarTermInstant(2100, 23);
    QVERIFY(last.has_value());
    const QDate lastDate = chinaDate(*last);
    // The last term is pinned only to two possible days. The next line then requires solarTermOn
    // to agree with whichever day the instant gives.
    QVERIFY(lastDate >= QDate(2100, 12, 21) && lastDate <= QDate(2100, 12, 22));
    QCOMPARE(solarTermOn(2100, 12, lastDate.day()), 23);
}

void TestSolarTerms::everyYearHasTwoTermsAMonthInOrder() {
    // Zero means no term seen yet. It is not reset for each year, so the gap check also spans each
    // year's last term and the next year's first.
    qint64 previous = 0;
    for (int year = solarTermFirstYear; year <= solarTermLastYear; ++year) {
        int next = 0;
        // Walks every day of the year, so a term missing from solarTermOn, or found on two days,
        // breaks the running count in next.
        for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
            const int index = solarTermOn(year, date.month(), date.day());
            if (index < 0)
                continue;
            const QString where = date.toString(Qt::ISODate);
            QVERIFY2(index == next, qPrintable(where));
            // Index 5, for example, gives 5 / 2 + 1 = 3, so it must fall in March.
            QVERIFY2(index / 2 + 1 == date.month(), qPrintable(where));
            // Dereferenced without a check, because every index that solarTermOn reports is
            // expected to have an instant.
            const qint64 instant = *solarTermInstant(year, index);
            QCOMPARE(chinaDate(instant), date);
            // The sun takes 14.7 to 15.7 days for 15 degrees.
            if (previous != 0) {
                const qint64 gap = instant - previous;
                // The sun needs 14.7 to 15.7 days per 15 degrees, so bounds of 14 and 16 days
                // still catch a skipped or misplaced term.
                QVERIFY2(gap > 14 * 86400 && gap < 16 * 86400, qPrintable(where));
            }
            previous = instant;
            ++next;
        }
        // Each year must show exactly solarTermCount terms, counted up from index 0.
        QCOMPARE(next, solarTermCount);
    }
}

QTEST_APPLESS_MAIN(TestSolarTerms)
#include "tst_solarterms.moc"
