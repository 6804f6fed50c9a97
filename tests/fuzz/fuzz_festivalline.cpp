#include "calendar/festival.h"
#include "fuzzdir.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// The input is a festival cache file. The clock reads such a file again for as long as the
// date it was filled for lasts, so after one real extraction for a fixed date every run
// reads the input through festivalText itself.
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Extracting from a folder without data.tgz leaves an empty cache filled for the day.
    const QString start = QDir::currentPath();
    QDir::setCurrent(fuzzScratchDir().path());
    cache().text(fixedDay(), QString());
    QDir::setCurrent(start);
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
