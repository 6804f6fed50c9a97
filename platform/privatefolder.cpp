/*
 * Checks a folder with lstat, so a symbolic link is judged as itself and not followed, and makes
 * the folder with mode 0700 only when lstat reports it missing; each failing test returns a
 * message naming the folder.
 */
#include "platform/privatefolder.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

QString privateFolderProblem(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        // After a successful mkdir, lstat runs again so the new folder passes the same owner and
        // mode tests below.
        if (errno != ENOENT || ::mkdir(name.constData(), 0700) != 0 ||
            ::lstat(name.constData(), &status) != 0)
            return QStringLiteral("folder %1: %2")
                .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("folder %1 is not a private folder of this user").arg(folder);
    // The owner's bits count even for root, who could write there anyway.
    if ((status.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR) ||
        ::access(name.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("folder %1 is not writable").arg(folder);
    return QString();
}
