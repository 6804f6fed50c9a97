/*
 * Fuzzes the settings file format from a fixed seed. Inputs are either random bytes or an encoded
 * valid record with damaged bytes, an extreme number and a random length. One test checks that
 * decoding keeps each text inside its own field and that encoding round-trips whatever can be
 * stored. The other feeds every input to a single live clock and checks that it always keeps a
 * face and a positive volume, and that any file it saves is well-formed.
 */
#include "configtestkit.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>
#include <climits>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {
// Fixed, so that a failure can be replayed; the failing round is named in the message.
constexpr quint32 kSeed = 20261212;

// Lengths around the layout's edges: inside and at the ends of the two 128-byte text fields,
// inside the first number at 256, and around the 304-byte record.
const int kBoundaries[] = {0, 1, 127, 128, 129, 255, 256, 257, 259, 260, 303, 304, 305, 400};

// Half of the lengths come from the boundary list; the rest are uniform over 0 to 419, since
// bounded's upper end is exclusive.
int randomLength(QRandomGenerator& random) {
    if (random.bounded(2) == 0)
        return kBoundaries[random.bounded(int(std::size(kBoundaries)))];
    return random.bounded(0, 420);
}

QByteArray randomBytes(QRandomGenerator& random, int length) {
    QByteArray bytes(length, '\0');
    // A third of the inputs are sparse, so that NULs end the texts at varied places.
    const bool sparse = random.bounded(3) == 0;
    for (char& byte : bytes)
        byte = char(sparse && random.bounded(4) != 0 ? 0 : random.bounded(256));
    return bytes;
}

// A valid record changed the way a damaged disk or a careless editor would change it.
QByteArray mutatedRecord(QRandomGenerator& random) {
    // Starts from a whole record, so the damage lands inside otherwise valid fields rather than in
    // noise.
    QByteArray bytes = encodeConfigRecord(distinctiveRecord());
    const int edits = random.bounded(1, 12);
    for (int i = 0; i < edits; ++i)
        bytes[random.bounded(bytes.size())] = char(random.bounded(256));
    // One of the twelve 4-byte numbers after the two text fields (offsets 256 to 300) is
    // overwritten, little-endian, with a limit value, a sign edge or a random word.
    const qint32 extremes[] = {INT_MIN, INT_MAX, -1, 0, 1, qint32(random.generate())};
    const int field = 256 + 4 * random.bounded(12);
    qToLittleEndian<qint32>(extremes[random.bounded(int(std::size(extremes)))],
                            bytes.data() + field);
    // The result is either cut to the random length or padded with random bytes up to it, e.g. 400
    // gives the 304-byte record plus 96 random bytes.
    const int length = randomLength(random);
    return length <= bytes.size() ? bytes.left(length)
                                  : bytes + randomBytes(random, length - bytes.size());
}

// The decoded text must hold no NUL, must be a prefix of its field, and must either fill the field
// or stop at a NUL there. E.g. a field "ab\0c" accepts "ab" but not "abc" or "a". A field cut
// short by the input's end accepts the whole remainder.
bool textLiesInItsField(const QByteArray& text, const QByteArray& input, int offset) {
    const QByteArray field = input.mid(offset, kConfigTextSize);
    if (text.contains('\0') || !field.startsWith(text))
        return false;
    return text.size() == field.size() || field.at(text.size()) == '\0';
}

// Keeps thousands of load lines out of the test's own output.
class SilencedStdout {
public:
    // Flushing first sends anything already buffered to the real stdout rather than to /dev/null.
    SilencedStdout() {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        // The descriptor from open is no longer needed once dup2 has copied it onto stdout.
        close(null);
    }
    ~SilencedStdout() {
        // Flushes the load lines buffered while silenced, so they go to /dev/null and not to the
        // restored stdout.
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved = -1;
};
} // namespace

class TestConfigFuzz : public QObject {
    Q_OBJECT

private slots:
    void decodeKeepsEveryTextInsideItsField();
    void clockStartsFromAnyFile();
};

void TestConfigFuzz::decodeKeepsEveryTextInsideItsField() {
    QRandomGenerator random(kSeed);
    // Odd rounds use random bytes and even rounds a damaged record.
    for (int round = 0; round < 4000; ++round) {
        const QByteArray input =
            round % 2 ? randomBytes(random, randomLength(random)) : mutatedRecord(random);
        const ConfigRecord record = decodeConfigRecord(input);
        const QByteArray where = "round " + QByteArray::number(round);
        QVERIFY2(textLiesInItsField(record.skin, input, 0), where);
        // The sound folder field starts right after the skin field, at kConfigTextSize.
        QVERIFY2(textLiesInItsField(record.soundDir, input, kConfigTextSize), where);

        const QByteArray encoded = encodeConfigRecord(record);
        QVERIFY2(encoded.size() == kConfigRecordSize, where);
        ConfigRecord storable = record;
        // A text that fills its whole field leaves no room for a terminator, and the round-trip
        // expects it to come back empty rather than cut.
        for (QByteArray* text : {&storable.skin, &storable.soundDir}) {
            if (text->size() >= kConfigTextSize)
                text->clear();
        }
        QVERIFY2(decodeConfigRecord(encoded) == storable, where);
    }
}

void TestConfigFuzz::clockStartsFromAnyFile() {
    TestClock fixture;
    QVERIFY(fixture.isValid());
    fixture.now = 1700000000;
    writeTestSkins();
    // The same clock serves every round, so each load starts from whatever state the previous
    // input left behind.
    MyClock* clock = &fixture.make(ClockOptions::bare());

    // kSeed + 1 gives this test its own input stream, apart from the decode test's.
    QRandomGenerator random(kSeed + 1);
    for (int round = 0; round < 1500; ++round) {
        const QByteArray input =
            round % 3 == 0 ? randomBytes(random, randomLength(random)) : mutatedRecord(random);
        writeFile("clock.conf", input);
        // Saving syncs the file to disk, which takes milliseconds; every 25th round saves.
        const bool save = round % 25 == 0;
        {
            SilencedStdout quiet;
            clock->loadConfig("clock.conf");
            if (save)
                clock->saveConfig();
        }
        const QByteArray where = "round " + QByteArray::number(round);
        QVERIFY2(MyClockProbe::hasFace(*clock), where);
        // Whatever the file held, the clock must end up with a positive volume.
        QVERIFY2(MyClockProbe::settings(*clock).volume > 0, where);
        if (!save)
            continue;

        const QByteArray saved = readFile("clock.conf");
        // A save always writes a whole record, even after a load from a short or long file.
        QVERIFY2(saved.size() == kConfigRecordSize, where);
        const ConfigRecord record = decodeConfigRecord(saved);
        QVERIFY2(!record.skin.isEmpty() && record.volume > 0, where);
        // Each switch must be saved as 0 or 1, however damaged the loaded value was.
        for (qint32 flag : {record.chime, record.calMode, record.sticky, record.monthPage,
                            record.autoHide, record.plainMask})
            QVERIFY2(flag == 0 || flag == 1, where);
    }
}

QTEST_MAIN(TestConfigFuzz)
#include "tst_configfuzz.moc"
