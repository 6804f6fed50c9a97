/*
 * Writes an executable shell script that appends its own path and arguments to a log, then reads
 * that log back. Tests use this to check which command a chime ran.
 */
#include "tests/chime/fakeplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool writeFakePlayer(const QString& path, const QString& logPath, const QString& after) {
    QFile script(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !script.open(QIODevice::WriteOnly))
        return false;
    // The log's path in single quotes, each quote in it written as '\''.
    QByteArray quotedLog = QFile::encodeName(logPath);
    // A log path a'b becomes 'a'\''b': the quote closes, an escaped quote follows, and the quote
    // reopens.
    quotedLog.replace("'", "'\\''");
    script.write("#!/bin/sh\nprintf '%s\\n' \"$0 $*\" >> '" + quotedLog + "'\n" + after.toUtf8() +
                 "\n");
    script.close();
    // Adds the owner's execute bit to the new file's permissions; without it the script cannot run
    // as a player.
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

QStringList loggedCalls(const QString& logPath) {
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // Each run appends one line, so there is one entry per run; blank lines are dropped.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool touchFile(const QString& path) {
    QFile file(path);
    // Opening for writing truncates an existing file to empty.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly);
}
