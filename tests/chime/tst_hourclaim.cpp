/*
 * Exercises two functions. claimChimeHour lets one clock of a session chime a given hour by
 * recording the claim in a locked file; comingFullHour gives the UTC instant of the next full
 * local hour. Each claim passes the hour in UTC seconds and the time since boot. The rows show a
 * repeat of an hour within a minute of boot time refused, and one ten minutes later accepted. A
 * file another process holds locked makes the claim fail, while a file that cannot be used makes
 * it succeed anyway and log why.
 */
#include "chime/hourclaim.h"
#include "tests/common/logcapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {
// 1196751600 is a multiple of 3600, so it falls on a full hour and adding 3600 gives the next one.
constexpr time_t sevenUtc = 1196751600; // 2007-12-04 07:00:00 UTC

} // namespace

// The hour's chime is claimed by one clock of the session: the claims of the clocks, one after
// the other, by the hour they chime and the time since boot when they do.
class TestHourClaim : public QObject {
    Q_OBJECT
private slots:
    void claims_data();
    void claims();
    void claimHeldByAnotherClock();
    void unusableClaimFileChimesAnyway_data();
    void unusableClaimFileChimesAnyway();
    void comingFullHour_data();
    void comingFullHour();
};

void TestHourClaim::claims_data() {
    QTest::addColumn<QList<time_t>>("hours");
    // atMs are times since boot in milliseconds. The three lists run in parallel, one entry per
    // call, all against the same claim file.
    QTest::addColumn<QList<qint64>>("atMs");
    QTest::addColumn<QList<bool>>("claimed");
    QTest::newRow("the first clock claims the hour")
        << QList<time_t>{sevenUtc} << QList<qint64>{1000} << QList<bool>{true};
    QTest::newRow("a second clock in the same seconds does not")
        << QList<time_t>{sevenUtc, sevenUtc} << QList<qint64>{1000, 1500}
        << QList<bool>{true, false};
    QTest::newRow("the next hour is claimed again")
        << QList<time_t>{sevenUtc, sevenUtc, sevenUtc + 3600, sevenUtc + 3600}
        << QList<qint64>{1000, 1200, 3601000, 3601100} << QList<bool>{true, false, true, false};
    QTest::newRow("the same hour reached again ten minutes later, the clock set back")
        << QList<time_t>{sevenUtc, sevenUtc} << QList<qint64>{1000, 601000}
        << QList<bool>{true, true};
    // 60999 − 1000 = 59999 ms, one millisecond short of a minute, so the second claim is still
    // refused.
    QTest::newRow("the same hour just within the minute")
        << QList<time_t>{sevenUtc, sevenUtc} << QList<qint64>{1000, 60999}
        << QList<bool>{true, false};
}

void TestHourClaim::claims() {
    QFETCH(QList<time_t>, hours);
    QFETCH(QList<qint64>, atMs);
    QFETCH(QList<bool>, claimed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The runtime folder does not exist yet, so the first claim must create it.
    const QString file = dir.filePath("runtime/chime-hour");
    QList<bool> got;
    for (int i = 0; i < hours.size(); ++i)
        got << claimChimeHour(file, hours[i], milliseconds(atMs[i]));
    QCOMPARE(got, claimed);
    // The created folder must be open only to its owner, with every group and other bit clear.
    QCOMPARE(QFile::permissions(dir.filePath("runtime")),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Another clock holds the claim file this very moment: it is chiming the hour.
void TestHourClaim::claimHeldByAnotherClock() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("chime-hour");
    QVERIFY(claimChimeHour(file, sevenUtc - 3600, seconds(5)));
    // A separate open file description, so its exclusive flock conflicts with the claim's lock
    // even inside this one process.
    const int other = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX), 0);
    // Refused while the lock is held. The same hour at the same time is accepted after the close,
    // so the refused attempt recorded nothing.
    QVERIFY(!claimChimeHour(file, sevenUtc, seconds(3605)));
    ::close(other);
    QVERIFY(claimChimeHour(file, sevenUtc, seconds(3605)));
}

// A claim file that cannot be trusted or used never silences the chime; it is said once.
void TestHourClaim::unusableClaimFileChimesAnyway_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("a link in place of the file") << "link" << QByteArray("chime-hour");
    QTest::newRow("a folder in place of the file") << "folder" << QByteArray("Is a directory");
    QTest::newRow("a folder others may write")
        << "open folder" << QByteArray("is not a private folder");
}

void TestHourClaim::unusableClaimFileChimesAnyway() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("runtime");
    const QString file = folder + "/chime-hour";
    QVERIFY(QDir().mkdir(folder));
    // The link points to a path that does not exist. The check at the end requires it still not to
    // exist, so the claim must not follow the link and create a file.
    const QString victim = dir.filePath("victim");
    if (kind == "link")
        QVERIFY(QFile::link(victim, file));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(file));
    else
        QVERIFY(
            QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::WriteOther));
    QStringList logged;
    {
        LogCapture capture;
        // The second claim, one second later in the same hour, would be refused had the first been
        // recorded; both succeed because nothing could be recorded.
        QVERIFY(claimChimeHour(file, sevenUtc, seconds(5)));
        QVERIFY(claimChimeHour(file, sevenUtc, seconds(6)));
        logged = capture.lines();
    }
    // Each of the two claims logs one line with this prefix.
    QCOMPARE(logged.filter("[log]hourly chime not shared with other clocks: ").size(), 2);
    // The reason is searched in all lines joined, so it may appear anywhere after the prefix.
    QVERIFY2(logged.join('\n').contains(reason), qPrintable(logged.join('\n')));
    QVERIFY(!QFile::exists(victim));
}

void TestHourClaim::comingFullHour_data() {
    QTest::addColumn<time_t>("now");
    QTest::addColumn<int>("offsetMinutes"); // of the local zone from UTC
    QTest::addColumn<time_t>("hour");
    QTest::newRow("two seconds before seven") << sevenUtc - 2 << 0 << sevenUtc;
    QTest::newRow("at the full hour: the next one") << sevenUtc << 0 << sevenUtc + 3600;
    // 07:29:58 UTC is 12:59:58 at +5:30. Its coming full hour, 13:00 local, is 07:30 UTC, that is
    // sevenUtc + 1800.
    QTest::newRow("a zone half an hour off") << sevenUtc + 1800 - 2 << 330 << sevenUtc + 1800;
}

void TestHourClaim::comingFullHour() {
    QFETCH(time_t, now);
    QFETCH(int, offsetMinutes);
    // Breaking down the shifted instant with gmtime gives the local time of a zone offsetMinutes
    // east of UTC without touching TZ.
    const time_t shifted = now + offsetMinutes * 60;
    struct tm local {};
    QVERIFY(gmtime_r(&shifted, &local));
    // Qualified with :: because the slot of the same name hides the free function inside the
    // class.
    QTEST(::comingFullHour(now, local), "hour");
}

QTEST_GUILESS_MAIN(TestHourClaim)
#include "tst_hourclaim.moc"
