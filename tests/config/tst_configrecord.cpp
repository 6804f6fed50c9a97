/*
 * Checks the 304-byte settings record. encodeConfigRecord lays out two 128-byte NUL-terminated
 * texts followed by twelve little-endian 32-bit numbers, and decodeConfigRecord reads them back,
 * treating a short input as zero-padded. fitConfigText picks the first path that fits a text field
 * whole. writeWholeFile replaces a file so that a failure or a kill midway leaves the old content.
 * kIntFields lists the numeric members in stored order, so field i is the number at offset 256 +
 * 4*i. The write tests run in temporary folders and cap the file size to force the write to fail.
 */
#include "app/configrecord.h"
#include "configtestkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using IntField = qint32 ConfigRecord::*;
// Pointers to the twelve numeric members in stored order. The tests index this array by field
// number, so its order must match the names and offsets in encodePutsEachNumberAtItsOffset_data.
const IntField kIntFields[] = {
    &ConfigRecord::size,      &ConfigRecord::chime,     &ConfigRecord::calMode,
    &ConfigRecord::sticky,    &ConfigRecord::homeX,     &ConfigRecord::homeY,
    &ConfigRecord::monthPage, &ConfigRecord::autoHide,  &ConfigRecord::hideEdge,
    &ConfigRecord::savedTime, &ConfigRecord::plainMask, &ConfigRecord::volume,
};

QByteArray littleEndian(quint32 value) {
    // Low byte first: 0xEDCBA987 gives the bytes 87 A9 CB ED, the order the record stores its
    // numbers in.
    const char bytes[] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    return QByteArray(bytes, 4);
}

QByteArray fileContent(const QString& path) {
    QFile file(path);
    // No record encodes this marker, so a missing file fails the comparison instead of matching
    // empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when every byte went out; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

ConfigRecord everyValueSet() {
    ConfigRecord r;
    r.skin = "skin/diner";
    r.soundDir = "/home/user/sound";
    // Counting up from 0x0A0B0C01 gives each field a different value with four non-zero bytes, so
    // a number read from the wrong offset shows.
    qint32 value = 0x0A0B0C01;
    for (IntField field : kIntFields)
        r.*field = value++;
    return r;
}

// Values whose high byte differs from the rest, so that a cut after three bytes shows.
ConfigRecord cutShowingRecord() {
    ConfigRecord r = everyValueSet();
    // Cut after three bytes, 0x01000002 reads as 2 and the volume 0x7F000005 reads as 5, as the
    // cut rows in decodeTakesZerosForTheMissingTail_data expect.
    r.size = 0x01000002;
    r.volume = 0x7F000005;
    return r;
}
} // namespace

class TestConfigRecord : public QObject {
    Q_OBJECT

private slots:
    void encodePutsEachNumberAtItsOffset_data();
    void encodePutsEachNumberAtItsOffset();
    void encodeTerminatesEachText();
    void decodeReadsWhatEncodeWrote_data();
    void decodeReadsWhatEncodeWrote();
    void decodeTakesZerosForTheMissingTail_data();
    void decodeTakesZerosForTheMissingTail();
    void textWithoutNulEndsAtItsField();
    void encodeNeverWritesAnUnterminatedText_data();
    void encodeNeverWritesAnUnterminatedText();
    void fitTakesTheFirstCandidateThatFitsWhole_data();
    void fitTakesTheFirstCandidateThatFitsWhole();

    void writeReplacesTheContent();
    void writeThroughLinkKeepsTheLink();
    void writeIntoMissingFolderFailsWithReason();
    void writeOnFullDiskKeepsOldFile();
    void writeKilledMidwayKeepsOldFile();
};

void TestConfigRecord::encodePutsEachNumberAtItsOffset_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("offset");
    const char* names[] = {"size",      "chime",    "calMode",  "sticky",    "homeX",     "homeY",
                           "monthPage", "autoHide", "hideEdge", "savedTime", "plainMask", "volume"};
    // Field i sits after the two 128-byte texts at 256 + 4*i: size at 256, volume at 300.
    for (int i = 0; i < 12; ++i)
        QTest::newRow(names[i]) << i << 256 + 4 * i;
}

void TestConfigRecord::encodePutsEachNumberAtItsOffset() {
    QFETCH(int, field);
    QFETCH(int, offset);
    ConfigRecord record;
    record.*kIntFields[field] = -0x12345679; // 0xEDCBA987: four different bytes, sign set
    const QByteArray bytes = encodeConfigRecord(record);
    // 304 = 2 * 128 text bytes + 12 * 4 number bytes.
    QCOMPARE(bytes.size(), 304);
    QCOMPARE(bytes.mid(offset, 4), littleEndian(0xEDCBA987u));
    // The test expects a default record to hold empty texts and zero numbers, so only the four set
    // bytes are non-zero: 304 - 4 = 300 NULs.
    QCOMPARE(bytes.count('\0'), 300);
}

void TestConfigRecord::encodeTerminatesEachText() {
    ConfigRecord record;
    record.skin = "skin/modern";
    record.soundDir = "/opt/clock/sound";
    const QByteArray bytes = encodeConfigRecord(record);
    QCOMPARE(bytes.left(12), QByteArray("skin/modern\0", 12));
    // The sound folder field starts at 128 whatever the skin's length; 16 characters plus the NUL
    // make 17 bytes.
    QCOMPARE(bytes.mid(128, 17), QByteArray("/opt/clock/sound\0", 17));
}

void TestConfigRecord::decodeReadsWhatEncodeWrote_data() {
    QTest::addColumn<ConfigRecord>("record");
    QTest::newRow("all zero") << ConfigRecord();
    QTest::newRow("every value set") << everyValueSet();

    ConfigRecord extremes;
    // 63 two-byte characters plus 'x' give 127 bytes, the longest text that still leaves room for
    // the NUL.
    extremes.skin = QString(63, QChar(0xE9)).toUtf8() + "x"; // 127 bytes, two-byte characters
    extremes.soundDir = QByteArray(127, 'd');
    for (IntField field : kIntFields)
        extremes.*field = INT_MIN;
    extremes.homeY = INT_MAX;
    extremes.volume = -1;
    QTest::newRow("longest texts and extreme numbers") << extremes;

    ConfigRecord rawBytes;
    // Invalid UTF-8 must come back byte for byte: the record holds bytes, not decoded text.
    rawBytes.skin = "\xff\xfe not UTF-8";
    rawBytes.soundDir = "\x01\x02";
    QTest::newRow("bytes kept as they are") << rawBytes;
}

void TestConfigRecord::decodeReadsWhatEncodeWrote() {
    QFETCH(ConfigRecord, record);
    QVERIFY(decodeConfigRecord(encodeConfigRecord(record)) == record);
}

void TestConfigRecord::decodeTakesZerosForTheMissingTail_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<ConfigRecord>("expected");

    const ConfigRecord full = cutShowingRecord();

    QTest::newRow("empty") << 0 << ConfigRecord();
    ConfigRecord skinCut;
    skinCut.skin = "skin/di";
    QTest::newRow("cut inside the skin") << 7 << skinCut;
    ConfigRecord skinOnly;
    skinOnly.skin = full.skin;
    QTest::newRow("skin only") << 128 << skinOnly;
    // 255 bytes end one short of the sound field, but the NUL of /home/user/sound is at byte 144,
    // so the text is whole.
    QTest::newRow("one byte short of the sound folder's end") << 255 << [&] {
        ConfigRecord r = skinOnly;
        r.soundDir = full.soundDir; // its NUL comes long before byte 255
        return r;
    }();
    ConfigRecord texts = skinOnly;
    texts.soundDir = full.soundDir;
    QTest::newRow("both texts") << 256 << texts;
    // Bytes 256 to 258 are 02 00 00 of 0x01000002; the missing high byte reads as zero, giving 2.
    QTest::newRow("three bytes of the size") << 259 << [&] {
        ConfigRecord r = texts;
        r.size = 2;
        return r;
    }();
    // 303 bytes lack only the volume's top byte 0x7F, so 0x7F000005 becomes 5.
    QTest::newRow("three bytes of the volume") << 303 << [&] {
        ConfigRecord r = full;
        r.volume = 5;
        return r;
    }();
    QTest::newRow("whole record") << 304 << full;
    QTest::newRow("bytes past the record") << 400 << full;
}

void TestConfigRecord::decodeTakesZerosForTheMissingTail() {
    QFETCH(int, length);
    QFETCH(ConfigRecord, expected);
    // The 96 bytes of 0x5a past the record let the 400-byte row show that bytes beyond 304 are
    // ignored.
    const QByteArray bytes = encodeConfigRecord(cutShowingRecord()) + QByteArray(96, '\x5a');
    QVERIFY(decodeConfigRecord(bytes.left(length)) == expected);
}

void TestConfigRecord::textWithoutNulEndsAtItsField() {
    QByteArray bytes = encodeConfigRecord(everyValueSet());
    // The skin field now has no NUL at all, while the sound folder field keeps its own.
    bytes.replace(0, 128, QByteArray(128, 's'));
    QByteArray soundOnly = bytes;
    soundOnly.replace(128, 128, QByteArray(128, 'd'));

    QCOMPARE(decodeConfigRecord(bytes).skin, QByteArray(128, 's'));
    QCOMPARE(decodeConfigRecord(bytes).soundDir, QByteArray("/home/user/sound"));
    // The size that follows the sound folder is non-zero; it must not join the text.
    QCOMPARE(decodeConfigRecord(soundOnly).soundDir, QByteArray(128, 'd'));
    // A cut at 100 bytes: the skin ends where the input ends, since the zero padding supplies its
    // terminator.
    QCOMPARE(decodeConfigRecord(bytes.left(100)).skin, QByteArray(100, 's'));
}

void TestConfigRecord::encodeNeverWritesAnUnterminatedText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("127 bytes fit") << QByteArray(127, 'a') << QByteArray(127, 'a');
    // 128 bytes would fill the field with no terminator, so the encoder must store the text empty.
    QTest::newRow("128 bytes leave no room for the NUL") << QByteArray(128, 'a') << QByteArray();
    QTest::newRow("far too long") << QByteArray(300, 'a') << QByteArray();
    QTest::newRow("a NUL inside would cut the text") << QByteArray("skin\0evil", 9) << QByteArray();
}

void TestConfigRecord::encodeNeverWritesAnUnterminatedText() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, stored);
    ConfigRecord record = everyValueSet();
    record.skin = text;
    record.soundDir = text;
    const QByteArray bytes = encodeConfigRecord(record);
    QCOMPARE(bytes.size(), 304);
    // Appending '\0' also checks the terminator right after the text; for the empty rows it checks
    // that the field's first byte is NUL.
    QCOMPARE(bytes.left(stored.size() + 1), stored + '\0');
    QCOMPARE(bytes.mid(128, stored.size() + 1), stored + '\0');
    // The size after the texts still decodes, so an overlong text did not spill into the numbers.
    QCOMPARE(decodeConfigRecord(bytes).size, record.size);
}

void TestConfigRecord::fitTakesTheFirstCandidateThatFitsWhole_data() {
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QByteArray>("fitted");
    const QString e127 = QString(63, QChar(0xE9)) + QLatin1Char('x'); // 63 x 2 + 1 bytes
    const QString e128 = QString(64, QChar(0xE9));
    // 42 three-byte characters plus "ab" make 128 bytes, one too many for a field.
    const QString cjk128 = QString(42, QChar(0x949F)) + QStringLiteral("ab"); // 42 x 3 + 2
    QTest::newRow("short path kept")
        << QStringList{"skin/flower", "x"} << QByteArray("skin/flower");
    QTest::newRow("127 bytes kept whole") << QStringList{QString(127, 'p')} << QByteArray(127, 'p');
    QTest::newRow("128 bytes give way to the next")
        << QStringList{QString(128, 'p'), "sound"} << QByteArray("sound");
    QTest::newRow("two-byte characters up to 127 bytes kept") << QStringList{e127} << e127.toUtf8();
    QTest::newRow("two-byte characters over the edge are not cut")
        << QStringList{e128, "sound"} << QByteArray("sound");
    QTest::newRow("three-byte characters over the edge are not cut")
        << QStringList{cjk128, "skin/flower"} << QByteArray("skin/flower");
    QTest::newRow("empty text fits") << QStringList{QString()} << QByteArray();
    // When no candidate fits, the result is empty rather than a cut text.
    QTest::newRow("none fits gives empty") << QStringList{e128, cjk128} << QByteArray();
    QTest::newRow("text with a NUL is passed over")
        << QStringList{QStringLiteral("a") + QChar(0) + QStringLiteral("b"), "c"}
        << QByteArray("c");
}

void TestConfigRecord::fitTakesTheFirstCandidateThatFitsWhole() {
    QFETCH(QStringList, candidates);
    QFETCH(QByteArray, fitted);
    QCOMPARE(fitConfigText(candidates), fitted);
}

void TestConfigRecord::writeReplacesTheContent() {
    QTemporaryDir dir;
    const QString path = dir.filePath("clock.conf");
    QVERIFY(putFile(path, QByteArray(500, 'o')));
    QString error;
    QVERIFY(writeWholeFile(path, "new", &error));
    QCOMPARE(fileContent(path), QByteArray("new"));
    // The folder holds only clock.conf afterwards, hidden files included, so the write leaves
    // nothing else behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clock.conf"});
}

void TestConfigRecord::writeThroughLinkKeepsTheLink() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString target = dir.filePath("real/clock.conf");
    const QString link = dir.filePath("clock.conf");
    QVERIFY(putFile(target, "old"));
    QVERIFY(QFile::link(target, link));
    QString error;
    QVERIFY2(writeWholeFile(link, "new", &error), qPrintable(error));
    // The link must still be a link, and the new bytes must land in its target.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(fileContent(target), QByteArray("new"));
}

void TestConfigRecord::writeIntoMissingFolderFailsWithReason() {
    QTemporaryDir dir;
    QString error;
    QVERIFY(!writeWholeFile(dir.filePath("missing/clock.conf"), "new", &error));
    QVERIFY(!error.isEmpty());
    // A failed write must not create the missing folder.
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
}

void TestConfigRecord::writeOnFullDiskKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("clock.conf");
    const QByteArray old = encodeConfigRecord(everyValueSet());
    QVERIFY(putFile(path, old));
    bool written = true;
    QString error;
    {
        // The braces end nearlyFull before the checks, so whatever it sets lasts only for the
        // write.
        FileSizeLimit nearlyFull(100);
        written = writeWholeFile(path, encodeConfigRecord(ConfigRecord()), &error);
    }
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileContent(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clock.conf"});
}

void TestConfigRecord::writeKilledMidwayKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("clock.conf");
    const QByteArray old = encodeConfigRecord(everyValueSet());
    QVERIFY(putFile(path, old));

    // The write runs in a child, so the kill by SIGXFSZ ends only the child and not the test
    // runner.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The kernel kills the writer the moment the file would grow past 100 bytes.
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        // With the default action, SIGXFSZ terminates the process, so the write cannot just return
        // an error instead.
        std::signal(SIGXFSZ, SIG_DFL);
        QString error;
        writeWholeFile(path, encodeConfigRecord(ConfigRecord()), &error);
        // _exit skips the exit handlers copied into the forked child. Reaching it means no kill
        // happened, and the WIFSIGNALED check then fails.
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGXFSZ);
    // The old record must survive a writer killed partway through its write.
    QCOMPARE(fileContent(path), old);
}

QTEST_GUILESS_MAIN(TestConfigRecord)
#include "tst_configrecord.moc"
