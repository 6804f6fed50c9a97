/*
 * Tests the hour-sound helpers on real temporary folders. hourSoundFilter must list the
 * zero-padded and plain names for an hour, each with .mp3 and .amr. findHourSound must pick one
 * regular file whose whole name matches, case-sensitively, or return a null string. Each choice
 * row creates its listed entries before the lookup.
 */
#include "chime/hoursound.h"
#include "tests/chime/fakeplayer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestHourSound : public QObject {
    Q_OBJECT
private slots:
    void filter_data();
    void filter();
    void choice_data();
    void choice();
    void missingFolder();
};

void TestHourSound::filter_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("expected");
    QTest::newRow("morning hour has a two-digit and a one-digit form")
        << 7 << "07.mp3 07.amr 7.mp3 7.amr";
    // The padded form is printed with a width of two, so from 10 on, at 24 and for a negative hour
    // such as -5, both forms are the same text and appear twice.
    QTest::newRow("from ten on both forms coincide") << 13 << "13.mp3 13.amr 13.mp3 13.amr";
    QTest::newRow("midnight is 24") << 24 << "24.mp3 24.amr 24.mp3 24.amr";
    QTest::newRow("an alarm without a number asks for 0") << 0 << "00.mp3 00.amr 0.mp3 0.amr";
    QTest::newRow("a negative hour keeps its sign") << -5 << "-5.mp3 -5.amr -5.mp3 -5.amr";
}

void TestHourSound::filter() {
    QFETCH(int, hour);
    QFETCH(QString, expected);
    QCOMPARE(hourSoundFilter(hour), expected);
}

void TestHourSound::choice_data() {
    // Names ending in "/" are folders.
    QTest::addColumn<int>("hour");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("expected");
    // Every expected pick is the first matching name in plain code-unit order, not the filter's
    // order. For 7 that order is 07.amr < 07.mp3 < 7.amr < 7.mp3, so 07.amr wins when all four
    // exist.
    QTest::newRow("two-digit name before one-digit")
        << 7 << QStringList{"7.mp3", "07.mp3"} << "07.mp3";
    QTest::newRow("amr before mp3") << 7 << QStringList{"07.mp3", "07.amr"} << "07.amr";
    QTest::newRow("all four present")
        << 7 << QStringList{"7.mp3", "7.amr", "07.mp3", "07.amr"} << "07.amr";
    QTest::newRow("one-digit names alone") << 7 << QStringList{"7.mp3", "7.amr"} << "7.amr";
    QTest::newRow("midnight finds 24")
        << 24 << QStringList{"24.mp3", "00.mp3", "12.mp3"} << "24.mp3";
    QTest::newRow("afternoon hour is not taken for its last digit")
        << 13 << QStringList{"3.mp3", "03.mp3", "13.mp3"} << "13.mp3";
    QTest::newRow("a folder named like the sound is skipped")
        << 7 << QStringList{"07.mp3/", "7.mp3"} << "7.mp3";
    QTest::newRow("a folder alone is no sound") << 7 << QStringList{"07.mp3/"} << QString();
    QTest::newRow("names match case-sensitively")
        << 7 << QStringList{"07.MP3", "7.Mp3"} << QString();
    QTest::newRow("names match whole")
        << 7 << QStringList{"07.mp3.bak", "x07.mp3", "17.mp3"} << QString();
    QTest::newRow("empty folder") << 7 << QStringList{} << QString();
    // Plain code-unit order puts "." (0x2e) before "0" (0x30); a collating order would not.
    QTest::newRow("hour 0 sorts in code-unit order")
        << 0 << QStringList{"00.amr", "0.mp3"} << "0.mp3";
}

void TestHourSound::choice() {
    QFETCH(int, hour);
    QFETCH(QStringList, entries);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& entry : entries) {
        // A trailing slash makes a folder through mkpath; any other entry becomes an empty file,
        // which is enough for these rows.
        if (entry.endsWith(QLatin1Char('/')))
            QVERIFY(QDir(dir.path()).mkpath(entry));
        else
            QVERIFY(touchFile(dir.filePath(entry)));
    }
    const QString found = findHourSound(dir.path(), hour);
    QCOMPARE(found, expected);
    // QCOMPARE treats a null and an empty QString as equal, so this second check is what demands a
    // null result when nothing is found.
    QCOMPARE(found.isNull(), expected.isNull());
}

void TestHourSound::missingFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(touchFile(dir.filePath("07.mp3")));
    // The sound file lies in the parent, not in the absent sound folder; the lookup must not fall
    // back to it and returns null.
    QVERIFY(findHourSound(dir.filePath("sound"), 7).isNull());
}

QTEST_GUILESS_MAIN(TestHourSound)
#include "tst_hoursound.moc"
