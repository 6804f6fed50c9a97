#include "platform/trustedfile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool ownedHere(const struct stat& status) {
    return status.st_uid == ::geteuid() || status.st_uid == 0;
}

// The user's own group, as Debian gives every user one of the same name with nobody else in
// it: a file it may write (umask 002) is still the user's alone.
bool privateGroup(gid_t gid) {
    const struct passwd* user = ::getpwuid(::geteuid());
    const struct group* group = ::getgrgid(gid);
    return user && group && user->pw_gid == gid &&
           std::strcmp(user->pw_name, group->gr_name) == 0 && (!group->gr_mem || !group->gr_mem[0]);
}

bool othersMayWrite(const struct stat& status) {
    if ((status.st_mode & S_IWOTH) != 0)
        return true;
    return (status.st_mode & S_IWGRP) != 0 && !privateGroup(status.st_gid);
}

// Why nobody but the user or root may change what a folder holds, or why not.
QString folderProblem(const QString& folder, const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (!ownedHere(status))
        return QStringLiteral("%1 is in a folder of another user").arg(path);
    // A folder open to all with the sticky bit, as /tmp, lets nobody replace another's file.
    if (othersMayWrite(status) && (status.st_mode & S_ISVTX) == 0)
        return QStringLiteral("%1 is in a folder other users may change").arg(path);
    return QString();
}
} // namespace

QString untrustedReason(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    struct stat file {};
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &file) != 0)
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!ownedHere(file))
        return QStringLiteral("%1 belongs to another user").arg(path);
    if (othersMayWrite(file))
        return QStringLiteral("%1 may be changed by other users").arg(path);
    // Both the folder the file is in and, for a link, the folder the link is in: whoever may
    // replace the link chooses the file.
    const QString problem = folderProblem(QFileInfo(target).path(), path);
    if (!problem.isEmpty())
        return problem;
    return folderProblem(QFileInfo(QFileInfo(path).absoluteFilePath()).path(), path);
}
