#include "platform/trustedfile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool ownedHere(const struct stat& status) {
    return status.st_uid == ::geteuid() || status.st_uid == 0;
}
} // namespace

QString untrustedReason(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    struct stat file {};
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &file) != 0)
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!ownedHere(file))
        return QStringLiteral("%1 belongs to another user").arg(path);
    if ((file.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("%1 may be changed by other users").arg(path);
    const QString folder = QFileInfo(target).path();
    struct stat parent {};
    if (::stat(QFile::encodeName(folder).constData(), &parent) != 0)
        return QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (!ownedHere(parent))
        return QStringLiteral("%1 is in a folder of another user").arg(path);
    if ((parent.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (parent.st_mode & S_ISVTX) == 0)
        return QStringLiteral("%1 is in a folder other users may change").arg(path);
    return QString();
}
