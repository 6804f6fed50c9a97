#pragma once

#include <QString>

// The day page's weekday in simplified Chinese, written top to bottom: one character per
// CR LF-ended line; wday is 0 (Sunday) to 6, anything else gives an empty text.
QString verticalWeekdayText(int wday);
