/*
 * Reads a skin's skin.ini into a SkinIni and picks the name the menu shows. readSkinIni checks the
 * file step by step: existence, type, ownership, size, UTF-8 encoding and INI syntax. It stops at
 * the first failure with one problem and empty values. Only when every step passes does it read
 * the five [skin] keys through readValue, which trims, refuses control characters and cuts long
 * values, each adding its own problem. skinShownName then chooses among the names read.
 */
#include "render/skinini.h"

#include "platform/trustedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>

namespace {
// Every problem carries the file's name first, then the details of the step that failed. None of
// them is blocking.
SkinProblem iniProblem(SkinProblem::Kind kind, const QString& path, QStringList values) {
    values.prepend(path);
    return SkinProblem{kind, false, values};
}

// Tabs and line breaks are control characters too, so a value holding one is refused whole rather
// than shown across several lines.
bool isText(const QString& value) {
    for (const QChar c : value)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

// At most limit characters, the last an ellipsis when cut; a surrogate pair is never split.
QString cut(const QString& value, int limit) {
    if (value.size() <= limit)
        return value;
    // One place is left for the ellipsis. With limit 40 and a 45-character value, 39 characters
    // are kept plus the ellipsis. If the 39th is the first half of a surrogate pair, it goes too,
    // and the result is 39 long.
    int keep = limit - 1;
    if (value.at(keep - 1).isHighSurrogate())
        --keep;
    return value.left(keep) + QChar(0x2026);
}

QString readValue(const QSettings& settings, const char* key, int limit, const QString& path,
                  QList<SkinProblem>& problems) {
    const QVariant stored = settings.value(QLatin1String("skin/") + QLatin1String(key));
    // The INI reader splits a value at its commas; the skin's name keeps them.
    const QString value = stored.typeId() == QMetaType::QStringList
                              ? stored.toStringList().join(QStringLiteral(", "))
                              : stored.toString();
    // Trimming first means spaces or a line break around a value neither count toward the limit
    // nor fail the text test.
    const QString trimmed = value.trimmed();
    if (!isText(trimmed)) {
        problems << iniProblem(SkinProblem::IniNotText, path, {QLatin1String(key)});
        return QString();
    }
    // A long value is still used, shortened, with a problem saying so. A value with control
    // characters is dropped instead.
    if (trimmed.size() > limit)
        problems << iniProblem(SkinProblem::IniTooLong, path,
                               {QLatin1String(key), QString::number(limit)});
    return cut(trimmed, limit);
}
} // namespace

SkinIni readSkinIni(const QString& path) {
    SkinIni ini;
    const QFileInfo file(path);
    // A link to nothing does not exist for QFileInfo. The link test keeps it from passing as a
    // missing file, which would report no problem.
    if (!file.exists() && !file.isSymLink())
        return ini;
    const QString name = file.fileName();
    if (!file.isFile()) {
        ini.problems << iniProblem(SkinProblem::IniNotRead, name,
                                   {file.isSymLink() && !file.exists()
                                        ? QStringLiteral("a link to nothing")
                                        : QStringLiteral("not a file")});
        return ini;
    }
    // Ownership is tested before the file is opened, so a file another user could have put in
    // place is never read.
    if (const QString reason = untrustedReason(path); !reason.isEmpty()) {
        ini.problems << iniProblem(SkinProblem::IniNotRead, name, {reason});
        return ini;
    }
    if (file.size() > kSkinIniFileLimit) {
        ini.problems << iniProblem(SkinProblem::IniTooLarge, name,
                                   {QString::number(kSkinIniFileLimit / 1024)});
        return ini;
    }
    // The INI reader drops the bytes it cannot decode without a word, and would give names
    // of scattered letters for UTF-16: a file that is not UTF-8 is not read at all.
    QFile content(path);
    if (!content.open(QIODevice::ReadOnly)) {
        ini.problems << iniProblem(SkinProblem::IniNotRead, name, {content.errorString()});
        return ini;
    }
    // Reads no more than the limit, even if the file has grown since its size was checked.
    const QByteArray bytes = content.read(kSkinIniFileLimit);
    content.close();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    // UTF-16 text of plain letters is valid UTF-8 with a zero byte beside each letter, so the zero
    // test is what turns it away.
    if (utf8.hasError() || decoded.contains(QChar(0))) {
        ini.problems << iniProblem(SkinProblem::IniNotRead, name,
                                   {QStringLiteral("not UTF-8 text")});
        return ini;
    }
    // The file is parsed again by its path; the bytes read above served only the encoding test.
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        ini.problems << iniProblem(SkinProblem::IniNotRead, name,
                                   {settings.status() == QSettings::FormatError
                                        ? QStringLiteral("not in the INI format")
                                        : QStringLiteral("cannot be read")});
        return ini;
    }
    // Each key is read on its own, and each can add its own problem, so one skin.ini can report
    // several.
    ini.name = readValue(settings, "name", kSkinIniNameLimit, name, ini.problems);
    ini.simplifiedName = readValue(settings, "name[zh_CN]", kSkinIniNameLimit, name, ini.problems);
    ini.traditionalName = readValue(settings, "name[zh_TW]", kSkinIniNameLimit, name, ini.problems);
    ini.author = readValue(settings, "author", kSkinIniTextLimit, name, ini.problems);
    ini.licence = readValue(settings, "licence", kSkinIniTextLimit, name, ini.problems);
    return ini;
}

// With Simplified and no name[zh_CN], name= is shown; if that is empty too, the folder's name is.
// Languages other than the two Chinese ones go straight to name=.
QString skinShownName(const SkinIni& ini, Language language, const QString& folderName) {
    const QString own = language == Language::Simplified    ? ini.simplifiedName
                        : language == Language::Traditional ? ini.traditionalName
                                                            : QString();
    if (!own.isEmpty())
        return own;
    if (!ini.name.isEmpty())
        return ini.name;
    return folderName;
}
