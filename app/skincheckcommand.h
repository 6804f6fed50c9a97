#pragma once

#include "i18n/language.h"

#include <QString>

class QTextStream;

// "--check-skin FOLDER": prints what is wrong with the skin, one problem a line, each marked as
// an error (the clock cannot use the skin) or a warning (it works around it), then a last line
// with the verdict. Returns the exit status: 0 when the clock can use the skin at every size
// the menu offers, 1 when it cannot. Needs a QGuiApplication: pictures are loaded as pixmaps.
int printSkinCheck(const QString& path, Language language, QTextStream& out);
