#include "fuzzdir.h"
#include "fuzzexpect.h"
#include "i18n/translations.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>

// The input is a translation file. Lines around the line cap need inputs of a few times it.
namespace {
// A line is an entry when it does not begin with "#" and has an "=" after its first
// character; the key ends one character before the first "=", the value begins one after.
void checkLine(const QString& line) {
    QString key = QStringLiteral("unset");
    QString value = QStringLiteral("unset");
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const bool entry = !line.startsWith(QLatin1Char('#')) && equals > 0;
    expect(parseTranslationLine(line, &key, &value) == entry, "which lines are entries", line);
    if (!entry)
        return;
    expect(!key.contains(QLatin1Char('=')), "the key holds no =", line);
    // A separating character may take two UTF-16 units, a surrogate pair, but never one half
    // of a pair.
    const qsizetype before = equals - key.size();
    const qsizetype after = line.size() - equals - 1 - value.size();
    const auto oneCharacter = [](QStringView text) {
        return text.size() == 1 ? !text.at(0).isSurrogate()
                                : text.size() == 2 && QChar::isSurrogate(text.at(0).unicode()) &&
                                      text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
    };
    expect(oneCharacter(QStringView(line).mid(key.size(), before)) ||
               (before == 1 && line.at(equals - 1).isSurrogate()),
           "one separating character before =", line);
    expect(after == 0 || oneCharacter(QStringView(line).mid(equals + 1, after)) ||
               (after == 1 && line.at(equals + 1).isSurrogate()),
           "one separating character after =", line);
    const QString rebuilt =
        key + line.mid(key.size(), before) + QLatin1Char('=') + line.mid(equals + 1, after) + value;
    expect(rebuilt == line, "key, separators and value make up the line", line);
}

// The lines QTextStream gives for a file that is plain UTF-8 with "\n" line ends: no
// byte-order mark to switch the encoding, no "\r" that could end a line on its own.
bool splitPlainLines(const QByteArray& bytes, QStringList* lines) {
    if (bytes.contains('\r') ||
        (!bytes.isEmpty() && QByteArray("\xEF\xFE\xFF").contains(bytes.at(0))) ||
        (!bytes.isEmpty() && bytes.at(0) == '\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    *lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')) || text.isEmpty())
        lines->removeLast();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzzScratchDir().filePath(QStringLiteral("clock.i18n"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();

    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n')))
        checkLine(line);

    loadTranslations(QFile::encodeName(path));
    // Only the whole lines within the file cap are read, and only those within the line cap.
    QByteArray read = bytes;
    if (read.size() > kTranslationFileLimit)
        read.truncate(read.lastIndexOf('\n', kTranslationFileLimit - 1) + 1);
    QStringList lines;
    if (splitPlainLines(read, &lines)) {
        QHash<QString, QString> expected;
        for (const QString& line : lines) {
            QString key, value;
            if (line.size() <= kTranslationLineLimit && parseTranslationLine(line, &key, &value))
                expected.insert(key, value);
        }
        for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
            expect(lookupTranslation(entry.key()) == entry.value(), "the last entry wins",
                   entry.key());
        freeTranslations();
        for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
            expect(lookupTranslation(entry.key()) == entry.key(), "a freed entry reads as its key",
                   entry.key());
    }
    freeTranslations();
    return 0;
}
