#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A scratch folder for the files a target writes on every run, in memory where the machine
// has /dev/shm, so that the disk does not slow the run. Removed when the process ends.
inline const QTemporaryDir& fuzzScratchDir() {
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/zorvi-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/zorvi-fuzz-XXXXXX"));
    return dir;
}
