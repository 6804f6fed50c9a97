#include "i18n/translations.h"

#include "platform/log.h"
#include "platform/trustedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>

namespace {
// Entries may exist without a value: a lookup of an unknown key leaves one behind, and a
// later load fills it. Values still held when the process ends go with the table.
struct TranslationTable {
    QMap<QString, QString*> entries;
    ~TranslationTable() { qDeleteAll(entries); }
};

QMap<QString, QString*>& table() {
    static TranslationTable translations;
    return translations.entries;
}

// The first kTranslationFileLimit bytes of the file, up to the end of the last whole line in
// them when the file holds more; a device that never ends is read no further either.
QByteArray readBounded(QFile& file, bool* cut) {
    QByteArray bytes;
    while (bytes.size() <= kTranslationFileLimit) {
        const QByteArray chunk = file.read(kTranslationFileLimit + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    *cut = bytes.size() > kTranslationFileLimit;
    if (*cut)
        bytes.truncate(bytes.lastIndexOf('\n', kTranslationFileLimit - 1) + 1);
    return bytes;
}
} // namespace

bool parseTranslationLine(const QString& line, QString* key, QString* value) {
    if (line.startsWith(QLatin1Char('#')))
        return false;
    const qsizetype p = line.indexOf(QLatin1Char('='));
    if (p <= 0)
        return false;
    // One character on each side of "=" is the separating blank; a character written with
    // two UTF-16 units goes whole, never half of it.
    const qsizetype before =
        p >= 2 && line.at(p - 1).isLowSurrogate() && line.at(p - 2).isHighSurrogate() ? 2 : 1;
    const qsizetype after =
        p + 2 < line.size() && line.at(p + 1).isHighSurrogate() && line.at(p + 2).isLowSurrogate()
            ? 2
            : 1;
    *key = line.left(p - before);
    *value = line.mid(p + 1 + after);
    return true;
}

void loadTranslations(const QByteArray& fileName) {
    QFile file(QString::fromLocal8Bit(fileName));
    // Words another user could have written are not the user's: the table is left as missing.
    if (QFileInfo::exists(file.fileName())) {
        if (const QString reason = untrustedReason(file.fileName()); !reason.isEmpty()) {
            zlog("translation table not read: %s", qUtf8Printable(reason));
            return;
        }
    }
    if (!file.open(QIODevice::ReadOnly))
        return;
    bool cut = false;
    const QByteArray bytes = readBounded(file, &cut);
    file.close();
    if (cut)
        zlog("%s: only the first %lld bytes read", fileName.constData(),
             static_cast<long long>(kTranslationFileLimit));

    QTextStream stream(bytes);
    stream.setEncoding(QStringConverter::Utf8);
    QString line;
    QString key, value;
    int longLines = 0;
    while (stream.readLineInto(&line)) {
        if (line.size() > kTranslationLineLimit) {
            ++longLines;
            continue;
        }
        if (!parseTranslationLine(line, &key, &value))
            continue;
        QString*& entry = table()[key];
        delete entry;
        entry = new QString(value);
    }
    if (longLines > 0)
        zlog("%s: %d lines longer than %lld characters skipped", fileName.constData(), longLines,
             static_cast<long long>(kTranslationLineLimit));
}

QString lookupTranslation(const QString& key) {
    const QString* value = table()[key];
    return value ? *value : key;
}

void freeTranslations() {
    for (QString*& value : table()) {
        delete value;
        value = nullptr;
    }
}
