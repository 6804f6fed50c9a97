/*
 * Shares the hourly chime among one user's clocks through a small file holding "HOUR SINCEBOOT": a
 * claim checks the folder and the file, takes an exclusive lock without waiting, reads the record,
 * and writes its own when the hour is not taken. Trouble with the folder or file lets the chime
 * sound anyway.
 */
#include "chime/hourclaim.h"

#include "platform/log.h"
#include "platform/privatefolder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The window within which the same hour is the same chime, as HourlyChime counts repeats.
constexpr std::chrono::minutes kSameChime{1};

// Refuses only a record of exactly two numbers whose hour matches and whose time since boot lies
// within a minute either way; with hour 3600 recorded at 5000 ms, a claim of hour 3600 at 40000 ms
// differs by 35000 ms, under 60000, and is refused.
bool claimRefusedBy(const QByteArray& recorded, time_t hourStart,
                    std::chrono::milliseconds sinceBoot) {
    const QList<QByteArray> fields = recorded.trimmed().split(' ');
    if (fields.size() != 2)
        return false;
    bool hourOk = false;
    bool atOk = false;
    const long long hour = fields[0].toLongLong(&hourOk);
    const long long at = fields[1].toLongLong(&atOk);
    return hourOk && atOk && hour == static_cast<long long>(hourStart) &&
           std::llabs(sinceBoot.count() - at) < std::chrono::milliseconds(kSameChime).count();
}

// Logs why the claim file is bypassed and returns true, so the caller chimes.
bool chimeAnyway(const QString& why) {
    zlog("hourly chime not shared with other clocks: %s", qUtf8Printable(why));
    return true;
}
} // namespace

bool claimChimeHour(const QString& claimFile, time_t hourStart,
                    std::chrono::milliseconds sinceBoot) {
    // An empty claim path means no sharing: the hour is always this clock's.
    if (claimFile.isEmpty())
        return true;
    const QString folderProblem = privateFolderProblem(QFileInfo(claimFile).path());
    if (!folderProblem.isEmpty())
        return chimeAnyway(folderProblem);
    const QByteArray name = QFile::encodeName(claimFile);
    // O_NOFOLLOW refuses a symbolic link in the file's place, O_NONBLOCK keeps the open from
    // waiting on a special file, and mode 0600 keeps a new file private.
    const int fd =
        ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return chimeAnyway(claimFile + QStringLiteral(": ") +
                           QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {};
    // fstat on the open descriptor checks the very file that was opened, not whatever the path
    // names later.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(fd);
        return chimeAnyway(claimFile + QStringLiteral(" is not a regular file of this user"));
    }
    // Held only for the few calls below; a clock that finds it held is beaten to the hour.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    char recorded[64];
    const ssize_t got = ::pread(fd, recorded, sizeof recorded, 0);
    // A failed read counts as no record, so the clock takes the hour; at most 64 bytes are read.
    bool mine = got < 0 || !claimRefusedBy(QByteArray(recorded, int(qMax<ssize_t>(got, 0))),
                                           hourStart, sinceBoot);
    if (mine) {
        const QByteArray record = QByteArray::number(static_cast<long long>(hourStart)) + ' ' +
                                  QByteArray::number(static_cast<long long>(sinceBoot.count())) +
                                  '\n';
        // Truncating first leaves no tail of a longer older record; a failed write is only logged
        // and the claim still stands.
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, record.constData(), size_t(record.size()), 0) != record.size())
            zlog("hourly chime: cannot note the hour in %s", qUtf8Printable(claimFile));
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return mine;
}

time_t comingFullHour(time_t now, const struct tm& local) {
    // Taking off the minutes and seconds gives the start of the current hour, and 3600 more the
    // next; at 14:59:58 local time that is 15:00:00.
    return now - local.tm_min * 60 - local.tm_sec + 3600;
}
