/*
 * Checks two things about page memory: which lines of a /proc/PID/maps listing fontFileMappings
 * accepts as font files, and that releasePageDrawingMemory leaves mapped bytes readable as they
 * were. The parsing test is table driven, and each row pairs a maps text with the ranges it should
 * give back. The release tests map a temporary file through MappedFile, compare the mapping with
 * the bytes the file was written with, call the release, and compare again.
 */
#include "render/pagememory.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// Registers MappedRange with Qt's meta-type system, which QTest::addColumn needs for the
// QList<MappedRange> column.
Q_DECLARE_METATYPE(MappedRange)

namespace {
// One line of /proc/PID/maps.
QByteArray mapping(const QByteArray& line) {
    return line + '\n';
}

// A file of distinct bytes, mapped with the given protection; the mapping goes with it.
class MappedFile {
public:
    // If writing, opening or mapping fails, m_data stays null, and the tests check data() for that
    // before they use the mapping.
    MappedFile(const QString& path, int protection) {
        QFile file(path);
        m_bytes.resize(3 * 4096);
        for (int i = 0; i < m_bytes.size(); ++i)
            m_bytes[i] = char(i * 7 + i / 4096);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size())
            return;
        file.close();
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            return;
        // MAP_PRIVATE keeps writes through the mapping in the process's own copies of the pages,
        // so the file on disk keeps m_bytes. The descriptor can be closed right after, because the
        // mapping keeps its own reference to the file.
        void* address = ::mmap(nullptr, size_t(m_bytes.size()), protection, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (address != MAP_FAILED)
            m_data = static_cast<char*>(address);
    }
    ~MappedFile() {
        if (m_data)
            ::munmap(m_data, size_t(m_bytes.size()));
    }
    char* data() const { return m_data; }
    const QByteArray& bytes() const { return m_bytes; }
    QByteArray mapped() const { return QByteArray(m_data, m_bytes.size()); }

private:
    QByteArray m_bytes;
    char* m_data = nullptr;
};
} // namespace

class TestPageMemory : public QObject {
    Q_OBJECT

private slots:
    void fontFiles_data();
    void fontFiles();
    void readOnlyFontReadsTheSameAfterwards();
    void writtenCopiesAreKept_data();
    void writtenCopiesAreKept();
};

void TestPageMemory::fontFiles_data() {
    QTest::addColumn<QByteArray>("maps");
    QTest::addColumn<QList<MappedRange>>("ranges");
    const QByteArray font = "7f0000000000-7f0001000000 r--p 00000000 fe:00 1057972 "
                            "                   /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    const MappedRange fontRange{0x7f0000000000, 0x7f0001000000};
    QTest::newRow("CJK font collection") << mapping(font) << QList<MappedRange>{fontRange};
    QTest::newRow("fontconfig cache, shared")
        << mapping("7f00dfe3c000-7f00dfe49000 r--s 00000000 fe:00 409429   "
                   "/var/cache/fontconfig/a4e60e8d1e10d2fdff3fe3037a1845fb-le64.cache-8")
        << QList<MappedRange>{{0x7f00dfe3c000, 0x7f00dfe49000}};
    QTest::newRow("font of the user, blank in the path, upper-case extension")
        << mapping("1000-3000 r--p 00000000 fe:00 12 /home/a b/.fonts/My Font.OTF")
        << QList<MappedRange>{{0x1000, 0x3000}};
    // The font line must be picked out from the heap, shared library and anonymous mappings around
    // it.
    QTest::newRow("among libraries, heap and anonymous mappings")
        << mapping("55d000000000-55d000100000 rw-p 00000000 00:00 0    [heap]") +
               mapping("7f0002000000-7f0002100000 r-xp 00007000 fe:00 33 "
                       "/usr/lib/x86_64-linux-gnu/libfreetype.so.6.18.3") +
               mapping(font) + mapping("7f0003000000-7f0003021000 rw-p 00000000 00:00 0")
        << QList<MappedRange>{fontRange};
    QTest::newRow("writable mapping of a font")
        << mapping("1000-3000 rw-p 00000000 fe:00 12 /usr/share/fonts/a.ttf")
        << QList<MappedRange>{};
    QTest::newRow("font deleted since it was mapped")
        << mapping("1000-3000 r--p 00000000 fe:00 12 /usr/share/fonts/a.ttf (deleted)")
        << QList<MappedRange>{};
    // Neither a .cache-8 name outside the fontconfig cache folder nor a library inside a folder
    // named fontconfig counts.
    QTest::newRow("cache-like name outside fontconfig")
        << mapping("1000-3000 r--p 00000000 fe:00 12 /var/cache/other/x.cache-8")
        << QList<MappedRange>{};
    QTest::newRow("library named like a font folder")
        << mapping("1000-3000 r--p 00000000 fe:00 12 /usr/lib/fontconfig/libx.so")
        << QList<MappedRange>{};
    // This path is accepted in the row that follows, so here only the unparsable start address
    // rejects the line.
    QTest::newRow("broken range") << mapping("zz-3000 r--p 00000000 fe:00 12 /f/a.ttf")
                                  << QList<MappedRange>{};
    QTest::newRow("last line without its line break")
        << QByteArray("1000-3000 r--p 00000000 fe:00 12 /f/a.ttf")
        << QList<MappedRange>{{0x1000, 0x3000}};
    QTest::newRow("nothing") << QByteArray() << QList<MappedRange>{};
}

void TestPageMemory::fontFiles() {
    QFETCH(QByteArray, maps);
    QTEST(fontFileMappings(maps), "ranges");
}

// The font's pages are dropped from the clock's memory, never from the font: FreeType reads
// the same bytes at the next page.
void TestPageMemory::readOnlyFontReadsTheSameAfterwards() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MappedFile font(dir.filePath(QStringLiteral("page.ttf")), PROT_READ);
    QVERIFY(font.data());
    QCOMPARE(font.mapped(), font.bytes());
    // Only the path matters in this made-up line: the check confirms that a .ttf in the temporary
    // folder is recognised as a font, so the mapping under test is of the kind being looked for.
    QVERIFY(fontFileMappings(QByteArray("1000-2000 r--p 0 0:0 1 ") +
                             QFile::encodeName(dir.filePath(QStringLiteral("page.ttf"))))
                .size() == 1);
    releasePageDrawingMemory();
    QCOMPARE(font.mapped(), font.bytes());
}

void TestPageMemory::writtenCopiesAreKept_data() {
    QTest::addColumn<bool>("readOnlyAfterwards");
    QTest::newRow("still writable") << false;
    QTest::newRow("made read-only after writing") << true;
}

// A mapping that holds bytes the file does not have keeps them.
void TestPageMemory::writtenCopiesAreKept() {
    QFETCH(bool, readOnlyAfterwards);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MappedFile font(dir.filePath(QStringLiteral("written.ttf")), PROT_READ | PROT_WRITE);
    QVERIFY(font.data());
    // Writing every page of a private mapping gives the process its own copies, holding bytes the
    // file does not have.
    const QByteArray written(3 * 4096, 'w');
    std::copy(written.begin(), written.end(), font.data());
    // Making the pages read-only afterwards keeps those private copies, so a mapping that now
    // looks like a read-only font still holds written bytes, and they must survive.
    if (readOnlyAfterwards)
        QCOMPARE(::mprotect(font.data(), size_t(written.size()), PROT_READ), 0);
    releasePageDrawingMemory();
    QCOMPARE(font.mapped(), written);
}

QTEST_APPLESS_MAIN(TestPageMemory)
#include "tst_pagememory.moc"
