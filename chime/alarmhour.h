#pragma once

#include <QByteArray>

// The hour an alarm asks for: the decimal number at the start of the text, read as "%d"
// reads it (leading blanks, an optional sign, digits), or 0 when there is none. Numbers
// beyond the range of int stop at its ends.
int alarmHour(const QByteArray& first);
