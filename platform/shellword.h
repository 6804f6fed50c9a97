#pragma once

#include <QString>

// One word for a shell command line: the text itself when the shell would take it as it
// stands (as every path the clock ships with), otherwise quoted so that blanks and shell
// characters in a path reach the program unchanged.
QString shellWord(const QString& text);
