#include "platform/localzone.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// 2026-12-13 12:00:10 UTC, ten seconds into a minute.
constexpr time_t kNoon = 1797163210;

int g_reads = 0;
// Reads the zone settings as the clock does, and counts.
void countedTzset() {
    ++g_reads;
    tzset();
}
} // namespace

class TestLocalZone : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsTz();
    void readsTheSettingsOnlyWhenTheyMayHaveChanged();
};

void TestLocalZone::init() {
    g_reads = 0;
}

void TestLocalZone::cleanup() {
    qunsetenv("TZ");
    tzset();
}

// TZ changed between two readings of the same second is seen at once.
void TestLocalZone::followsTz() {
    QTemporaryDir folder;
    LocalZone zone(folder.path());
    const struct {
        const char* tz;
        int hour;
    } zones[] = {{"UTC0", 12}, {"CST-8", 20}, {"EST5", 7}, {"CET-1", 13}};
    for (const auto& [tz, hour] : zones) {
        qputenv("TZ", tz);
        QCOMPARE(zone.localTime(kNoon).tm_hour, hour);
    }
    // Unset and set again to the same text between two readings: still that zone.
    qunsetenv("TZ");
    qputenv("TZ", "CET-1");
    QCOMPARE(zone.localTime(kNoon).tm_hour, 13);
}

// Each second's reading looks at the zone settings only at the first reading, when TZ
// changes, when the system zone's folder changes and at a new minute.
void TestLocalZone::readsTheSettingsOnlyWhenTheyMayHaveChanged() {
    QTemporaryDir folder;
    qputenv("TZ", "CST-8");
    LocalZone zone(folder.path(), countedTzset);
    QCOMPARE(zone.localTime(kNoon).tm_hour, 20);
    QCOMPARE(g_reads, 1);
    for (int second = 1; second < 10; ++second)
        zone.localTime(kNoon + second);
    QCOMPARE(g_reads, 1);

    qputenv("TZ", "EST5");
    QCOMPARE(zone.localTime(kNoon + 10).tm_hour, 7);
    QCOMPARE(g_reads, 2);

    // Another zone chosen in the desktop's settings replaces the link in the folder.
    QFile link(QDir(folder.path()).filePath(QStringLiteral("localtime")));
    QVERIFY(link.open(QIODevice::WriteOnly));
    link.close();
    QTRY_VERIFY((zone.localTime(kNoon + 11), g_reads == 3));

    zone.localTime(kNoon + 49);
    QCOMPARE(g_reads, 3);
    zone.localTime(kNoon + 50); // 12:01:00
    QCOMPARE(g_reads, 4);
}

QTEST_GUILESS_MAIN(TestLocalZone)
#include "tst_localzone.moc"
