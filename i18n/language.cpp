/*
 * Works out the clock's language from locale names and the LANGUAGE, LC_ALL, LC_MESSAGES and LANG
 * variables, and picks the translation file to load. localeNameParts splits a name,
 * languageOfLocale classifies it, decidingLocale picks which name counts, and the environment and
 * process functions chain these; language tags map the loaded table back to a Language.
 */
#include "i18n/language.h"

#include "i18n/translations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

QStringList localeNameParts(const QString& locale) {
    QString name = locale.trimmed();
    // For "zh_TW.UTF-8@euro" this cut leaves "zh_TW.UTF-8", the next one "zh_TW".
    name = name.left(name.indexOf(QLatin1Char('@')) < 0 ? name.size()
                                                        : name.indexOf(QLatin1Char('@')));
    name = name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size()
                                                        : name.indexOf(QLatin1Char('.')));
    if (name.isEmpty())
        return {};
    // Both separators split, so "zh_TW" and "zh-Hant-TW" are read alike.
    return name.split(QRegularExpression(QStringLiteral("[_-]")));
}

std::optional<Language> languageOfLocale(const QString& locale) {
    const QStringList parts = localeNameParts(locale);
    if (parts.isEmpty())
        return std::nullopt;
    // C.UTF-8 also ends here, as its codeset is already cut, leaving the single part C.
    if (parts.size() == 1 &&
        (parts.first() == QLatin1String("C") || parts.first() == QLatin1String("POSIX")))
        return Language::Simplified;
    if (parts.first().compare(QLatin1String("zh"), Qt::CaseInsensitive) != 0)
        return Language::English;
    // Later parts are checked in order, first match winning: "zh_Hans_TW" is simplified since Hans
    // precedes TW.
    for (const QString& part : parts.mid(1)) {
        if (part.compare(QLatin1String("Hant"), Qt::CaseInsensitive) == 0 ||
            part.compare(QLatin1String("TW"), Qt::CaseInsensitive) == 0 ||
            part.compare(QLatin1String("HK"), Qt::CaseInsensitive) == 0 ||
            part.compare(QLatin1String("MO"), Qt::CaseInsensitive) == 0)
            return Language::Traditional;
        if (part.compare(QLatin1String("Hans"), Qt::CaseInsensitive) == 0)
            return Language::Simplified;
    }
    return Language::Simplified;
}

QString decidingLocale(const QString& language, const QString& lcAll, const QString& lcMessages,
                       const QString& lang) {
    QString locale;
    // The first non-empty one wins; with all three empty the locale stays empty.
    for (const QString& candidate : {lcAll, lcMessages, lang}) {
        if (!candidate.isEmpty()) {
            locale = candidate;
            break;
        }
    }
    const bool plainLocale = locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
                             locale.startsWith(QLatin1String("C.")) ||
                             locale.startsWith(QLatin1String("POSIX."));
    if (!plainLocale) {
        // languageOfLocale refuses only names that trim or cut to nothing, such as "@euro", so
        // mostly the first other entry wins: "fr:zh_TW" gives "fr", hence English.
        for (const QString& entry : language.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            // "C" in the list names no language of its own.
            if (entry == QLatin1String("C") || entry == QLatin1String("POSIX"))
                continue;
            if (languageOfLocale(entry))
                return entry;
        }
    }
    // With LANGUAGE empty or all of it skipped, the locale decides, empty or not.
    return locale;
}

Language languageOfEnvironment(const QString& language, const QString& lcAll,
                               const QString& lcMessages, const QString& lang) {
    return languageOfLocale(decidingLocale(language, lcAll, lcMessages, lang))
        .value_or(Language::Simplified);
}

Language languageOfProcess() {
    return languageOfEnvironment(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                                 qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}

QByteArray translationFileName(Language language) {
    switch (language) {
    case Language::Traditional:
        // Taiwan, Hong Kong and Macau names all lead here and share this table.
        return "clock.zh_TW.i18n";
    case Language::English:
        return "clock.en.i18n";
    case Language::Simplified:
        break;
    }
    return "clock.i18n";
}

QByteArray translationFileIn(const QString& folder, Language language) {
    const QByteArray own = translationFileName(Language::Simplified);
    const QByteArray chosen = translationFileName(language);
    const QFileInfo chosenFile(QDir(folder).filePath(QFile::decodeName(chosen)));
    const QFileInfo ownFile(QDir(folder).filePath(QFile::decodeName(own)));
    // QFileInfo::exists follows links, so a dangling link counts as missing and falls back too.
    if (!chosenFile.exists())
        return own;
    // A table the user put in place of the shipped link is theirs: it wins over a shipped one.
    if (chosen != own && chosenFile.isSymLink() && ownFile.exists() && !ownFile.isSymLink())
        return own;
    return chosen;
}

QByteArray translationFileForProcess() {
    // Relative to the current working directory at the time of the call.
    return translationFileIn(QStringLiteral("."), languageOfProcess());
}

QString languageTag(Language language) {
    switch (language) {
    case Language::Traditional:
        return QStringLiteral("zh-TW");
    case Language::English:
        return QStringLiteral("en");
    case Language::Simplified:
        break;
    }
    return QStringLiteral("zh-CN");
}

Language languageOfTag(const QString& tag) {
    if (tag == QLatin1String("zh-TW"))
        return Language::Traditional;
    // Any "en-" tag such as "en-GB" is English, but "zh-HK" is not "zh-TW" and falls to
    // simplified.
    if (tag == QLatin1String("en") || tag.startsWith(QLatin1String("en-")))
        return Language::English;
    return Language::Simplified;
}

Language tableLanguage() {
    return languageOfTag(lookupTranslation(QStringLiteral("LANG")));
}
