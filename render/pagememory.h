#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A calendar page is drawn once a day, or once per step while browsing, and then only shown:
// the glyphs are in the page's pixels. What the drawing touched on the way stays resident for
// the rest of the day unless it is handed back: the pages of the font files and fontconfig
// caches that the text layout read (about 1.7 MB for the CJK font and its neighbours, since the
// kernel maps 64 KB around every page read), and the memory the allocator kept after the text
// layout's temporaries were freed. Both come back on their own at the next page: the file pages
// from the kernel's page cache, the heap from the allocator.

// A range of the clock's address space, [start, end).
struct MappedRange {
    quintptr start = 0;
    quintptr end = 0;
    bool operator==(const MappedRange& other) const {
        return start == other.start && end == other.end;
    }
};

// A font file that FreeType maps to read it, or a fontconfig cache.
inline bool isFontFileName(const QByteArray& path) {
    const QByteArray lower = path.toLower();
    for (const char* extension : {".ttf", ".ttc", ".otf", ".otc", ".pfb", ".pcf"}) {
        if (lower.endsWith(extension))
            return true;
    }
    const qsizetype cache = lower.lastIndexOf(".cache-");
    if (cache < 0 || !lower.contains("/fontconfig/") || lower.indexOf('/', cache) >= 0)
        return false;
    const QByteArray version = lower.mid(cache + 7);
    return !version.isEmpty() &&
           std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The mappings of a /proc/PID/maps text that hold font files or fontconfig caches read-only:
// neither writable nor executable. A file deleted since it was mapped ("... (deleted)") is
// left alone.
inline QList<MappedRange> fontFileMappings(const QByteArray& maps) {
    QList<MappedRange> ranges;
    qsizetype lineStart = 0;
    while (lineStart < maps.size()) {
        qsizetype lineEnd = maps.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = maps.size();
        // start-end perms offset device inode path; the path may hold blanks.
        const QByteArrayView line(maps.constData() + lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        const qsizetype dash = line.indexOf('-');
        const qsizetype blank = line.indexOf(' ');
        const qsizetype path = line.indexOf('/');
        if (dash < 0 || blank < dash || path < blank || !line.sliced(blank + 1).startsWith("r--") ||
            !isFontFileName(line.sliced(path).toByteArray()))
            continue;
        bool startOk = false;
        bool endOk = false;
        const MappedRange range{
            quintptr(line.first(dash).toULongLong(&startOk, 16)),
            quintptr(line.sliced(dash + 1, blank - dash - 1).toULongLong(&endOk, 16))};
        if (startOk && endOk && range.start < range.end)
            ranges.append(range);
    }
    return ranges;
}

// Whether a mapping holds pages of its own rather than the file's: a private copy written
// before the mapping was made read-only, resident or swapped out. Dropping such pages would
// lose what was written, so the mapping is left alone; so it is when the page map cannot be
// read.
inline bool holdsOwnPages(int pageMap, const MappedRange& range) {
    constexpr quint64 present = quint64(1) << 63;
    constexpr quint64 swapped = quint64(1) << 62;
    constexpr quint64 filePage = quint64(1) << 61;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    quint64 entries[512];
    for (quintptr page = range.start / pageSize; page < range.end / pageSize;) {
        const size_t count = std::min<size_t>(512, range.end / pageSize - page);
        const ssize_t got =
            ::pread(pageMap, entries, count * sizeof(quint64), off_t(page * sizeof(quint64)));
        if (got != ssize_t(count * sizeof(quint64)))
            return true;
        for (size_t i = 0; i < count; ++i) {
            if ((entries[i] & (present | swapped)) && !(entries[i] & filePage))
                return true;
        }
        page += count;
    }
    return false;
}

// Hands back what drawing a page left resident: the file pages of the fonts (read again from
// the page cache when the next page needs them) and the allocator's free memory.
inline void releasePageDrawingMemory() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    const int pageMap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pageMap >= 0 && maps.open(QIODevice::ReadOnly)) {
        for (const MappedRange& range : fontFileMappings(maps.readAll())) {
            if (!holdsOwnPages(pageMap, range))
                ::madvise(reinterpret_cast<void*>(range.start), range.end - range.start,
                          MADV_DONTNEED);
        }
    }
    if (pageMap >= 0)
        ::close(pageMap);
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}
