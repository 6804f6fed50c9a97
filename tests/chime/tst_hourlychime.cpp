/*
 * Feeds HourlyChime a row of ticks, each a wall-clock time plus a time since boot, and records the
 * hour it plays at each tick. The rows cover the normal chime at second 58 or 59 of minute 59 and
 * late chimes in the new hour's first minute after a stall. They also cover summer time changes,
 * clocks set back or forward, and resuming from suspend. Wall times are written in UTC and turned
 * into local time under the fixed TZ rule from initTestCase, so results do not depend on the
 * machine's zone. nightHour's limits are checked separately.
 */
#include "chime/hourlychime.h"
#include "chime/quietnight.h"

#include <QDateTime>
#include <QTest>

namespace {

using std::chrono::milliseconds;

// One tick: "2026-10-25T00:59:58Z @3600.5", the wall clock in UTC and the time since boot in
// seconds. The chime sees the wall clock in the zone of the test.
struct Tick {
    struct tm local;
    // Rows with equal wall times differ only in this value, and the plays they expect differ with
    // it.
    milliseconds sinceBoot;
};

Tick parseTick(const QString& text) {
    const QStringList parts = text.split(QStringLiteral(" @"));
    // The trailing Z makes the text UTC, so the seconds do not depend on the local zone.
    const time_t wall = QDateTime::fromString(parts.at(0), Qt::ISODate).toSecsSinceEpoch();
    Tick tick{};
    // Uses the TZ rule from initTestCase: 04:59:58Z becomes 06:59:58 CEST.
    localtime_r(&wall, &tick.local);
    // "@0.3" becomes 300 ms. A text without " @" gives 0, since value returns an empty string.
    tick.sinceBoot = milliseconds(qRound64(parts.value(1).toDouble() * 1000));
    return tick;
}

// "02:59:58 CEST 3": the local time, its zone and the hour played.
QString played(const struct tm& local, int hour) {
    char text[64];
    // %Z prints the rule's abbreviation, CET or CEST, which tells apart the two 02:59:58 readings
    // of the autumn change.
    strftime(text, sizeof text, "%H:%M:%S %Z", &local);
    return QString::fromLatin1(text) + QLatin1Char(' ') + QString::number(hour);
}

} // namespace

class TestHourlyChime : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ticks_data();
    void ticks();
    void nightHours_data();
    void nightHours();
};

void TestHourlyChime::initTestCase() {
    // Berlin's summer time, written as a rule so that no zone database is needed: it ends on
    // 2026-10-25 at 03:00 CEST and begins on 2026-03-29 at 02:00 CET.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // Makes the C library read the new TZ before the first localtime_r.
    tzset();
}

void TestHourlyChime::ticks_data() {
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("played");

    // 2024-05-01 06:59:58 CEST is 04:59:58 UTC.
    QTest::newRow("on time: second 58 plays the coming hour")
        << QStringList{"2024-05-01T04:59:57Z @0", "2024-05-01T04:59:58Z @1",
                       "2024-05-01T04:59:59Z @2", "2024-05-01T05:00:00Z @3"}
        << QStringList{"06:59:58 CEST 7"};
    QTest::newRow("late: a tick that skips second 58 plays at 59")
        << QStringList{"2024-05-01T04:59:57Z @0", "2024-05-01T04:59:59Z @2",
                       "2024-05-01T05:00:00Z @3"}
        << QStringList{"06:59:59 CEST 7"};
    QTest::newRow("doubled: two ticks in second 58 play once")
        << QStringList{"2024-05-01T04:59:58Z @0", "2024-05-01T04:59:58Z @0.3",
                       "2024-05-01T04:59:59Z @1"}
        << QStringList{"06:59:58 CEST 7"};
    // A busy machine or a stopped process: the new hour's first tick plays it late.
    QTest::newRow("a tick missing both last seconds plays at the new hour")
        << QStringList{"2024-05-01T04:59:57Z @0", "2024-05-01T05:00:00Z @3",
                       "2024-05-01T05:00:01Z @4"}
        << QStringList{"07:00:00 CEST 7"};
    QTest::newRow("a stall of five seconds across the hour")
        << QStringList{"2024-05-01T04:59:55Z @0", "2024-05-01T05:00:02Z @7"}
        << QStringList{"07:00:02 CEST 7"};
    // At 00:00:20 the hour played is 24, not 0, because midnight counts as 24.
    QTest::newRow("a stall across midnight plays 24")
        << QStringList{"2024-05-01T21:59:50Z @0", "2024-05-01T22:00:20Z @30"}
        << QStringList{"00:00:20 CEST 24"};
    QTest::newRow("a stall across a month's end")
        << QStringList{"2024-04-30T21:59:50Z @0", "2024-04-30T22:00:05Z @15"}
        << QStringList{"00:00:05 CEST 24"};
    // 05:01:05Z is 07:01:05 CEST, past hour 7's first minute, so the late chime is dropped.
    QTest::newRow("a stall ending after the new hour's first minute plays nothing")
        << QStringList{"2024-05-01T04:59:50Z @0", "2024-05-01T05:01:05Z @75"} << QStringList{};
    QTest::newRow("resumed from suspend in the first minute of a later hour plays nothing")
        << QStringList{"2024-05-01T04:30:00Z @0", "2024-05-01T06:00:10Z @5410"} << QStringList{};
    // The third tick is second 59 of minute 0, not of minute 59, so nothing plays.
    QTest::newRow("the last seconds of another minute are silent")
        << QStringList{"2024-05-01T04:58:58Z @0", "2024-05-01T04:58:59Z @1",
                       "2024-05-01T04:00:59Z @3600"}
        << QStringList{};
    QTest::newRow("each hour once")
        << QStringList{"2024-05-01T04:59:58Z @0", "2024-05-01T04:59:59Z @1",
                       "2024-05-01T05:00:00Z @2", "2024-05-01T05:59:58Z @3600",
                       "2024-05-01T05:59:59Z @3601"}
        << QStringList{"06:59:58 CEST 7", "07:59:58 CEST 8"};
    QTest::newRow("hours count 1 to 24")
        << QStringList{"2024-05-01T21:59:58Z @0", "2024-05-01T22:59:58Z @3600",
                       "2024-05-02T10:59:58Z @46800"}
        << QStringList{"23:59:58 CEST 24", "00:59:58 CEST 1", "12:59:58 CEST 13"};

    // 00:59:58Z and 01:59:58Z both read 02:59:58 locally, first in CEST and then in CET, and each
    // plays hour 3.
    QTest::newRow("end of summer time: 02:59:58 comes twice and chimes twice")
        << QStringList{"2026-10-25T00:59:58Z @0",    "2026-10-25T00:59:59Z @1",
                       "2026-10-25T01:00:00Z @2",    "2026-10-25T01:59:58Z @3600",
                       "2026-10-25T01:59:59Z @3601", "2026-10-25T02:59:58Z @7200"}
        << QStringList{"02:59:58 CEST 3", "02:59:58 CET 3", "03:59:58 CET 4"};
    // The wall clock jumps from 01:59:59 CET to 03:00:00 CEST: it never reads 02:59:58, so
    // nothing announces 3 o'clock; the chime before the jump still names the hour 2.
    QTest::newRow("start of summer time: the skipped hour has no chime")
        << QStringList{"2026-03-29T00:59:58Z @0", "2026-03-29T00:59:59Z @1",
                       "2026-03-29T01:00:00Z @2", "2026-03-29T01:59:58Z @3600"}
        << QStringList{"01:59:58 CET 2", "03:59:58 CEST 4"};

    // Half a second of boot time after the chime, a repeat of second 58 plays nothing.
    QTest::newRow("clock set back within the last seconds: no second chime")
        << QStringList{"2024-05-01T04:59:59Z @0", "2024-05-01T04:59:58Z @0.5",
                       "2024-05-01T04:59:59Z @1.5"}
        << QStringList{"06:59:59 CEST 7"};
    // The wall clock reaches 06:59:58 again 600 seconds of boot time after the first chime, and
    // this time it plays.
    QTest::newRow("clock set back 10 minutes after the chime: it chimes again")
        << QStringList{"2024-05-01T04:59:58Z @0", "2024-05-01T05:05:00Z @302",
                       "2024-05-01T04:55:01Z @303", "2024-05-01T04:59:58Z @600"}
        << QStringList{"06:59:58 CEST 7", "06:59:58 CEST 7"};
    // Only 11 seconds of boot time pass before the minute repeats, so nothing plays.
    QTest::newRow("clock set back 10 seconds in the last seconds: a repeat within the minute")
        << QStringList{"2024-05-01T04:59:58Z @0", "2024-05-01T04:59:48Z @1",
                       "2024-05-01T04:59:58Z @11"}
        << QStringList{"06:59:58 CEST 7"};
    QTest::newRow("clock set back an hour: the hours chime as they come again")
        << QStringList{"2024-05-01T04:59:58Z @0", "2024-05-01T03:59:58Z @60",
                       "2024-05-01T04:59:58Z @3660"}
        << QStringList{"06:59:58 CEST 7", "05:59:58 CEST 6", "06:59:58 CEST 7"};
    QTest::newRow("clock set back a day: that day's hour chimes")
        << QStringList{"2024-05-02T04:59:58Z @0", "2024-05-01T04:59:58Z @5"}
        << QStringList{"06:59:58 CEST 7", "06:59:58 CEST 7"};
    QTest::newRow("clock set forward an hour right after the chime: the next hour chimes")
        << QStringList{"2024-05-01T04:59:58Z @0", "2024-05-01T05:59:58Z @1"}
        << QStringList{"06:59:58 CEST 7", "07:59:58 CEST 8"};

    // Same wall second as the chime, but 7200 seconds of boot time later, so it plays again.
    QTest::newRow("suspended just after a play, resumed at the same wall second")
        << QStringList{"2024-05-01T04:59:58Z @0", "2024-05-01T04:59:58Z @7200"}
        << QStringList{"06:59:58 CEST 7", "06:59:58 CEST 7"};
    // The tick at 08:59:30 CEST follows a gap past the first minutes of hours 7 and 8, so neither
    // plays late; hour 9 then plays on time.
    QTest::newRow("suspended two hours across an hour's end: no late chime, then on time")
        << QStringList{"2024-05-01T04:59:30Z @0", "2024-05-01T06:59:30Z @7200",
                       "2024-05-01T06:59:58Z @7228"}
        << QStringList{"08:59:58 CEST 9"};
    QTest::newRow("suspended just before the chime, resumed in the same seconds")
        << QStringList{"2024-05-01T04:59:57Z @0", "2024-05-01T04:59:59Z @7200"}
        << QStringList{"06:59:59 CEST 7"};
}

void TestHourlyChime::ticks() {
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, played);
    // A new chime for each row, so no state carries from one row to the next.
    HourlyChime chime;
    QStringList result;
    for (const QString& text : ticks) {
        const Tick tick = parseTick(text);
        if (const std::optional<int> hour = chime.hourToPlay(tick.local, tick.sinceBoot))
            result << ::played(tick.local, *hour);
    }
    QCOMPARE(result, played);
}

void TestHourlyChime::nightHours_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<bool>("night");
    QTest::newRow("22 o'clock, the evening's last") << 22 << false;
    // Night runs from 23 through 6, with midnight counted as night whether written as 24 or 0. 22
    // and 7 are the limits that must stay day.
    QTest::newRow("23 o'clock, the night's first") << 23 << true;
    QTest::newRow("midnight, as 24") << 24 << true;
    QTest::newRow("midnight, as 0") << 0 << true;
    QTest::newRow("3 o'clock") << 3 << true;
    QTest::newRow("6 o'clock, the night's last") << 6 << true;
    QTest::newRow("7 o'clock, the morning's first") << 7 << false;
    QTest::newRow("noon") << 12 << false;
}

void TestHourlyChime::nightHours() {
    QFETCH(int, hour);
    QTEST(nightHour(hour), "night");
}

QTEST_GUILESS_MAIN(TestHourlyChime)
#include "tst_hourlychime.moc"
