#pragma once

#include <QString>
#include <QStringList>

// A stand-in for a sound player: an executable shell script that appends one line to a log
// for each run, "$0 $*": how it was called and its arguments, blank-separated. Then it runs
// `after`, a line of shell, if given.
bool writeFakePlayer(const QString& path, const QString& logPath, const QString& after = {});

// The lines logged so far, oldest first; none when the log does not exist.
QStringList loggedCalls(const QString& logPath);

// Writes an empty file, making the folders on the way.
bool touchFile(const QString& path);
