#include "calendar/festival.h"

#include "calendar/datestep.h"
#include "calendar/gb2312.h"
#include "platform/log.h"
#include "platform/privatefolder.h"
#include "platform/runtimefolder.h"
#include "platform/textemplate.h"
#include "platform/trustedfile.h"

#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTimer>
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

// The position after the one or two ASCII digits that start at position at, or -1 when no
// digit stands there.
qsizetype afterDigits(const QString& text, qsizetype at) {
    qsizetype end = at;
    while (end < text.size() && end - at < 2 && text[end] >= QLatin1Char('0') &&
           text[end] <= QLatin1Char('9'))
        ++end;
    return end > at ? end : -1;
}

// "L", one or two digits, "D", one or two digits, and nothing else: the member name goes to
// tar, which would take a text starting with "-" for an option. Checked by hand rather than by a
// regular expression, whose compiler would stay in the clock's memory for one match a day.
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

QString cacheFolderProblem(const QString& cachePath) {
    const int slash = cachePath.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : cachePath.left(qMax(slash, 1));
    const QString problem = privateFolderProblem(folder);
    return problem.isEmpty() ? problem : QStringLiteral("cache ") + problem;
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

// Reads the cache's lines, one event each, without their line breaks: at most eventLimit of
// them, each cut at 63 bytes as fgets into a 64-byte buffer would cut it (the rest of a
// longer line is skipped), all of them before the first NUL, empty lines left out. The file
// is opened without following a link and without waiting for a writer, and read only when
// it is a regular file of the user. Returns false with the reason when it is not.
bool readLines(const QString& cachePath, const char* encoding, QStringList* lines,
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
    QByteArray bytes(FestivalCache::festivalOutputCap, Qt::Uninitialized);
    qsizetype length = 0;
    while (length < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + length, size_t(bytes.size() - length));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        length += got;
    }
    ::close(fd);
    bytes.truncate(length);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    lines->clear();
    for (const QByteArray& line : bytes.split('\n')) {
        if (lines->size() == FestivalCache::eventLimit)
            break;
        // A line cut inside a two-byte character loses that half character.
        const QString text = decodedLine(line.first(qMin<qsizetype>(line.size(), 63)), encoding)
                                 .remove(QLatin1Char('\r'));
        if (!text.trimmed().isEmpty())
            lines->append(text);
    }
    return true;
}
// Writes the day's cache as a new file of the user's own; an empty one when tar found
// nothing. In the user's own folder nobody else can put anything there after the unlink;
// whatever still stands in the way (a folder) is left, and the read that follows says why.
void writeCache(const QString& cachePath, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(cachePath);
    ::unlink(name.constData());
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t put =
            ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        written += put;
    }
    ::close(fd);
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

FestivalArchive festivalArchive(Language language, Region region) {
    switch (language) {
    case Language::Traditional:
        switch (region) {
        case Region::Taiwan:
            return {QStringLiteral("data-zh_TW.tgz"), "UTF-8"};
        case Region::HongKongMacau:
            return {QStringLiteral("data-zh_HK.tgz"), "UTF-8"};
        case Region::Mainland:
            break;
        }
        return {QStringLiteral("data-zh_Hant.tgz"), "UTF-8"};
    case Language::English:
        return {QStringLiteral("data-en.tgz"), "UTF-8"};
    case Language::Simplified:
        break;
    }
    return {};
}

QStringList festivalTarArguments(const struct tm& date, const QString& lunarKey, bool lastDayOfYear,
                                 const FestivalArchive& archive) {
    return QStringList{QStringLiteral("-x")} + festivalMemberNames(date, lunarKey, lastDayOfYear) +
           QStringList{QStringLiteral("-zf"), archive.name, QStringLiteral("-O")};
}

FestivalCache::FestivalCache(QString path) : m_path(std::move(path)) {}

FestivalCache::~FestivalCache() {
    stopExtraction();
}

QStringList FestivalCache::texts(const struct tm& date, const QString& lunarKey, bool lastDayOfYear,
                                 const FestivalArchive& archive) {
    if (m_path.isEmpty()) {
        tellProblem(QStringLiteral("XDG_RUNTIME_DIR is not an absolute path, no private folder "
                                   "for the cache"));
        return {};
    }
    const QString folderProblem = cacheFolderProblem(m_path);
    if (!folderProblem.isEmpty()) {
        m_filled.reset();
        stopExtraction();
        tellProblem(folderProblem);
        return {};
    }
    const Fill wanted{dateKey(date), archive.name};
    if (!m_filled || !(*m_filled == wanted)) {
        if (m_extracting && *m_extracting == wanted)
            return {};
        m_filled.reset();
        // Whatever is there belongs to another day.
        ::unlink(QFile::encodeName(m_path).constData());
        const QString untrusted =
            QFile::exists(archive.name) ? untrustedReason(archive.name) : QString();
        if (!untrusted.isEmpty()) {
            stopExtraction();
            tellProblem(QStringLiteral("archive not read: ") + untrusted);
            return {};
        }
        extract(festivalTarArguments(date, lunarKey, lastDayOfYear, archive), wanted);
        return {};
    }
    QStringList lines;
    QString problem;
    if (!readLines(m_path, archive.encoding, &lines, &problem)) {
        // Nothing counts as the day's cache, so the next redraw tries again.
        m_filled.reset();
        tellProblem(problem);
        return {};
    }
    m_toldProblem.clear();
    return lines;
}

void FestivalCache::extract(const QStringList& arguments, const Fill& fill) {
    stopExtraction();
    m_extracting = fill;
    m_output.clear();
    m_tar = new QProcess(&m_processes);
    // tar names the members it does not find on its standard error: most days have none.
    m_tar->setStandardErrorFile(QProcess::nullDevice());
    m_tar->setStandardInputFile(QProcess::nullDevice());
    QProcess* tar = m_tar;
    QObject::connect(tar, &QProcess::readyReadStandardOutput, &m_processes, [this, tar] {
        if (tar != m_tar)
            return;
        m_output += tar->read(festivalOutputCap - m_output.size());
        if (m_output.size() >= festivalOutputCap) {
            // The page shows a few short lines; the rest of a long member is never unpacked.
            tar->closeReadChannel(QProcess::StandardOutput);
            tar->kill();
        }
    });
    QObject::connect(tar, &QProcess::finished, &m_processes, [this, tar] {
        if (tar == m_tar)
            finishExtraction();
    });
    QObject::connect(tar, &QProcess::errorOccurred, &m_processes,
                     [this, tar](QProcess::ProcessError error) {
                         if (tar == m_tar && error == QProcess::FailedToStart)
                             finishExtraction();
                     });
    // A tar that hangs gives up its day after a while; the page then shows no text.
    QTimer::singleShot(festivalTimeLimit, tar, [tar] { tar->kill(); });
    tar->start(QStringLiteral("tar"), arguments);
}

void FestivalCache::finishExtraction() {
    QProcess* tar = m_tar;
    m_tar = nullptr;
    m_output += tar->read(qMax<qsizetype>(0, festivalOutputCap - m_output.size()));
    tar->deleteLater();
    m_filled = m_extracting;
    m_extracting.reset();
    writeCache(m_path, m_output.left(festivalOutputCap));
    m_output.clear();
    // Told from the event loop, never from inside the lookup that started tar: the clock
    // answers by drawing the page again.
    QMetaObject::invokeMethod(
        &m_processes,
        [this] {
            if (m_arrived)
                m_arrived();
        },
        Qt::QueuedConnection);
}

void FestivalCache::stopExtraction() {
    m_extracting.reset();
    m_output.clear();
    if (!m_tar)
        return;
    QProcess* tar = m_tar;
    m_tar = nullptr;
    QObject::disconnect(tar, nullptr, &m_processes, nullptr);
    // Killed first: the wait is only for the system to take the process away, never for
    // tar's work.
    tar->kill();
    tar->waitForFinished();
    delete tar;
}

void FestivalCache::clear() {
    stopExtraction();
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
    const QString folder = clockRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/calendar");
}
