/*
 * Tests the date-step helpers, the wheel-notch accumulator and CalendarBrowse, which holds the day
 * a browsed calendar page shows. Expected values are written as QDate and compared with CivilDay
 * results through qdate. Day and month steps cover month ends, year ends and leap years. withDate
 * must fill every date field of a struct tm while keeping its time of day. The browsing tests
 * check when a page counts as browsed and when it goes back to today.
 */
#include "calendar/calendarbrowse.h"
#include "calendar/datestep.h"
#include "ui/wheelsteps.h"

#include <QDate>
#include <QTest>

Q_DECLARE_METATYPE(CivilDay)

namespace {
// QDate turns impossible fields into an invalid date, so a bad CivilDay fails the comparison
// instead of rolling over.
QDate qdate(CivilDay day) {
    return QDate(day.year, day.month, day.day);
}
} // namespace

// The calendar pages step a day or a month at a time, the wheel one notch per step.
class TestBrowseSteps : public QObject {
    Q_OBJECT
private slots:
    void days_data();
    void days();
    void months_data();
    void months();
    void weekdayAndDateFields_data();
    void weekdayAndDateFields();
    void wheel_data();
    void wheel();
    void dateKeys();
    void browsing_data();
    void browsing();
    void browseEnds();
};

void TestBrowseSteps::days_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QDate>("to");
    QTest::newRow("next day") << QDate(2026, 9, 24) << 1 << QDate(2026, 9, 25);
    QTest::newRow("across a month end") << QDate(2026, 4, 30) << 1 << QDate(2026, 5, 1);
    QTest::newRow("back across a month start") << QDate(2026, 3, 1) << -1 << QDate(2026, 2, 28);
    QTest::newRow("into a leap day") << QDate(2028, 2, 28) << 1 << QDate(2028, 2, 29);
    QTest::newRow("across a year end") << QDate(2026, 12, 31) << 1 << QDate(2027, 1, 1);
    QTest::newRow("back across a year start") << QDate(2027, 1, 1) << -1 << QDate(2026, 12, 31);
    QTest::newRow("400-year leap day") << QDate(2000, 2, 28) << 1 << QDate(2000, 2, 29);
    QTest::newRow("no leap day in 2100") << QDate(2100, 2, 28) << 1 << QDate(2100, 3, 1);
    QTest::newRow("before 1970") << QDate(1969, 1, 1) << -1 << QDate(1968, 12, 31);
    QTest::newRow("two steps at once") << QDate(2026, 12, 30) << 3 << QDate(2027, 1, 2);
}

void TestBrowseSteps::days() {
    QFETCH(QDate, from);
    QFETCH(int, steps);
    QFETCH(QDate, to);
    QCOMPARE(qdate(stepDays({from.year(), from.month(), from.day()}, steps)), to);
}

// wantedDay is kept apart from the start day, so the 31st comes back after a short month:
// 2027-02-28 stepped one month with wantedDay 31 gives 2027-03-31. The day is only cut to the
// length of the target month.
void TestBrowseSteps::months_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("wantedDay");
    QTest::addColumn<QDate>("to");
    QTest::newRow("same day next month") << QDate(2026, 9, 24) << 1 << 24 << QDate(2026, 10, 24);
    QTest::newRow("31st cut to 28 February") << QDate(2027, 1, 31) << 1 << 31 << QDate(2027, 2, 28);
    QTest::newRow("31st cut to 29 February in a leap year")
        << QDate(2028, 1, 31) << 1 << 31 << QDate(2028, 2, 29);
    QTest::newRow("the wanted day comes back in March")
        << QDate(2027, 2, 28) << 1 << 31 << QDate(2027, 3, 31);
    QTest::newRow("back from 31 March to 28 February")
        << QDate(2027, 3, 31) << -1 << 31 << QDate(2027, 2, 28);
    QTest::newRow("31st cut to 30 April") << QDate(2026, 3, 31) << 1 << 31 << QDate(2026, 4, 30);
    QTest::newRow("across a year end") << QDate(2026, 12, 15) << 1 << 15 << QDate(2027, 1, 15);
    QTest::newRow("back across a year start")
        << QDate(2027, 1, 15) << -1 << 15 << QDate(2026, 12, 15);
    QTest::newRow("a year back at once") << QDate(2026, 3, 5) << -12 << 5 << QDate(2025, 3, 5);
}

void TestBrowseSteps::months() {
    QFETCH(QDate, from);
    QFETCH(int, steps);
    QFETCH(int, wantedDay);
    QFETCH(QDate, to);
    QCOMPARE(qdate(stepMonths({from.year(), from.month(), from.day()}, steps, wantedDay)), to);
}

void TestBrowseSteps::weekdayAndDateFields_data() {
    QTest::addColumn<QDate>("date");
    QTest::newRow("Thursday 1970-01-01") << QDate(1970, 1, 1);
    QTest::newRow("Sunday before 1970") << QDate(1969, 12, 28);
    QTest::newRow("mid-autumn 2026, a Friday") << QDate(2026, 9, 25);
    QTest::newRow("leap day 2028") << QDate(2028, 2, 29);
    QTest::newRow("last day of a leap year") << QDate(2028, 12, 31);
    QTest::newRow("a spring-forward Sunday") << QDate(2026, 3, 29);
}

void TestBrowseSteps::weekdayAndDateFields() {
    QFETCH(QDate, date);
    // The time and the DST flag are preset to show that withDate changes only the date fields.
    // This holds even on a spring-forward Sunday, when 2:30 may not exist in some zones.
    struct tm time = {};
    time.tm_hour = 2;
    time.tm_min = 30;
    time.tm_isdst = 1;
    const struct tm shown = withDate(time, {date.year(), date.month(), date.day()});
    QCOMPARE(shown.tm_year, date.year() - 1900);
    QCOMPARE(shown.tm_mon, date.month() - 1);
    QCOMPARE(shown.tm_mday, date.day());
    // QDate counts Monday to Sunday as 1 to 7, while tm_wday counts from Sunday as 0, so % 7 maps
    // Sunday's 7 to 0.
    QCOMPARE(shown.tm_wday, date.dayOfWeek() % 7);
    // dayOfYear starts at 1, while tm_yday starts at 0.
    QCOMPARE(shown.tm_yday, date.dayOfYear() - 1);
    QCOMPARE(shown.tm_hour, 2); // the time of day stays
    QCOMPARE(shown.tm_min, 30);
    QCOMPARE(civilDayOf(shown), (CivilDay{date.year(), date.month(), date.day()}));
}

void TestBrowseSteps::wheel_data() {
    QTest::addColumn<QList<int>>("reports");
    QTest::addColumn<QList<int>>("steps");
    // Reports are angle deltas, 120 to a notch, and turning down gives a positive step. In "-90,
    // -90, -60" the rest runs -90 (no step), then -180 (one step, leaving -60), then -120 (one
    // step). In "-90, 30, 90" the 30 drops the -90 rest, and 30 + 90 makes one step up.
    QTest::newRow("one notch down") << QList<int>{-120} << QList<int>{1};
    QTest::newRow("one notch up") << QList<int>{120} << QList<int>{-1};
    QTest::newRow("a fine wheel's notch in four parts")
        << QList<int>{-30, -30, -30, -30} << QList<int>{0, 0, 0, 1};
    QTest::newRow("two notches in one report") << QList<int>{-240} << QList<int>{2};
    QTest::newRow("parts carry over to the next notch")
        << QList<int>{-90, -90, -60} << QList<int>{0, 1, 1};
    QTest::newRow("turning back drops the other way's rest")
        << QList<int>{-90, 30, 90} << QList<int>{0, 0, -1};
    QTest::newRow("sideways reports move nothing") << QList<int>{0, 0} << QList<int>{0, 0};
}

void TestBrowseSteps::wheel() {
    QFETCH(QList<int>, reports);
    QFETCH(QList<int>, steps);
    WheelSteps wheel;
    for (int i = 0; i < reports.size(); ++i)
        QCOMPARE(wheel.feed(reports[i]), steps[i]);
}

void TestBrowseSteps::dateKeys() {
    struct tm t {};
    t.tm_year = 107;
    t.tm_mon = 11;
    t.tm_mday = 5;
    // Year times 10000, plus month times 100, plus day, with the tm fields unchanged: 107·10000 +
    // 11·100 + 5 = 1071105. The month stays zero-based, so January of 108 gives 1080001.
    QCOMPARE(dateKey(t), 1071105);
    t.tm_year = 108;
    t.tm_mon = 0;
    t.tm_mday = 1;
    QCOMPARE(dateKey(t), 1080001);
}

void TestBrowseSteps::browsing_data() {
    QTest::addColumn<bool>("months");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<int>("todayInShownMonth");
    // Today is 2026-01-31 in every row.
    QTest::newRow("days") << false << QList<int>{1, 1} << QDate(2026, 2, 2) << 0;
    QTest::newRow("months keep the 31st through February")
        << true << QList<int>{1, 1} << QDate(2026, 3, 31) << 0;
    QTest::newRow("a year back in one step") << true << QList<int>{-12} << QDate(2025, 1, 31) << 0;
    QTest::newRow("back to today is today's page again")
        << false << QList<int>{3, -3} << QDate() << 0;
    QTest::newRow("no step is no browsing") << false << QList<int>{0} << QDate() << 0;
    QTest::newRow("another day of today's month marks today")
        << false << QList<int>{-5} << QDate(2026, 1, 26) << 31;
}

void TestBrowseSteps::browsing() {
    QFETCH(bool, months);
    QFETCH(QList<int>, steps);
    QFETCH(QDate, shown);
    QFETCH(int, todayInShownMonth);
    const CivilDay today{2026, 1, 31};
    CalendarBrowse browse;
    for (int step : steps)
        browse.step(step, months, today);
    QCOMPARE(browse.browsing(), shown.isValid());
    if (shown.isValid()) {
        QCOMPARE(qdate(browse.shownDay()), shown);
        QCOMPARE(browse.todayInMonth(shown.year(), shown.month()), todayInShownMonth);
    }
}

// A page left alone, or a real date that changes, shows today again; the next step then
// starts from the new today.
void TestBrowseSteps::browseEnds() {
    using std::chrono::milliseconds;
    const CivilDay today{2026, 9, 24};
    const CivilDay tomorrow{2026, 9, 25};
    CalendarBrowse browse;
    // A fresh browse has nothing to end. After input at 1000 ms, it ends exactly kIdle later, not
    // 1 ms before. It also ends as soon as the date it is given differs from today.
    QVERIFY(!browse.over(today, milliseconds(0)));
    browse.noteInput(milliseconds(1000));
    browse.step(2, false, today);
    QVERIFY(!browse.over(today, milliseconds(1000) + CalendarBrowse::kIdle - milliseconds(1)));
    QVERIFY(browse.over(today, milliseconds(1000) + CalendarBrowse::kIdle));
    QVERIFY(browse.over(tomorrow, milliseconds(1001)));

    // The step starts from the date passed in, so one day from tomorrow shows September 26.
    browse.step(1, false, tomorrow);
    QCOMPARE(qdate(browse.shownDay()), QDate(2026, 9, 26));
    // end reports true only while browsing, so a second call gives false. Once browsing has ended,
    // even an elapsed idle time does not count as over.
    QVERIFY(browse.end());
    QVERIFY(!browse.browsing());
    QVERIFY(!browse.end());
    QVERIFY(!browse.over(today, milliseconds(1000) + CalendarBrowse::kIdle));
}

QTEST_APPLESS_MAIN(TestBrowseSteps)
#include "tst_browsesteps.moc"
