#pragma once

#include "i18n/language.h"

#include <QList>
#include <QString>
#include <QStringList>

// One thing wrong with a skin, as the skin checker finds it and the menu and the command
// line tell it. A blocking problem makes the skin unusable: the clock would stop without a
// face, or show no hands; the others are worked around (a blurred picture instead of the
// sharp one, the folder's name instead of the one skin.ini gives).
struct SkinProblem {
    enum Kind {
        NotASkin,        // %1 the path given
        Missing,         // %1 the picture
        NotRead,         // %1 the picture, %2 why it is not the user's own
        TooLarge,        // %1 the picture, %2 its size, %3 the largest read
        NotAPicture,     // %1 the picture
        EmptyAtSize,     // %1 the picture, %2 its size, %3 the size entry
        NotTheDotsSize,  // %1 the hand picture, %2 its size, %3 the dot's size
        NoOpaquePixel,   // %1 the hand or dot picture, %2 the size entry
        NoCalendar,      // %1 the calendar picture
        DoubleNotTwice,  // %1 the @2x picture, %2 its size, %3 twice the picture's size
        IniNotRead,      // %1 skin.ini, %2 why
        IniTooLarge,     // %1 skin.ini, %2 the largest read, in KiB
        IniNotText,      // %1 skin.ini, %2 the key whose value holds control characters
        IniTooLong,      // %1 skin.ini, %2 the key, %3 the longest kept, in characters
        NotAFolderEntry, // %1 the entry of the skins folder, %2 why
    };
    Kind kind;
    bool blocking = false;
    QStringList values;

    bool operator==(const SkinProblem& other) const {
        return kind == other.kind && blocking == other.blocking && values == other.values;
    }
};

// The problem in a language, on one line, with its values in place.
QString skinProblemText(const SkinProblem& problem, Language language);

// Whether any of the problems makes the skin unusable.
bool anyBlocking(const QList<SkinProblem>& problems);
// The first problem that makes the skin unusable; null when none does.
const SkinProblem* firstBlocking(const QList<SkinProblem>& problems);
