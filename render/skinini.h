#pragma once

#include "i18n/language.h"
#include "render/skinproblem.h"

#include <QList>
#include <QString>

// What a skin folder's "skin.ini" says about the skin, from its [skin] group:
//   name=Meadow            the name in every language without its own
//   name[zh_CN]=草地       simplified Chinese
//   name[zh_TW]=草地       traditional Chinese
//   author=...  licence=...
// It is read with the toolkit's INI reader, as UTF-8; a value with a comma is taken whole.
struct SkinIni {
    QString name;
    QString simplifiedName;
    QString traditionalName;
    QString author;
    QString licence;
    // What kept a value out or shortened it; none of these is blocking.
    QList<SkinProblem> problems;
};

// A name longer than this many characters is cut to it, its last character an ellipsis; the
// author and the licence likewise at kSkinIniTextLimit. The menu stays narrow either way.
inline constexpr int kSkinIniNameLimit = 40;
inline constexpr int kSkinIniTextLimit = 200;
// A larger file is not read at all: a skin's few lines are far smaller.
inline constexpr qint64 kSkinIniFileLimit = 64 * 1024;

// Reads the file; a missing file gives empty values and no problem. A file that is not a
// regular file, not the user's own (isTrustedFile), larger than kSkinIniFileLimit or not in
// the INI format or not UTF-8 text gives empty values and one problem: the folder's name stands
// in. A value with control characters is left empty, with a problem.
SkinIni readSkinIni(const QString& path);

// The name the menu shows in a language: that language's own name, else name=, else the
// folder's name.
QString skinShownName(const SkinIni& ini, Language language, const QString& folderName);
