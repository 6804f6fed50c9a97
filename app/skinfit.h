#pragma once

#include "render/skinimage.h" // calendarSizeCode

#include <QSize>
#include <QString>

// The size of the largest screen, by area, in logical pixels; empty without a screen.
QSize largestScreenSize();

// The size code a skin is loaded at so that neither its face nor its calendar page is larger
// than limit (the largest screen): sizeCode when they fit, else the next smaller one that does
// (fittingSizeCode), with a log line. The size code the user chose stays the setting, so the
// skin grows again on a larger screen.
int skinSizeCodeWithin(const QString& skin, int sizeCode, QSize limit);
