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

// What the reader may take: up to 63 bytes, ending after the first newline, and ending
// before the first NUL as a C string does.
QByteArray firstLineBytes(const QByteArray& file) {
    QByteArray line = file.left(63);
    const qsizetype newline = line.indexOf('\n');
    if (newline >= 0)
        line.truncate(newline + 1);
    const qsizetype nul = line.indexOf('\0');
    if (nul >= 0)
        line.truncate(nul);
    return line;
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
    cache().text(fixedDay(), QString());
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

    const QString text = cache().text(fixedDay(), QString());
    QStringDecoder decoder("GB2312");
    const QString expected = decoder.decode(firstLineBytes(bytes));
    if (text != expected) {
        std::fprintf(stderr, "festival line \"%s\", expected \"%s\"\n", qUtf8Printable(text),
                     qUtf8Printable(expected));
        std::abort();
    }
    if (!QFile::exists(cachePath())) {
        std::fprintf(stderr, "the cache filled for today was removed\n");
        std::abort();
    }
    return 0;
}
