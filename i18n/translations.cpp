#include "i18n/translations.h"

#include <QFile>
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
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    QString line;
    QString key, value;
    while (stream.readLineInto(&line)) {
        if (!parseTranslationLine(line, &key, &value))
            continue;
        QString*& entry = table()[key];
        delete entry;
        entry = new QString(value);
    }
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
