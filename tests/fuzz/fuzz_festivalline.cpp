#include "calendar/festival.h"
#include "fuzzdir.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// The input is a festival cache file. The clock reads such a file again for as long as the
// date it was filled for lasts, so after one real extraction for a fixed date, from an
// archive without members, every run reads the input through the cache itself.
namespace {
struct tm fixedDay() {
    struct tm day = {};
    day.tm_year = 2024 - 1900;
    day.tm_mon = 9;
    day.tm_mday = 1;
    day.tm_wday = 2;
    return day;
}

QString cachePath() {
    return fuzzScratchDir().filePath(QStringLiteral("zorviclock_calendar"));
}

// What the reader may take: the events of the file's first 4096 bytes, up to the first NUL
// as a C string ends, one per line: at most 63 bytes of each, at most eight, no blank ones.
QStringList expectedLines(const QByteArray& file) {
    QStringList lines;
    QByteArray line;
    bool cut = false;
    const auto endLine = [&] {
        QStringDecoder decoder("GB2312");
        QString text = decoder.decode(line);
        text.remove(QLatin1Char('\r'));
        if (!text.trimmed().isEmpty() && lines.size() < 8)
            lines << text;
        line.clear();
        cut = false;
    };
    for (qsizetype i = 0; i < file.size() && i < 4096 && file[i] != '\0'; ++i) {
        if (file[i] == '\n') {
            endLine();
        } else if (!cut) {
            line += file[i];
            cut = line.size() == 63;
        }
    }
    endLine();
    return lines;
}

// The clock's cache, kept from one input to the next.
FestivalCache& cache() {
    static FestivalCache cache(cachePath());
    return cache;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // tar runs beside the lookup and reports through the event loop.
    new QCoreApplication(*argc, *argv);
    const QString start = QDir::currentPath();
    QDir::setCurrent(fuzzScratchDir().path());
    if (QProcess::execute(QStringLiteral("tar"),
                          {QStringLiteral("-czf"), QStringLiteral("data.tgz"),
                           QStringLiteral("--files-from"), QStringLiteral("/dev/null")}) != 0)
        std::abort();
    cache().texts(fixedDay(), QString());
    QDeadlineTimer deadline(std::chrono::seconds(30));
    while (cache().extracting() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QDir::setCurrent(start);
    if (cache().extracting()) {
        std::fprintf(stderr, "tar did not end\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile file(cachePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();

    const QStringList lines = cache().texts(fixedDay(), QString());
    const QStringList expected = expectedLines(bytes);
    if (lines != expected) {
        std::fprintf(stderr, "festival lines \"%s\", expected \"%s\"\n",
                     qUtf8Printable(lines.join(QLatin1Char('|'))),
                     qUtf8Printable(expected.join(QLatin1Char('|'))));
        std::abort();
    }
    if (!QFile::exists(cachePath())) {
        std::fprintf(stderr, "the cache filled for today was removed\n");
        std::abort();
    }
    return 0;
}
