#include "chime/hourlychime.h"

#include <QDateTime>
#include <QTest>

namespace {

// "2024-05-01 06:59:58", or a bare time on 2024-05-01.
struct tm localTime(const QString& text) {
    const QString full = text.contains(QLatin1Char('-')) ? text : "2024-05-01 " + text;
    const QDateTime t = QDateTime::fromString(full, "yyyy-MM-dd HH:mm:ss");
    struct tm result {};
    result.tm_year = t.date().year() - 1900;
    result.tm_mon = t.date().month() - 1;
    result.tm_mday = t.date().day();
    result.tm_hour = t.time().hour();
    result.tm_min = t.time().minute();
    result.tm_sec = t.time().second();
    return result;
}

} // namespace

class TestHourlyChime : public QObject {
    Q_OBJECT
private slots:
    void ticks_data();
    void ticks();
};

void TestHourlyChime::ticks_data() {
    // Each tick that plays shows in the result as "tick hour".
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QStringList>("played");
    QTest::newRow("on time: second 58 plays the coming hour")
        << QStringList{"06:59:57", "06:59:58", "06:59:59", "07:00:00"} << QStringList{"06:59:58 7"};
    QTest::newRow("late: a tick that skips second 58 plays at 59")
        << QStringList{"06:59:57", "06:59:59", "07:00:00"} << QStringList{"06:59:59 7"};
    QTest::newRow("doubled: two ticks in second 58 play once")
        << QStringList{"06:59:58", "06:59:58", "06:59:59"} << QStringList{"06:59:58 7"};
    QTest::newRow("a tick missing both last seconds plays nothing")
        << QStringList{"06:59:57", "07:00:00"} << QStringList{};
    QTest::newRow("the last seconds of another minute are silent")
        << QStringList{"06:58:58", "06:58:59", "06:00:59"} << QStringList{};
    QTest::newRow("each hour once")
        << QStringList{"06:59:58", "06:59:59", "07:00:00", "07:59:58", "07:59:59"}
        << QStringList{"06:59:58 7", "07:59:58 8"};
    QTest::newRow("hours count 1 to 24")
        << QStringList{"2024-05-01 23:59:58", "2024-05-02 00:59:58", "2024-05-02 12:59:58"}
        << QStringList{"2024-05-01 23:59:58 24", "2024-05-02 00:59:58 1", "2024-05-02 12:59:58 13"};
    QTest::newRow("clock set back within the last seconds: no second chime")
        << QStringList{"06:59:59", "06:59:58", "06:59:59"} << QStringList{"06:59:59 7"};
    QTest::newRow("clock set back a day: that day's hour chimes")
        << QStringList{"2024-05-02 06:59:58", "2024-05-01 06:59:58"}
        << QStringList{"2024-05-02 06:59:58 7", "2024-05-01 06:59:58 7"};
    QTest::newRow("clock set back an hour: the hours chime as they come again")
        << QStringList{"06:59:58", "05:59:58", "06:59:58"}
        << QStringList{"06:59:58 7", "05:59:58 6", "06:59:58 7"};
}

void TestHourlyChime::ticks() {
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, played);
    HourlyChime chime;
    QStringList result;
    for (const QString& tick : ticks) {
        if (const std::optional<int> hour = chime.hourToPlay(localTime(tick)))
            result << tick + QLatin1Char(' ') + QString::number(*hour);
    }
    QCOMPARE(result, played);
}

QTEST_GUILESS_MAIN(TestHourlyChime)
#include "tst_hourlychime.moc"
