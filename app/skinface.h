#pragma once

#include <QString>

// Whether a skin's face image loads and keeps at least one pixel at the size code. The face
// is the one image a skin cannot do without: entering clock mode without it ends the program,
// so a skin is checked with this before it replaces the current one.
bool hasUsableFace(const QString& skin, int size);
