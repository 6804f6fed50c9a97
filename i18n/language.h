#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The three languages the clock ships tables for. Simplified Chinese is the clock's own
// language and the answer whenever nothing else is asked for.
enum class Language { Simplified, Traditional, English };

// The parts of a locale name, language[_territory][.codeset][@modifier] or a tag written with
// "-" and a script, without its codeset and modifier: "zh_Hant_HK.UTF-8@euro" gives "zh",
// "Hant", "HK". None for an empty name.
QStringList localeNameParts(const QString& locale);

// The language a locale name asks for, such as "zh_TW.UTF-8", "zh_Hant_HK", "en_GB" or
// "zh-Hant": zh_TW, zh_HK, zh_MO and any zh written in the Hant script are traditional
// Chinese; other zh, "C" and "POSIX" are simplified Chinese; any other language is English.
// Empty for an empty name, which asks for nothing.
std::optional<Language> languageOfLocale(const QString& locale);

// The language of the locale environment, read as the C library reads it for messages:
// LC_ALL, then LC_MESSAGES, then LANG, the first that is set and not empty; LANGUAGE, a
// colon-separated list, goes before all of them (its first entry that names a language wins),
// except when that locale is "C" or "POSIX", where the C library ignores LANGUAGE too. With
// no locale variable at all LANGUAGE still counts: a session may set nothing else.
// Nothing set at all is simplified Chinese.
Language languageOfEnvironment(const QString& language, const QString& lcAll,
                               const QString& lcMessages, const QString& lang);

// The locale name that decides the language of the locale environment, by the rules above:
// the first entry of LANGUAGE that names a language, or else the locale. Empty when nothing is
// set.
QString decidingLocale(const QString& language, const QString& lcAll, const QString& lcMessages,
                       const QString& lang);

// The same for the process's own environment.
Language languageOfProcess();

// The table to load from a folder for a language: the language's own table, but
// "clock.i18n" when the folder has no such table (set up before the other languages shipped)
// or when "clock.i18n" is a file of the user's own while the language's table is only a link
// to the shipped one: a table the user edited keeps winning.
QByteArray translationFileIn(const QString& folder, Language language);

// The table the clock loads at start, from its working folder, for the process's language.
QByteArray translationFileForProcess();

// The translation table shipped for a language: "clock.i18n", "clock.zh_TW.i18n" and
// "clock.en.i18n".
QByteArray translationFileName(Language language);

// The "LANG" entry of each table ("zh-CN", "zh-TW", "en") and back; a tag of no table
// (or none at all) is simplified Chinese, so an older table keeps its pages.
QString languageTag(Language language);
Language languageOfTag(const QString& tag);

// The language of the table the clock loaded, from its "LANG" entry.
Language tableLanguage();
