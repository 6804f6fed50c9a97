#pragma once

#include <QString>

// Whose festivals the day page lists, apart from the script it writes them in: the mainland,
// Taiwan, or Hong Kong and Macau, whose public holidays differ.
enum class Region { Mainland, Taiwan, HongKongMacau };

// The region a locale name asks for, such as "zh_TW.UTF-8", "zh_Hant_HK" or "zh-Hant-TW": a
// zh name with the territory TW is Taiwan, with HK or MO Hong Kong and Macau; any other zh
// name, "C", "POSIX" and an empty name are the mainland. So is every other language: the
// English festival texts are the mainland's list.
Region regionOfLocale(const QString& locale);

// The region of the locale environment: that of the locale name that decides the language
// (languageOfEnvironment), so a language and its region always come from one name.
Region regionOfEnvironment(const QString& language, const QString& lcAll, const QString& lcMessages,
                           const QString& lang);

// The same for the process's own environment.
Region regionOfProcess();
