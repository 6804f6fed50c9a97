#pragma once

#include "i18n/language.h"

#include <QString>
#include <cstddef>

// One word as each of the clock's languages writes it, in UTF-8.
struct Words {
    const char* simplified;
    const char* traditional;
    const char* english;
};

// The word at index of a table in a language; empty for an index outside the table.
template <std::size_t N> QString wordOf(const Words (&table)[N], int index, Language language) {
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return QString();
    const Words& words = table[index];
    switch (language) {
    case Language::Traditional:
        return QString::fromUtf8(words.traditional);
    case Language::English:
        return QString::fromUtf8(words.english);
    case Language::Simplified:
        break;
    }
    return QString::fromUtf8(words.simplified);
}
