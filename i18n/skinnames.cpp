/*
 * Turns a shipped skin's English name into the menu's language by finding its row in a small
 * table.
 */
#include "i18n/skinnames.h"

#include "i18n/wordtable.h"

#include <iterator>

namespace {
const Words skinNames[] = {
    {"花朵", "花朵", "Flower"}, {"现代", "現代", "Modern"}, {"彩色", "彩色", "Color"},
    {"方形", "方形", "Square"}, {"餐馆", "餐館", "Diner"},  {"镂空", "鏤空", "Skeleton"},
};
} // namespace

QString skinName(const QString& english, Language language) {
    for (int i = 0; i < static_cast<int>(std::size(skinNames)); ++i) {
        // The match is exact and case-sensitive; the first row with that English name wins.
        if (english == QLatin1String(skinNames[i].english))
            return wordOf(skinNames, i, language);
    }
    // A name not in the table comes back unchanged in every language.
    return english;
}
