#include "calendar/festival.h"

#include "calendar/datestep.h"
#include "calendar/gb2312.h"
#include "platform/log.h"
#include "platform/shell.h"
#include "platform/shellword.h"
#include "platform/textemplate.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const weekdayRuleMember = "days/M%1W%1D%1.txt";
const char* const fixedDateMember = "days/M%1D%1.txt";
const char* const lunarMember = "days/%1.txt";
const char* const newYearsEveMember = "days/L12D30.txt";
const char* const newYearsEveKey = "L12D30";
const char* const extractCommandStart = "tar -x";
const char* const extractCommandEnd = " -zf %2 -O >%3";

// The position after the one or two ASCII digits that start at position at, or -1 when no
// digit stands there.
qsizetype afterDigits(const QString& text, qsizetype at) {
    qsizetype end = at;
    while (end < text.size() && end - at < 2 && text[end] >= QLatin1Char('0') &&
           text[end] <= QLatin1Char('9'))
        ++end;
    return end > at ? end : -1;
}

// "L", one or two digits, "D", one or two digits, and nothing else: the member name goes into
// a shell command unquoted. Checked by hand rather than by a regular expression, whose
// compiler would stay in the clock's memory for one match a day.
bool isLunarKey(const QString& key) {
    if (!key.startsWith(QLatin1Char('L')))
        return false;
    const qsizetype month = afterDigits(key, 1);
    if (month < 0 || month >= key.size() || key[month] != QLatin1Char('D'))
        return false;
    return afterDigits(key, month + 1) == key.size();
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes the cache's folder when it is missing and checks that it is the user's own: a real
// folder (not a link), owned by the user, closed to everybody else for writing and open to
// the user. Returns why not, or an empty text.
QString checkCacheFolder(const QString& cachePath) {
    const int slash = cachePath.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : cachePath.left(qMax(slash, 1));
    const QByteArray name = QFile::encodeName(folder);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        if (errno != ENOENT || ::mkdir(name.constData(), 0700) != 0 ||
            ::lstat(name.constData(), &status) != 0)
            return QStringLiteral("cache folder %1: %2").arg(folder, systemError(errno));
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("cache folder %1 is not a private folder of this user").arg(folder);
    // The owner's bits count even for root, who could write there anyway.
    if ((status.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR) ||
        ::access(name.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("cache folder %1 is not writable").arg(folder);
    return QString();
}

// An empty line, the answer on most days, needs no converter at all.
QString decodedLine(QByteArrayView bytes, const char* encoding) {
    if (bytes.isEmpty())
        return QString();
    if (qstrcmp(encoding, "GB2312") == 0)
        return decodeGb2312(bytes);
    QStringDecoder decoder(encoding);
    return decoder.decode(bytes);
}

// Reads the first line of the cache: at most 63 bytes, ending after the first line break and
// before the first NUL, as fgets into a 64-byte buffer would. The file is opened without
// following a link and without waiting for a writer, and read only when it is a regular
// file of the user. Returns false with the reason when it is not.
bool readFirstLine(const QString& cachePath, const char* encoding, QString* text,
                   QString* problem) {
    const QByteArray name = QFile::encodeName(cachePath);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A link in place of the cache (ELOOP) is never followed; it goes with the cache.
        if (error == ELOOP)
            ::unlink(name.constData());
        *problem = QStringLiteral("cannot read cache %1: %2").arg(cachePath, systemError(error));
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(fd);
        const bool removed = ::unlink(name.constData()) == 0;
        *problem = QStringLiteral("cache %1 is not a regular file of this user, %2")
                       .arg(cachePath, removed ? QStringLiteral("removed unread")
                                               : QStringLiteral("left unread"));
        return false;
    }
    char line[64];
    ssize_t length = 0;
    while (length < 63) {
        const ssize_t got = ::read(fd, line + length, size_t(63 - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        length += got;
    }
    ::close(fd);
    const char* newline = static_cast<const char*>(std::memchr(line, '\n', size_t(length)));
    if (newline)
        length = newline - line + 1;
    length = ssize_t(::strnlen(line, size_t(length)));
    // A line cut inside a two-byte character loses that half character.
    *text = decodedLine(QByteArrayView(line, length), encoding);
    return true;
}
} // namespace

int weekOfMonth(int monthDay) {
    return monthDay > 0 ? (monthDay + 6) / 7 : 0;
}

QStringList festivalMemberNames(const struct tm& date, const QString& lunarKey,
                                bool lastDayOfYear) {
    const int month = date.tm_mon + 1;
    QStringList names = {
        fillTemplate(QLatin1String(weekdayRuleMember),
                     {month, weekOfMonth(date.tm_mday), date.tm_wday}),
        fillTemplate(QLatin1String(fixedDateMember), {month, date.tm_mday}),
    };
    if (isLunarKey(lunarKey)) {
        names.append(fillTemplate(QLatin1String(lunarMember), lunarKey));
        if (lastDayOfYear && lunarKey != QLatin1String(newYearsEveKey))
            names.append(QLatin1String(newYearsEveMember));
    }
    return names;
}

FestivalArchive festivalArchive(Language language) {
    switch (language) {
    case Language::Traditional:
        return {QStringLiteral("data-zh_TW.tgz"), "UTF-8"};
    case Language::English:
        return {QStringLiteral("data-en.tgz"), "UTF-8"};
    case Language::Simplified:
        break;
    }
    return {};
}

QString festivalCommand(const struct tm& date, const QString& lunarKey, const QString& cachePath,
                        bool lastDayOfYear, const FestivalArchive& archive) {
    QString command = QLatin1String(extractCommandStart);
    for (const QString& name : festivalMemberNames(date, lunarKey, lastDayOfYear))
        command += QLatin1Char(' ') + name;
    return fillTemplate(command + QLatin1String(extractCommandEnd),
                        {shellWord(archive.name), shellWord(cachePath)});
}

QString FestivalCache::text(const struct tm& date, const QString& lunarKey, bool lastDayOfYear,
                            const FestivalArchive& archive) {
    if (m_path.isEmpty()) {
        tellProblem(QStringLiteral("XDG_RUNTIME_DIR is not set to an absolute path, no private "
                                   "folder for the cache"));
        return QString();
    }
    const QString folderProblem = checkCacheFolder(m_path);
    if (!folderProblem.isEmpty()) {
        m_filled.reset();
        tellProblem(folderProblem);
        return QString();
    }
    const int day = dateKey(date);
    if (!m_filled || m_filled->day != day || m_filled->archive != archive.name) {
        // Whatever is there belongs to another day; in the user's own folder nobody else can
        // put anything back before the shell creates the file.
        ::unlink(QFile::encodeName(m_path).constData());
        // The shell creates the file even when tar finds nothing: an empty cache is the
        // answer for the whole day.
        runShell(festivalCommand(date, lunarKey, m_path, lastDayOfYear, archive));
        m_filled = Fill{day, archive.name};
    }
    QString text;
    QString problem;
    if (!readFirstLine(m_path, archive.encoding, &text, &problem)) {
        // Nothing counts as the day's cache, so the next redraw tries again.
        m_filled.reset();
        tellProblem(problem);
        return QString();
    }
    m_toldProblem.clear();
    return text;
}

void FestivalCache::clear() {
    m_filled.reset();
    // A problem that lasts is told again for the new day, once.
    m_toldProblem.clear();
    if (!m_path.isEmpty())
        ::unlink(QFile::encodeName(m_path).constData());
}

void FestivalCache::tellProblem(const QString& problem) {
    if (m_toldProblem == problem)
        return;
    m_toldProblem = problem;
    zlog("no festival text: %s", qUtf8Printable(problem));
}

QString defaultFestivalCache() {
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.startsWith(QLatin1Char('/')))
        return QString();
    return runtime + QStringLiteral("/zorviclock/calendar");
}
