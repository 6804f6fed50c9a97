#pragma once

#include <QSize>
#include <QString>

// The size of the largest screen, by area, in logical pixels; empty without a screen.
QSize largestScreenSize();

// The size code a skin is loaded at so that neither its face nor its calendar page is larger
// than limit (the largest screen): sizeCode when they fit, else the next smaller one that does
// (fittingSizeCode), with a log line. The size code the user chose stays the setting, so the
// skin grows again on a larger screen.
int skinSizeCodeWithin(const QString& skin, int sizeCode, QSize limit);

// The size code the calendar page is loaded at: never below half its natural size, where a
// page's smallest texts would be a few pixels tall. Codes 3 to 9 (the menu's quarter size
// among them) give half size; all others are the size code itself.
int calendarSizeCode(int sizeCode);
