#pragma once

#include <QString>
#include <QStringList>

// What the clock's command line asks for, decided before any window or settings file is
// touched. The toolkit's own options (-platform xcb, -style=fusion, --display :1, ...) are
// left to the toolkit; the settings file is the last other argument.
struct CommandLine {
    enum Action { Run, Help, Version, UsageError, CheckSkin };
    Action action = Run;
    // Run: the settings file, "clock.conf" when none is given.
    QString configPath;
    // Run: how many of the arguments (the program name included) go to the toolkit; the
    // ones after "--" are the clock's alone.
    int toolkitArgumentCount = 0;
    // CheckSkin: the skin folder (or a shipped skin's base path) to check.
    QString skinToCheck;
    // UsageError: what was wrong, in one line.
    QString problem;
};

// args holds the whole command line, the program name first.
CommandLine parseCommandLine(const QStringList& args);

// The texts printed for --help (several lines), --version and after a usage error (one line
// each, ending in a line feed).
QString clockHelpText();
QString clockVersionText();
QString clockUsageLine();
// What to print for a line that is not Run: the help, the version, or the problem followed
// by the usage line.
QString commandLineReply(const CommandLine& line);
