#include "app/configrecord.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The fields lie one after the other, without gaps, and fill the record.
constexpr bool fieldsTileTheRecord() {
    int next = 0;
    for (const ConfigField<QByteArray>& field : kConfigTextFields) {
        if (field.offset != next)
            return false;
        next += kConfigTextSize;
    }
    for (const ConfigField<qint32>& field : kConfigIntFields) {
        if (field.offset != next)
            return false;
        next += int(sizeof(qint32));
    }
    return next == kConfigRecordSize;
}
static_assert(fieldsTileTheRecord());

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
    bool same = true;
    forEachConfigField(
        [&](const auto& field) { same = same && this->*field.member == other.*field.member; });
    return same;
}

ConfigRecord decodeConfigRecord(const QByteArray& bytes) {
    // What the file lacks reads as zero; what lies beyond the record is not looked at.
    RecordBytes record{};
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), kConfigRecordSize),
                record.data());

    ConfigRecord result;
    for (const ConfigField<QByteArray>& field : kConfigTextFields)
        result.*field.member = readText(record, field.offset);
    for (const ConfigField<qint32>& field : kConfigIntFields)
        result.*field.member = readInt(record, field.offset);
    return result;
}

QByteArray encodeConfigRecord(const ConfigRecord& record) {
    QByteArray bytes(kConfigRecordSize, '\0');
    for (const ConfigField<QByteArray>& field : kConfigTextFields)
        writeText(bytes, field.offset, record.*field.member);
    for (const ConfigField<qint32>& field : kConfigIntFields)
        writeInt(bytes, field.offset, record.*field.member);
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
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                   file.write(bytes) == bytes.size() && file.error() == QFileDevice::NoError;
    // The data must be on the disk before the rename makes it the settings: commit() syncs
    // but ignores a failure, which is how a full quota or a lost network disk shows.
    if (written && ::fdatasync(file.handle()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
    if (!written || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // The rename itself is kept only once the folder is on the disk too.
    const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).path();
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        written = ::fsync(fd) == 0 || errno == EINVAL;
        if (!written && error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
    }
    return written;
}
