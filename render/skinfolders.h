#pragma once

#include "i18n/language.h"

#include <QList>
#include <QString>
#include <QStringList>

// The skins folder of the user, "$XDG_DATA_HOME/zorviclock/skins" (by default
// ~/.local/share/zorviclock/skins); it may not exist yet.
QString userSkinsFolder();

// Every folder the clock looks in for skins, the user's first, then "zorviclock/skins" in each
// of the system's data folders ($XDG_DATA_DIRS), each once.
QStringList skinsFolders();

// A skin found in a skins folder.
struct FoundSkin {
    QString folder;  // where it was found, as the skins folder names it
    QString base;    // the base path of its pictures, as the settings keep it
    QString name;    // as the menu shows it (skinShownName)
    QString author;  // from skin.ini
    QString licence; // from skin.ini
    QString problem; // why it cannot be used, in the language asked; empty when it can
};

struct SkinListing {
    QList<FoundSkin> skins; // at most the cap, in the order of their folder names
    int found = 0;          // how many there were before the cap
};

// The skins in the folders: each entry that is a folder or a link (hidden ones left out).
// A name found in an earlier folder hides the same name in a later one, as the user's own skin
// hides a system one. Only the first cap, by folder name, are read further: their skin.ini,
// and their pictures' headers (SkinCheckDepth::Headers) for the problem shown. An entry that
// is not a folder (a broken link, a link loop) is listed with why.
SkinListing listSkins(const QStringList& folders, Language language, int cap);
