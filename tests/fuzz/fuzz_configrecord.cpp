#include "app/configrecord.h"
#include "fuzzexpect.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

// The input is a settings file as the clock would find it on disk.
namespace {
// The record as a file of exactly one record's length: short files read as zero-padded.
QByteArray padded(const QByteArray& input) {
    QByteArray bytes = input.left(kConfigRecordSize);
    return bytes + QByteArray(kConfigRecordSize - bytes.size(), '\0');
}

qint32 littleEndianAt(const QByteArray& bytes, int offset) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return qint32(value);
}

// A text is the bytes of its field up to the first NUL, or the whole field when it has none.
bool textLiesInItsField(const QByteArray& text, const QByteArray& record, int offset) {
    const QByteArray field = record.mid(offset, kConfigTextSize);
    if (text.contains('\0') || !field.startsWith(text))
        return false;
    return text.size() == field.size() || field.at(text.size()) == '\0';
}

bool fitsField(const QByteArray& text) {
    return text.size() < kConfigTextSize && !text.contains('\0');
}

// What a record turns into once written: texts that do not fit are stored empty.
ConfigRecord storable(ConfigRecord record) {
    for (QByteArray* text : {&record.skin, &record.soundDir}) {
        if (!fitsField(*text))
            text->clear();
    }
    return record;
}

// A record written by the clock: every text ends in a NUL and the rest of its field is zero.
bool isCanonical(const QByteArray& bytes) {
    if (bytes.size() != kConfigRecordSize)
        return false;
    for (int offset : {0, kConfigTextSize}) {
        const QByteArray field = bytes.mid(offset, kConfigTextSize);
        const int nul = field.indexOf('\0');
        if (nul < 0 || field.mid(nul).count('\0') != field.size() - nul)
            return false;
    }
    return true;
}

void checkDecode(const QByteArray& input) {
    const ConfigRecord record = decodeConfigRecord(input);
    const QByteArray whole = padded(input);
    expect(textLiesInItsField(record.skin, whole, 0), "skin lies in its field");
    expect(textLiesInItsField(record.soundDir, whole, kConfigTextSize),
           "sound folder lies in its field");
    const qint32 numbers[] = {record.size,     record.chime,     record.calMode,   record.sticky,
                              record.homeX,    record.homeY,     record.monthPage, record.autoHide,
                              record.hideEdge, record.savedTime, record.plainMask, record.volume};
    for (int i = 0; i < 12; ++i)
        expect(numbers[i] == littleEndianAt(whole, 2 * kConfigTextSize + 4 * i),
               "numbers are little-endian in their order");
    expect(decodeConfigRecord(whole) == record, "a short file reads as zero-padded");

    const QByteArray encoded = encodeConfigRecord(record);
    expect(encoded.size() == kConfigRecordSize, "a written record has one length");
    expect(decodeConfigRecord(encoded) == storable(record), "decode, encode, decode");
    expect(encodeConfigRecord(decodeConfigRecord(encoded)) == encoded, "encoding is stable");
    if (isCanonical(input))
        expect(encoded == input, "a record the clock wrote is written back unchanged");
}

// Texts too long or holding a NUL come in through the lines of the input.
void checkEncodeOfAnyText(const QByteArray& input) {
    const QList<QByteArray> lines = input.split('\n');
    ConfigRecord record = decodeConfigRecord(input);
    record.skin = lines.value(0);
    record.soundDir = lines.value(1);
    const QByteArray encoded = encodeConfigRecord(record);
    expect(encoded.size() == kConfigRecordSize, "a written record has one length");
    const ConfigRecord back = decodeConfigRecord(encoded);
    expect(back == storable(record), "unfit texts are stored empty, fit ones whole");
}

void checkFit(const QByteArray& input) {
    const QStringList candidates = QString::fromUtf8(input).split(QLatin1Char('\n')).mid(0, 8);
    QByteArray expected;
    for (const QString& candidate : candidates) {
        if (fitsField(candidate.toUtf8())) {
            expected = candidate.toUtf8();
            break;
        }
    }
    const QByteArray fitted = fitConfigText(candidates);
    expect(fitted == expected, "the first candidate that fits whole");

    ConfigRecord record;
    record.skin = fitted;
    record.soundDir = fitted;
    const ConfigRecord back = decodeConfigRecord(encodeConfigRecord(record));
    expect(back.skin == fitted && back.soundDir == fitted, "a fitted text survives a save");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    checkDecode(input);
    checkEncodeOfAnyText(input);
    checkFit(input);
    return 0;
}
