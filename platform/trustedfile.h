#pragma once

#include <QString>

// Whether a file the clock runs or reads can be taken as the user's own: the file, with its
// links followed, and the folder that holds it belong to this user or to root, and nobody
// else may change them (a folder open to all with its sticky bit set, as /tmp, lets nobody
// replace another's file). Empty when it can; otherwise why not, for a log line. A program
// or a data file put into a shared folder by another user must never run or be read as the
// clock's own.
QString untrustedReason(const QString& path);

inline bool isTrustedFile(const QString& path) {
    return untrustedReason(path).isEmpty();
}
