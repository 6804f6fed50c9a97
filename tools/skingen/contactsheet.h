#pragma once

#include "skins.h"

#include <QImage>
#include <QList>

// A sheet for looking the skins over: each row one skin at 10:08:30 as the window shows it,
// at natural size, half and quarter size on dark and light desktops, then its calendar page.
QImage drawContactSheet(const QList<SkinImages>& skins);

// The six images of a skin read back from their files.
SkinImages loadSkin(const QString& basePath);
