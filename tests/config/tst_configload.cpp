/*
 * Checks how the clock loads, corrects and saves its settings file. Before each test, init builds
 * a fresh TestClock with a fixed time and writes both test skins; cleanup drops it. A test writes
 * clock.conf with encodeConfigRecord and then either makes a bare clock and calls loadConfig, or
 * makes a clock whose options name the settings file and is expected to have loaded it already.
 * Results are compared through describeHeldSettings and describeSettings, LogCapture lines, the
 * clock's window, and the bytes read back from the saved file.
 */
#include "configtestkit.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>
#include <climits>
#include <memory>

namespace {
const QString kConf = QStringLiteral("clock.conf");

// What a clock holds right after construction, before any file is read.
ConfigRecord constructed() {
    // Fields not set here keep ConfigRecord's own defaults.
    ConfigRecord r;
    r.chime = 1;
    r.sticky = 1;
    r.autoHide = 1;
    r.volume = 8;
    return r;
}

// The settings after a failed or missing load: the flower skin at size 2, with the constructor's
// values otherwise.
ConfigRecord firstStart() {
    ConfigRecord r = constructed();
    r.skin = "skin/flower";
    r.size = 2;
    // A new user's clock stays in view and moves where it is dragged.
    r.autoHide = 0;
    r.sticky = 0;
    return r;
}

// The 96 filler bytes let lengths run past the 304-byte record. E.g. 400 gives the whole record
// plus 96 bytes of 0x5a, and 127 cuts the skin text one byte short of its field.
QByteArray distinctiveFile(int length) {
    return (encodeConfigRecord(distinctiveRecord()) + QByteArray(96, '\x5a')).left(length);
}

QSize halved(QSize size) {
    // At size 2 the window is expected at half the image, e.g. the 72x72 flower face shown at
    // 36x36.
    return size / 2;
}
} // namespace

class TestConfigLoad : public QObject {
    Q_OBJECT

private:
    // Recreated for every test function and data row by init.
    std::unique_ptr<TestClock> m_fixture;

    // A bare clock reads no file until loadConfig is called.
    MyClock* newClock() { return &m_fixture->make(ClockOptions::bare()); }
    MyClock* startedClock(const QString& path = kConf) {
        ClockOptions options;
        options.settingsFile = path;
        return &m_fixture->make(options);
    }
    // A missing file decodes from empty bytes, which gives no skin.
    ConfigRecord savedRecord(const QString& path = kConf) {
        return decodeConfigRecord(readFile(path));
    }

private slots:
    void init() {
        m_fixture = std::make_unique<TestClock>();
        QVERIFY(m_fixture->isValid());
        // Saves stamp savedTime with this value, so tests can predict the saved bytes.
        m_fixture->now = 1700000000;
        writeTestSkins();
    }
    void cleanup() { m_fixture.reset(); }

    void loadTakesWhatTheFileHolds_data();
    void loadTakesWhatTheFileHolds();
    void volumeBelowOneStaysEight_data();
    void volumeBelowOneStaysEight();
    void positionOffEveryScreenComesBack_data();
    void positionOffEveryScreenComesBack();
    void hideEdgeOtherThanOneHidesRight_data();
    void hideEdgeOtherThanOneHidesRight();
    void unusableSkinStartsWithFirstStartSkin_data();
    void unusableSkinStartsWithFirstStartSkin();

    void saveWritesBackWhatWasLoaded_data();
    void saveWritesBackWhatWasLoaded();
    void savedTimeIsTheMomentOfSaving();
    void changesAreSavedWithoutAQuit_data();
    void changesAreSavedWithoutAQuit();
    void restoreHandsSavedTimeToTheSetter_data();
    void restoreHandsSavedTimeToTheSetter();
    void savesOnlyTheNamedFile_data();
    void savesOnlyTheNamedFile();
    void firstStartSavesHomeAtZero();
    void rejectedFileSavesAWorkingSkin();
    void longPathsAreStoredWholeOrNotAtAll_data();
    void longPathsAreStoredWholeOrNotAtAll();
    void failedSaveLogsAndKeepsOldFile_data();
    void failedSaveLogsAndKeepsOldFile();
};

void TestConfigLoad::loadTakesWhatTheFileHolds_data() {
    QTest::addColumn<int>("length"); // -1: no file
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("hasSkin");
    QTest::addColumn<ConfigRecord>("settings");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("windowSize");

    const QString loading = QStringLiteral("[log]load config clock.conf");
    const QStringList invalid = {loading, QStringLiteral("[log]invalid config file clock.conf")};
    const QStringList loaded = {loading, QStringLiteral("[log]load skin skin/probe")};

    // Only the skin text is whole, so every other value keeps the constructor's setting.
    ConfigRecord skinOnly = constructed();
    skinOnly.skin = "skin/probe";
    // Both texts are whole but every number is missing. The volume still reads 8 because a stored
    // volume below 1 keeps the constructor's 8.
    ConfigRecord texts;
    texts.skin = "skin/probe";
    texts.soundDir = "/srv/chimes";
    texts.volume = 8;

    // With no file the clock starts as at a first start and is shown at (170, 70).
    QTest::newRow("no file") << -1 << QStringList{loading} << true << firstStart()
                             << QPoint(170, 70) << halved(kFlowerFace);
    // Without a whole skin text the file is told about and the clock starts as the first time.
    QTest::newRow("empty file: first start")
        << 0 << invalid << true << firstStart() << QPoint(170, 70) << halved(kFlowerFace);
    QTest::newRow("one byte: first start")
        << 1 << invalid << true << firstStart() << QPoint(170, 70) << halved(kFlowerFace);
    // 127 bytes leave the skin text without its last byte, so the whole file is rejected.
    QTest::newRow("127 bytes: skin not whole, first start")
        << 127 << invalid << true << firstStart() << QPoint(170, 70) << halved(kFlowerFace);
    // The skin is whole, but the missing numbers read as 0, so the home position is (0, 0) and the
    // face is shown at its natural size.
    QTest::newRow("128 bytes: skin only, natural size")
        << 128 << loaded << true << skinOnly << QPoint(0, 0) << kProbeFace;
    QTest::newRow("255 bytes: sound folder not whole")
        << 255 << loaded << true << skinOnly << QPoint(0, 0) << kProbeFace;
    QTest::newRow("256 bytes: values missing read as 0")
        << 256 << loaded << true << texts << QPoint(0, 0) << kProbeFace;
    // The record's last number is the volume; its top byte is missing here, but 5 fits in the low
    // bytes, so every value matches the full record.
    QTest::newRow("303 bytes: volume's low bytes suffice")
        << 303 << loaded << true << distinctiveRecord() << QPoint(123, 45)
        << halved(kProbeCalendar);
    QTest::newRow("304 bytes: every value") << 304 << loaded << true << distinctiveRecord()
                                            << QPoint(123, 45) << halved(kProbeCalendar);
    QTest::newRow("400 bytes: the tail is ignored") << 400 << loaded << true << distinctiveRecord()
                                                    << QPoint(123, 45) << halved(kProbeCalendar);
}

void TestConfigLoad::loadTakesWhatTheFileHolds() {
    QFETCH(int, length);
    QFETCH(QStringList, log);
    QFETCH(bool, hasSkin);
    QFETCH(ConfigRecord, settings);
    QFETCH(QPoint, position);
    QFETCH(QSize, windowSize);

    if (length >= 0)
        writeFile(kConf, distinctiveFile(length));
    auto clock = newClock();
    // Moving the window first means a load that set no position would leave it at (7, 9), which no
    // row expects.
    clock->move(7, 9);
    LogCapture capture;
    clock->loadConfig(kConf);

    QCOMPARE(capture.lines(), log);
    QCOMPARE(MyClockProbe::hasFace(*clock), hasSkin);
    QCOMPARE(describeHeldSettings(*clock), describeSettings(settings));
    QCOMPARE(clock->pos(), position);
    // The window size is only checked when a face was loaded.
    if (hasSkin)
        QCOMPARE(clock->size(), windowSize);
}

void TestConfigLoad::volumeBelowOneStaysEight_data() {
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<int>("volume");
    // A stored volume of 0 or below keeps the constructor's 8; any value from 1 up is taken as
    // stored.
    QTest::newRow("zero") << 0 << 8;
    QTest::newRow("negative") << -3 << 8;
    QTest::newRow("lowest volume kept") << 1 << 1;
    QTest::newRow("loud volume kept") << 2147483647 << 2147483647;
}

void TestConfigLoad::volumeBelowOneStaysEight() {
    QFETCH(qint32, stored);
    QFETCH(int, volume);
    ConfigRecord record = distinctiveRecord();
    record.volume = stored;
    writeFile(kConf, encodeConfigRecord(record));
    QCOMPARE(MyClockProbe::settings(*startedClock()).volume, volume);
}

void TestConfigLoad::positionOffEveryScreenComesBack_data() {
    QTest::addColumn<QPoint>("stored");
    // Positions at and past the 16-bit range, the int limits, and one near the right edge that
    // leaves only part of the window on screen.
    QTest::newRow("16-bit corners") << QPoint(32767, -32768);
    QTest::newRow("one past the corners") << QPoint(32768, -32769);
    QTest::newRow("int limits") << QPoint(INT_MIN, INT_MAX);
    QTest::newRow("a sliver at the right edge") << QPoint(1020, 100);
}

void TestConfigLoad::positionOffEveryScreenComesBack() {
    QFETCH(QPoint, stored);
    ConfigRecord record = distinctiveRecord();
    record.homeX = stored.x();
    record.homeY = stored.y();
    writeFile(kConf, encodeConfigRecord(record));
    auto clock = startedClock();
    // Wholly on the screen's available area, and saved where it now is.
    QVERIFY2(clock->screen()->availableGeometry().contains(clock->geometry()),
             qPrintable(QStringLiteral("%1,%2").arg(clock->x()).arg(clock->y())));
    clock->saveConfig();
    // The corrected position is what gets saved, so the next start does not need correcting again.
    QCOMPARE(QPoint(savedRecord().homeX, savedRecord().homeY), clock->pos());
}

void TestConfigLoad::hideEdgeOtherThanOneHidesRight_data() {
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<bool>("top");
    // Only 1 hides at the top; every other stored value slides to the right.
    QTest::newRow("0 is the right edge") << 0 << false;
    QTest::newRow("1 is the top edge") << 1 << true;
    QTest::newRow("2 acts as the right edge") << 2 << false;
    QTest::newRow("negative acts as the right edge") << -1 << false;
}

void TestConfigLoad::hideEdgeOtherThanOneHidesRight() {
    QFETCH(qint32, stored);
    QFETCH(bool, top);
    ConfigRecord record = distinctiveRecord();
    record.hideEdge = stored;
    record.calMode = 0;
    writeFile(kConf, encodeConfigRecord(record));
    auto clock = startedClock();
    clock->saveConfig();
    // The edge is written back exactly as read, even when it is 2 or negative.
    QCOMPARE(savedRecord().hideEdge, stored);

    clock->slotHide();
    QVERIFY(MyClockProbe::hidden(*clock));
    // Ends the hiding slide at once, so pos() is where the slide stops.
    MyClockProbe::finishSlide(*clock);
    const QPoint home(123, 45);
    const QPoint target = clock->pos();
    clock->saveConfig();
    // Hiding moves the window but not the home position, which is still saved as (123, 45).
    QCOMPARE(QPoint(savedRecord().homeX, savedRecord().homeY), home);
    if (top) {
        // At the top the window keeps its x and moves above the screen; on the right it keeps its
        // y and moves to the right of home.
        QCOMPARE(target.x(), home.x());
        QVERIFY2(target.y() < 0, qPrintable(QString::number(target.y())));
    } else {
        QCOMPARE(target.y(), home.y());
        QVERIFY2(target.x() > home.x(), qPrintable(QString::number(target.x())));
    }
}

void TestConfigLoad::unusableSkinStartsWithFirstStartSkin_data() {
    QTest::addColumn<QByteArray>("skin");
    QTest::addColumn<qint32>("size");
    // Each row is expected to leave no usable face: a missing folder, bytes that name no file, the
    // crumb skin's 8x8 face at size 9, or an empty name.
    QTest::newRow("skin folder removed") << QByteArray("skin/gone") << 2;
    QTest::newRow("bytes that name no file") << QByteArray("\xff\x01\x7f") << 1;
    QTest::newRow("face shrunk to nothing") << QByteArray("skin/crumb") << 9;
    QTest::newRow("no skin named") << QByteArray() << 1;
}

void TestConfigLoad::unusableSkinStartsWithFirstStartSkin() {
    QFETCH(QByteArray, skin);
    QFETCH(qint32, size);
    // The crumb skin is smaller than the others, for the row that shrinks it away.
    writeTestSkin(QStringLiteral("skin/crumb"), QSize(8, 8), QSize(9, 9));
    ConfigRecord record = distinctiveRecord();
    record.skin = skin;
    record.size = size;
    writeFile(kConf, encodeConfigRecord(record));

    LogCapture capture;
    auto clock = startedClock();
    // The fallback is logged as the last line of the start.
    QCOMPARE(
        capture.lines().last(),
        QStringLiteral("[log]no usable skin %1, using skin/flower").arg(QString::fromUtf8(skin)));
    // Only the skin and the size are replaced; every other stored value is kept.
    ConfigRecord expected = distinctiveRecord();
    expected.skin = "skin/flower";
    expected.size = 2;
    QCOMPARE(describeHeldSettings(*clock), describeSettings(expected));
    QVERIFY(MyClockProbe::hasFace(*clock));
}

void TestConfigLoad::saveWritesBackWhatWasLoaded_data() {
    QTest::addColumn<ConfigRecord>("stored");
    QTest::addColumn<ConfigRecord>("saved");

    QTest::newRow("every value off its default") << distinctiveRecord() << distinctiveRecord();
    ConfigRecord defaults = firstStart();
    // A non-null sound folder, because firstStart leaves it null and describeSettings would fill
    // in the working folder.
    defaults.soundDir = "/usr/share/sounds";
    QTest::newRow("values as at first start") << defaults << defaults;
    ConfigRecord odd = distinctiveRecord();
    odd.skin = "skin/flower";
    odd.size = -2;
    odd.homeX = -40;
    odd.homeY = 234; // still on the screen, partly past its left edge
    odd.hideEdge = 2;
    odd.volume = 100;
    odd.calMode = 0;
    // A sound folder named with multi-byte UTF-8 characters, which must be saved byte for byte.
    odd.soundDir = "/home/\xe7\x94\xa8\xe6\x88\xb7/sound";
    QTest::newRow("negative position, double size, UTF-8 folder") << odd << odd;
    ConfigRecord loose = distinctiveRecord();
    loose.chime = 7;
    loose.plainMask = -1;
    ConfigRecord strict = distinctiveRecord();
    strict.chime = 1;
    strict.plainMask = 1;
    // Switch values other than 1 act as on and are saved as 1.
    QTest::newRow("switches other than 1 saved as 1") << loose << strict;
}

void TestConfigLoad::saveWritesBackWhatWasLoaded() {
    QFETCH(ConfigRecord, stored);
    QFETCH(ConfigRecord, saved);
    writeFile(kConf, encodeConfigRecord(stored));
    auto clock = startedClock();
    // A time unlike the stored savedTime shows that the save stamps the moment of saving.
    m_fixture->now = 1750000000;
    clock->saveConfig();

    saved.savedTime = 1750000000;
    // The saved file must match the encoded record byte for byte, not just field by field.
    QCOMPARE(readFile(kConf), encodeConfigRecord(saved));
    // A second start reads back what the first one saved.
    auto nextStart = startedClock();
    QCOMPARE(describeHeldSettings(*nextStart), describeSettings(saved));
}

void TestConfigLoad::savedTimeIsTheMomentOfSaving() {
    writeFile(kConf, encodeConfigRecord(distinctiveRecord()));
    auto clock = startedClock();
    m_fixture->now = 1700000123;
    clock->slotSaveConfig();
    QCOMPARE(savedRecord().savedTime, 1700000123);
    // Saving stamps only the file; the held savedTime stays as loaded.
    QCOMPARE(MyClockProbe::settings(*clock).savedTime, distinctiveRecord().savedTime);
}

void TestConfigLoad::changesAreSavedWithoutAQuit_data() {
    QTest::addColumn<int>("toggles");
    QTest::addColumn<bool>("written");
    QTest::newRow("a change") << 1 << true;
    QTest::newRow("a change undone at once") << 2 << false;
    QTest::newRow("three changes together") << 3 << true;
}

// A session may end without a quit: a changed setting reaches the file about a second later,
// once for changes made together; a start alone, or a change undone, writes nothing.
void TestConfigLoad::changesAreSavedWithoutAQuit() {
    QFETCH(int, toggles);
    QFETCH(bool, written);
    writeFile(kConf, encodeConfigRecord(distinctiveRecord()));
    const QByteArray before = readFile(kConf);
    MyClock* clock = startedClock();
    // Waiting longer than the save delay shows that a start alone writes nothing.
    QTest::qWait(1500);
    QCOMPARE(readFile(kConf), before);
    const bool sticky = MyClockProbe::settings(*clock).sticky != 0;
    m_fixture->now = 1700000789;
    // An even number of toggles leaves sticky as it was, which must write nothing.
    for (int i = 0; i < toggles; ++i)
        clock->slotChangeStick();
    if (written) {
        // Polls the file for up to 3 seconds until the changed value appears.
        QTRY_COMPARE_WITH_TIMEOUT(savedRecord().sticky != 0, !sticky, 3000);
        QCOMPARE(savedRecord().savedTime, 1700000789);
    } else {
        QTest::qWait(1500);
        QCOMPARE(readFile(kConf), before);
    }
}

void TestConfigLoad::restoreHandsSavedTimeToTheSetter_data() {
    QTest::addColumn<int>("setResult");
    QTest::newRow("clock set") << 0;
    QTest::newRow("setting refused") << -1;
}

void TestConfigLoad::restoreHandsSavedTimeToTheSetter() {
    QFETCH(int, setResult);
    // The fixture's time setter reports this result. The clock must ask for the stored time either
    // way and must leave its settings alone.
    m_fixture->setResult = setResult;
    writeFile(kConf, encodeConfigRecord(distinctiveRecord()));
    auto clock = startedClock();
    const QString before = describeHeldSettings(*clock);
    clock->slotRestoreTime();
    QCOMPARE(m_fixture->timesSet, QList<time_t>{1600000000});
    QCOMPARE(describeHeldSettings(*clock), before);

    // The next start restores the moment of this quit, also after 2038.
    m_fixture->now = 2240000000; // 2040-12-25
    clock->saveConfig();
    // A fresh start loads the file just saved and asks the setter for the save moment, a time past
    // the signed 32-bit seconds range.
    startedClock()->slotRestoreTime();
    QCOMPARE(m_fixture->timesSet.last(), time_t(2240000000));
}

void TestConfigLoad::savesOnlyTheNamedFile_data() {
    QTest::addColumn<QString>("path"); // "@" stands for the working directory
    QTest::addColumn<QStringList>("files");
    // Another settings file, or an unrelated "clock.conf" of the working folder, is never
    // overwritten.
    QTest::newRow("dot path") << "./conf/settings.conf" << QStringList{"conf/settings.conf"};
    QTest::newRow("absolute path") << "@/conf/settings.conf" << QStringList{"conf/settings.conf"};
    QTest::newRow("dot path to the working copy itself")
        << "./clock.conf" << QStringList{"clock.conf"};
    QTest::newRow("relative path") << "conf/clock.conf" << QStringList{"conf/clock.conf"};
    QTest::newRow("bare name") << "settings.conf" << QStringList{"settings.conf"};
}

void TestConfigLoad::savesOnlyTheNamedFile() {
    QFETCH(QString, path);
    QFETCH(QStringList, files);
    QVERIFY(QDir().mkdir("conf"));
    // The "@" placeholder becomes the absolute working folder.
    path.replace(QLatin1Char('@'), QDir::currentPath());
    auto clock = startedClock(path);
    clock->saveConfig();

    ConfigRecord expected = firstStart();
    expected.soundDir = QDir::current().absoluteFilePath("sound").toUtf8();
    // The saved time is stored as a 32-bit value, so the expectation narrows now the same way.
    expected.savedTime = qint32(m_fixture->now);
    QStringList written;
    // Every file under the working folder except the skins must be the named settings file and
    // hold exactly the expected record; the sorted list proves that nothing else was written.
    QDirIterator it(QDir::currentPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir::current().relativeFilePath(it.next());
        if (file.startsWith("skin/"))
            continue;
        written.append(file);
        QCOMPARE(readFile(file), encodeConfigRecord(expected));
    }
    written.sort();
    QCOMPARE(written, files);
}

void TestConfigLoad::firstStartSavesHomeAtZero() {
    auto clock = startedClock();
    // A first start shows the window at (170, 70) but stores its home as (0, 0).
    QCOMPARE(clock->pos(), QPoint(170, 70));
    clock->saveConfig();
    const ConfigRecord saved = savedRecord();
    QCOMPARE(QPoint(saved.homeX, saved.homeY), QPoint(0, 0));
    QCOMPARE(saved.skin, QByteArray("skin/flower"));
    QCOMPARE(saved.size, 2);
}

void TestConfigLoad::rejectedFileSavesAWorkingSkin() {
    // 100 bytes are shorter than a whole skin text, so the file is rejected.
    writeFile(kConf, QByteArray(100, '\x13'));
    auto clock = startedClock();
    QVERIFY(MyClockProbe::hasFace(*clock));
    clock->saveConfig();

    // The saved file is a whole record again, and the next start loads it with the flower skin at
    // size 2.
    QCOMPARE(readFile(kConf).size(), 304);
    QCOMPARE(savedRecord().skin, QByteArray("skin/flower"));
    QCOMPARE(savedRecord().size, 2);
    auto nextStart = startedClock();
    QVERIFY(MyClockProbe::hasFace(*nextStart));
    QCOMPARE(nextStart->size(), halved(kFlowerFace));
}

void TestConfigLoad::longPathsAreStoredWholeOrNotAtAll_data() {
    QTest::addColumn<bool>("deep");        // run in a working folder with a long path
    QTest::addColumn<QString>("skin");     // null: as loaded; "@": the working folder
    QTest::addColumn<QString>("soundDir"); // null: as loaded
    QTest::addColumn<QByteArray>("storedSkin");
    QTest::addColumn<QByteArray>("storedSoundDir");
    QTest::addColumn<QStringList>("log");

    // "/" plus 63 two-byte characters is 127 bytes, which fits a 128-byte field with its
    // terminator; one more byte leaves no room.
    const QString e63 = QString(63, QChar(0xE9));
    QTest::newRow("deep working folder stores sound relative")
        << true << QString() << QString() << QByteArray("skin/flower") << QByteArray("sound")
        << QStringList{"[log]sound folder too long to save, saving \"sound\""};
    QTest::newRow("127 bytes of two-byte characters kept whole")
        << false << QString() << QString("/" + e63) << QByteArray("skin/flower")
        << QString("/" + e63).toUtf8() << QStringList();
    QTest::newRow("128 bytes elsewhere stored empty, never cut")
        << false << QString() << QString("/" + e63 + "x") << QByteArray("skin/flower")
        << QByteArray() << QStringList{"[log]sound folder too long to save, saving \"\""};
    // An absolute skin path inside the working folder is saved relative to it: "skin/" plus 110
    // bytes is 115, which fits.
    QTest::newRow("long absolute skin in the working folder stored relative")
        << false << QString("@/skin/" + QString(110, 'k')) << QString("/srv/chimes")
        << QByteArray("skin/" + QByteArray(110, 'k')) << QByteArray("/srv/chimes")
        << QStringList{"[log]skin path too long to save, saving skin/" + QString(110, 'k')};
    QTest::newRow("skin too long anyhow stored as the first-start skin")
        << false << QString("skin/" + QString(60, QChar(0x949F))) << QString("/srv/chimes")
        << QByteArray("skin/flower") << QByteArray("/srv/chimes")
        << QStringList{"[log]skin path too long to save, saving skin/flower"};
}

void TestConfigLoad::longPathsAreStoredWholeOrNotAtAll() {
    QFETCH(bool, deep);
    QFETCH(QString, skin);
    QFETCH(QString, soundDir);
    QFETCH(QByteArray, storedSkin);
    QFETCH(QByteArray, storedSoundDir);
    QFETCH(QStringList, log);

    if (deep) {
        // 120 extra characters make the absolute "sound" path at least 128 bytes, as the check
        // below confirms.
        const QString folder = QStringLiteral("deep/") + QString(120, 'w');
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir::setCurrent(folder));
        writeTestSkins();
        QVERIFY(QDir::current().absoluteFilePath("sound").toUtf8().size() >= 128);
    }
    auto clock = startedClock();
    // Changes to the held settings are made after the start, so they reach the file only through
    // saveConfig.
    skin.replace(QLatin1Char('@'), QDir::currentPath());
    if (!skin.isNull())
        MyClockProbe::changeSettings(*clock,
                                     [&](ConfigRecord& held) { held.skin = skin.toUtf8(); });
    if (!soundDir.isNull())
        MyClockProbe::changeSettings(
            *clock, [&](ConfigRecord& held) { held.soundDir = soundDir.toUtf8(); });

    LogCapture capture;
    clock->saveConfig();
    QCOMPARE(capture.lines(), log);
    const QByteArray bytes = readFile(kConf);
    QCOMPARE(bytes.size(), 304);
    // Each stored text is checked together with the NUL that ends it; the sound folder field
    // starts at byte 128.
    QCOMPARE(bytes.left(storedSkin.size() + 1), storedSkin + '\0');
    QCOMPARE(bytes.mid(128, storedSoundDir.size() + 1), storedSoundDir + '\0');
}

void TestConfigLoad::failedSaveLogsAndKeepsOldFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("diskFull");
    // One path's folder does not exist; the other is the loaded file under a 100-byte limit, below
    // the 304 bytes a save writes.
    QTest::newRow("folder missing") << "missing/settings.conf" << false;
    QTest::newRow("disk full midway") << "clock.conf" << true;
}

void TestConfigLoad::failedSaveLogsAndKeepsOldFile() {
    QFETCH(QString, path);
    QFETCH(bool, diskFull);
    const QByteArray old = encodeConfigRecord(distinctiveRecord());
    writeFile(kConf, old);
    auto clock = startedClock(path);
    m_fixture->now = 1800000000;

    LogCapture capture;
    {
        // The limit lives only for the save, so the old file is read back without it.
        std::unique_ptr<FileSizeLimit> limit;
        if (diskFull)
            limit = std::make_unique<FileSizeLimit>(100);
        clock->saveConfig();
    }
    const QStringList lines = capture.lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("[log]cannot save config " + path + ": "), qPrintable(lines[0]));
    // The original file must survive unchanged, and a save into a missing folder must not create
    // the file.
    QCOMPARE(readFile(kConf), old);
    QVERIFY(!QFileInfo::exists(path) || path == kConf);
}

QTEST_MAIN(TestConfigLoad)
#include "tst_configload.moc"
