#include "app/configrecord.h"

#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <array>

namespace {
constexpr int kSkinOffset = 0;
constexpr int kSoundDirOffset = 128;
constexpr int kSizeOffset = 256;
constexpr int kChimeOffset = 260;
constexpr int kCalModeOffset = 264;
constexpr int kStickyOffset = 268;
constexpr int kHomeXOffset = 272;
constexpr int kHomeYOffset = 276;
constexpr int kMonthPageOffset = 280;
constexpr int kAutoHideOffset = 284;
constexpr int kHideEdgeOffset = 288;
constexpr int kSavedTimeOffset = 292;
constexpr int kPlainMaskOffset = 296;
constexpr int kVolumeOffset = 300;

// The record as read: a fixed buffer, zero where the file was shorter.
using RecordBytes = std::array<char, kConfigRecordSize>;

qint32 readInt(const RecordBytes& record, int offset) {
    return qFromLittleEndian<qint32>(record.data() + offset);
}

void writeInt(QByteArray& record, int offset, qint32 value) {
    qToLittleEndian<qint32>(value, record.data() + offset);
}

QByteArray readText(const RecordBytes& record, int offset) {
    const QByteArray field(record.data() + offset, kConfigTextSize);
    const int nul = field.indexOf('\0');
    return nul < 0 ? field : field.left(nul);
}

bool fitsTextField(const QByteArray& text) {
    return text.size() < kConfigTextSize && !text.contains('\0');
}

void writeText(QByteArray& record, int offset, const QByteArray& text) {
    // The field is already zero, so an unfit text leaves it empty and NUL-terminated.
    if (fitsTextField(text))
        std::copy(text.cbegin(), text.cend(), record.begin() + offset);
}
} // namespace

bool ConfigRecord::operator==(const ConfigRecord& other) const {
    return skin == other.skin && soundDir == other.soundDir && size == other.size &&
           chime == other.chime && calMode == other.calMode && sticky == other.sticky &&
           homeX == other.homeX && homeY == other.homeY && monthPage == other.monthPage &&
           autoHide == other.autoHide && hideEdge == other.hideEdge &&
           savedTime == other.savedTime && plainMask == other.plainMask && volume == other.volume;
}

ConfigRecord decodeConfigRecord(const QByteArray& bytes) {
    // What the file lacks reads as zero; what lies beyond the record is not looked at.
    RecordBytes record{};
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), kConfigRecordSize),
                record.data());

    ConfigRecord result;
    result.skin = readText(record, kSkinOffset);
    result.soundDir = readText(record, kSoundDirOffset);
    result.size = readInt(record, kSizeOffset);
    result.chime = readInt(record, kChimeOffset);
    result.calMode = readInt(record, kCalModeOffset);
    result.sticky = readInt(record, kStickyOffset);
    result.homeX = readInt(record, kHomeXOffset);
    result.homeY = readInt(record, kHomeYOffset);
    result.monthPage = readInt(record, kMonthPageOffset);
    result.autoHide = readInt(record, kAutoHideOffset);
    result.hideEdge = readInt(record, kHideEdgeOffset);
    result.savedTime = readInt(record, kSavedTimeOffset);
    result.plainMask = readInt(record, kPlainMaskOffset);
    result.volume = readInt(record, kVolumeOffset);
    return result;
}

QByteArray encodeConfigRecord(const ConfigRecord& record) {
    QByteArray bytes(kConfigRecordSize, '\0');
    writeText(bytes, kSkinOffset, record.skin);
    writeText(bytes, kSoundDirOffset, record.soundDir);
    writeInt(bytes, kSizeOffset, record.size);
    writeInt(bytes, kChimeOffset, record.chime);
    writeInt(bytes, kCalModeOffset, record.calMode);
    writeInt(bytes, kStickyOffset, record.sticky);
    writeInt(bytes, kHomeXOffset, record.homeX);
    writeInt(bytes, kHomeYOffset, record.homeY);
    writeInt(bytes, kMonthPageOffset, record.monthPage);
    writeInt(bytes, kAutoHideOffset, record.autoHide);
    writeInt(bytes, kHideEdgeOffset, record.hideEdge);
    writeInt(bytes, kSavedTimeOffset, record.savedTime);
    writeInt(bytes, kPlainMaskOffset, record.plainMask);
    writeInt(bytes, kVolumeOffset, record.volume);
    return bytes;
}

QByteArray fitConfigText(const QStringList& candidates) {
    for (const QString& candidate : candidates) {
        const QByteArray bytes = candidate.toUtf8();
        if (fitsTextField(bytes))
            return bytes;
    }
    return QByteArray();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    // The new content goes to a temporary file beside the target and is renamed over it only
    // once it is complete. Writing in place instead would truncate first: a full disk or a kill
    // then leaves an empty file and the old settings are gone. So when the folder allows no
    // temporary file, the save fails rather than falling back to writing in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a short write shows in write()'s count: commit() itself takes a
    // short write found while flushing its buffer for success and renames the cut file.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(bytes) == bytes.size() && file.error() == QFileDevice::NoError;
    if (!written || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
