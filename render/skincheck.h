#pragma once

#include "render/skinproblem.h"

#include <QList>
#include <QString>

// Where a skin's files are. A skin folder of the user's holds "skin.png", "skin_cal.png",
// "skin_h.png", "skin_m.png", "skin_s.png", "skin_dot.png" and "skin.ini"; a shipped skin is a
// base path such as "skin/flower", its pictures "skin/flower.png" and so on, without an ini.
struct SkinFiles {
    QString base; // what the settings record keeps and setSkin takes
    QString ini;  // empty for a skin without a folder of its own
};

// The file name every picture of a skin folder starts with.
inline constexpr char kSkinFolderBase[] = "skin";

// A folder's files, or the path taken as a base path when it is not a folder.
SkinFiles skinFilesAt(const QString& path);

// The size codes a skin is checked at: those the menu offers.
inline constexpr int kCheckedSizeCodes[] = {-2, 1, 2, 4};

enum class SkinCheckDepth {
    // What the files' headers tell: which pictures are there and may be read, their sizes,
    // their "@2x" pictures and skin.ini. Fast enough for every skin at each opening of the menu.
    Headers,
    // Also decodes each picture as the clock loads it and looks for opaque pixels.
    Pictures,
};

// Everything wrong with the skin, pictures in the order the clock loads them, then skin.ini.
// A picture is only decoded once its header shows it is one the clock reads (the user's own,
// a picture file, no larger than kSkinPictureLimit either way), so a huge or hostile file costs
// a header's read. The pictures are judged by the clock's own loader (loadSkinPicture) and
// mask (prepareHandMask): a skin without blocking problems is one the clock shows at every
// size the menu offers.
QList<SkinProblem> checkSkin(const SkinFiles& files, SkinCheckDepth depth);
