/*
 * Tests the festival-text lookup of the day page: which archive members a date asks for, the tar
 * command line built from them, which archive a language and region use, and the one-day cache
 * that holds tar's output. init() gives each test a fresh scratch folder and makes it current,
 * since tar is handed the archive name without a folder; buildArchive packs a small data.tgz
 * there. Lookups go through one FestivalCache per path kept in m_caches, so repeated lookups meet
 * the same cache object as successive redraws do. waitedText follows the asynchronous path: a
 * first lookup may only start tar, then the test waits for the arrival callback and asks again.
 * LogCapture and FakePrograms borrow standard output and PATH for a test's duration, and the
 * shipped-archive tests switch into ZORVI_RUNDIR to read the real archives.
 */
#include "calendar/festival.h"
#include "calendar/lunar.h"
#include "calendar/lunaryears.h"
#include "tests/common/brokendate.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimeZone>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Language and Region are columns of the data tables, and QTest::addColumn and QFETCH accept only
// registered metatypes.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Region)

namespace {
// The clock's own lunar conversion of a Gregorian date; for a date past the table's last year the
// key comes back as a null string, as newYearsEveEveryYear checks.
LunarTexts lunarOf(const QDate& date) {
    return lunarTextsOfDate(date.year(), date.month(), date.day());
}

QString lunarKeyOf(const QDate& date) {
    return lunarOf(date).key;
}

// The simplified archive data.tgz stores its members in GB2312, so expected members are built with
// the same encoder.
QByteArray gb2312(const QString& text) {
    QStringEncoder encoder("GB2312");
    return encoder.encode(text);
}

// True only when the file opened and every byte went in; an empty array writes 0 of 0 bytes and
// still counts, which the "empty member" row relies on.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The date most tests use: the first Tuesday of December gives days/M12W1D2.txt, and its other
// members are days/M12D4.txt and, for its lunar day, days/L10D25.txt.
const QDate tuesday20071204(2007, 12, 4);

// The permission bits of a folder, as the clock made it.
int modeOf(const QString& path) {
    // lstat so that a link is reported as itself, not as its target; masking with 07777 drops the
    // file type and keeps the permission, setuid, setgid and sticky bits, so a folder made 0700
    // compares equal to 0700. A missing path gives -1.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777)
                                                                      : -1;
}

// Collects the "[log]" lines printed on standard output (or all that is written to another
// descriptor) while it lives.
class LogCapture {
public:
    // When the temporary file cannot be opened, m_saved stays -1, so nothing is redirected and
    // finish() does nothing.
    explicit LogCapture(int descriptor = STDOUT_FILENO) : m_descriptor(descriptor) {
        if (!m_file.open())
            return;
        // Flushing first sends output already buffered by stdio to the real standard output rather
        // than into the capture.
        std::fflush(stdout);
        // The duplicate keeps the original descriptor open so finish() can put it back; dup2 then
        // points the descriptor at the temporary file.
        m_saved = ::dup(m_descriptor);
        ::dup2(m_file.handle(), m_descriptor);
    }
    // Everything written while the capture lived, unfiltered; used for standard error, where tar's
    // messages carry no "[log]" mark.
    QByteArray all() {
        // The descriptor is restored before reading, so the file holds the last buffered output
        // and nothing more is added while it is read.
        finish();
        // The writes went through the duplicated descriptor, which shares its offset with the
        // file's own, so reading has to start again from the beginning.
        m_file.seek(0);
        return m_file.readAll();
    }
    // Puts the descriptor back when neither lines() nor all() was called.
    ~LogCapture() { finish(); }
    // Keeps only lines beginning with "[log]", trimmed of surrounding blanks, so other output
    // printed meanwhile does not count in the tests' log sizes.
    QStringList lines() {
        finish();
        m_file.seek(0);
        QStringList lines;
        // The piece after the last '\n' is empty and fails the "[log]" test, so it is dropped.
        for (const QByteArray& line : m_file.readAll().split('\n')) {
            if (line.startsWith("[log]"))
                lines.append(QString::fromUtf8(line).trimmed());
        }
        return lines;
    }

private:
    // Runs once: m_saved is set to -1 at the end, so a later lines(), all() or the destructor
    // leaves the descriptor alone.
    void finish() {
        if (m_saved < 0)
            return;
        // Flushes stdio into the temporary file before the descriptor goes back, then closes the
        // saved duplicate.
        std::fflush(stdout);
        ::dup2(m_saved, m_descriptor);
        ::close(m_saved);
        m_saved = -1;
    }
    // Receives all that is written to the descriptor while it is redirected.
    QTemporaryFile m_file;
    // The descriptor taken over, standard output unless another is given.
    int m_descriptor;
    // The saved original descriptor, or -1 when nothing is redirected.
    int m_saved = -1;
};

// The day's texts, each with a line break after it.
QString linesOf(const QStringList& texts) {
    // The form the expected texts in the tables take: {"a", "b"} gives "a\nb\n", and an empty list
    // gives an empty string.
    QString lines;
    for (const QString& text : texts)
        lines += text + QLatin1Char('\n');
    return lines;
}

// A lookup as the day page makes it, and when it started tar, the lookup of the page drawn
// again once the cache has told that the text arrived, as lines (linesOf). "(…)" texts tell
// what went wrong.
QString waitedText(FestivalCache& cache, const struct tm& day, const QString& key,
                   bool lastDayOfYear = false, const FestivalArchive& archive = {}) {
    // Counts the cache's arrival calls during this lookup; a second arrival would mean a second
    // tar.
    int arrivals = 0;
    cache.onArrival([&arrivals] { ++arrivals; });
    // When this lookup did not leave tar running, its answer is final: either read from the cache
    // or nothing to extract.
    const QString first = linesOf(cache.texts(day, key, lastDayOfYear, archive));
    if (!cache.extracting())
        return first;
    // While tar runs, the lookup has nothing to show yet; a text here is reported instead of the
    // waited one.
    if (!first.isEmpty())
        return QStringLiteral("(a text while tar runs)");
    // qWaitFor keeps processing events, so the cache's process can report back; 30 seconds bounds
    // the wait.
    if (!QTest::qWaitFor([&] { return arrivals > 0; }, 30000))
        return QStringLiteral("(no arrival)");
    // The callback refers to this frame's counter, so it is unhooked before the frame ends.
    cache.onArrival({});
    // Exactly one arrival, and no tar left running after it.
    if (arrivals != 1 || cache.extracting())
        return QStringLiteral("(more than one tar)");
    // The redraw after the arrival, which reads what tar put in the cache.
    return linesOf(cache.texts(day, key, lastDayOfYear, archive));
}

// A folder of fake programs that stands first on PATH while it lives.
class FakePrograms {
public:
    // Prepends the folder to PATH, so with PATH "/usr/bin" and folder "/tmp/x/bin" a plain "tar"
    // resolves to /tmp/x/bin/tar first.
    explicit FakePrograms(const QString& folder) : m_folder(folder), m_path(qgetenv("PATH")) {
        QDir().mkpath(folder);
        qputenv("PATH", QFile::encodeName(folder) + ':' + m_path);
    }
    // Restores PATH as it was when the object was made.
    ~FakePrograms() { qputenv("PATH", m_path); }
    // Writes a shell script with a shebang line and the body, then adds the owner's execute bit;
    // false when the file cannot be opened or the bit cannot be set.
    bool add(const QString& name, const QByteArray& body) {
        QFile script(m_folder + QLatin1Char('/') + name);
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("#!/bin/sh\n" + body + "\n");
        script.close();
        return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

private:
    QString m_folder;
    QByteArray m_path;
};
} // namespace

// The slots fall in three groups: pure functions of a date (member names, tar arguments, archive
// choice), the cache against archives built in the scratch folder, and the archives shipped in
// ZORVI_RUNDIR.
class TestFestival : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void weekOfMonth_data();
    void weekOfMonth();
    void memberNames_data();
    void memberNames();
    void tarArguments_data();
    void tarArguments();
    void archiveOfLanguageAndRegion_data();
    void archiveOfLanguageAndRegion();
    void newYearsEveEveryYear();

    void lookup_data();
    void lookup();
    void bytesThatAreNotGb2312();
    void missingArchiveOrTar_data();
    void missingArchiveOrTar();
    void cacheFolderMadeWhenMissing();
    void cacheReusedThenDroppedOnAnotherDate();
    void cacheOfUnknownDateIsNotShown();
    void cachePathWithBlank();
    void linkInPlaceOfTheCache();
    void oddThingInPlaceOfTheCache_data();
    void oddThingInPlaceOfTheCache();
    void cacheOfAnotherUser();
    void cacheFolderNotUsable_data();
    void cacheFolderNotUsable();
    void cacheInTheRuntimeFolder_data();
    void cacheInTheRuntimeFolder();
    void hangingTarDelaysNothing();
    void longOutputIsCut_data();
    void longOutputIsCut();
    void missingMembersMakeNoNoise();
    void untrustedArchiveIsNotRead_data();
    void untrustedArchiveIsNotRead();

    void shippedArchive_data();
    void shippedArchive();
    void shippedMembersAreShortGb2312Lines();
    void shippedMembersAreShortUtf8Lines_data();
    void shippedMembersAreShortUtf8Lines();
    void shippedArchiveOfEachLanguage_data();
    void shippedArchiveOfEachLanguage();
    void cacheRefilledFromAnotherArchive();

private:
    // Packs the members, in the given order, into data.tgz in the scratch folder.
    bool buildArchive(const QStringList& names, const QList<QByteArray>& contents);
    // An absolute path in the scratch folder, so it stays in the scratch folder even after a test
    // makes ZORVI_RUNDIR current.
    QString cachePath() const { return m_dir->filePath(QStringLiteral("cache")); }
    // The cache at a path, kept from one lookup to the next as the clock keeps its own.
    FestivalCache& cacheAt(const QString& path) {
        // try_emplace makes the cache from the path only when the map has none for it, so a later
        // call returns the same object with the state it kept.
        return m_caches.try_emplace(path, path).first->second;
    }
    // Passes the date's lunar key and New Year's Eve flag as the page would; an empty cache path
    // means the scratch cache.
    QString textFor(const QDate& date, const QString& cache = QString()) {
        const LunarTexts lunar = lunarOf(date);
        return waitedText(cacheAt(cache.isEmpty() ? cachePath() : cache), brokenDownDate(date),
                          lunar.key, lunar.lastDayOfYear);
    }
    // A std::map keeps its elements in place as others are added, so references handed out by
    // cacheAt stay valid while later paths are added.
    std::map<QString, FestivalCache> m_caches;

    // Two lookups of a day's text, as two redraws of the page make them, with the "[log]"
    // lines printed meanwhile; nothing is checked while standard output is taken.
    struct Lookups {
        // The text of each lookup, as linesOf lines.
        QStringList texts;
        // The "[log]" lines printed during both lookups.
        QStringList log;
    };
    // The second lookup shows what the next redraw gets, for instance the text coming back once an
    // odd file in the cache's place has been removed.
    Lookups lookUpTwice(const QDate& date, const QString& cache = QString()) {
        Lookups lookups;
        LogCapture capture;
        lookups.texts << textFor(date, cache) << textFor(date, cache);
        // lines() restores standard output before the test compares anything.
        lookups.log = capture.lines();
        return lookups;
    }

    // The test's scratch folder; reset in cleanup(), which deletes it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The current folder before init() changed it, restored in cleanup().
    QString m_home;
    // Saved once in initTestCase(); a null array means the variable was unset, which cleanup()
    // treats differently from set but empty.
    QByteArray m_runtime;
    QByteArray m_tmp;
};

void TestFestival::initTestCase() {
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing; cleanup() depends on that difference.
    m_runtime = qgetenv("XDG_RUNTIME_DIR");
    m_tmp = qgetenv("TMPDIR");
}

void TestFestival::init() {
    // Caches of the previous test point into a folder that is gone; each test starts without any.
    m_caches.clear();
    m_home = QDir::currentPath();
    // A folder of its own per test, made current because the cache asks tar for the archive by
    // name alone, as the tarArguments rows show, so the current folder decides which data.tgz is
    // read.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestFestival::cleanup() {
    // Leaves the scratch folder before it is deleted.
    QDir::setCurrent(m_home);
    // cacheInTheRuntimeFolder sets TMPDIR and XDG_RUNTIME_DIR; they are put back, or unset again
    // when they were unset at start.
    if (m_tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_tmp);
    if (m_runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_runtime);
    // Folders a test closed must open again for the scratch folder to go.
    QProcess::execute(QStringLiteral("chmod"), {"-R", "u+rwx", m_dir->path()});
    // Deletes the scratch folder, now that its folders can be entered and emptied.
    m_dir.reset();
}

bool TestFestival::buildArchive(const QStringList& names, const QList<QByteArray>& contents) {
    // Members are written under src and packed with -C src, so their names in the archive are
    // exactly the names given, such as days/M12D4.txt.
    const QString source = m_dir->filePath(QStringLiteral("src"));
    if (!QDir().mkpath(source + QStringLiteral("/days")))
        return false;
    // contents.value(i) gives an empty array where fewer contents than names are passed, so such a
    // member is packed empty.
    for (int i = 0; i < names.size(); ++i) {
        if (!writeFile(source + QLatin1Char('/') + names[i], contents.value(i)))
            return false;
    }
    // tar packs the members in the order of the names, which the lookup rows use to fix the
    // archive order.
    QProcess tar;
    tar.start(QStringLiteral("tar"),
              QStringList{"-czf", m_dir->filePath(QStringLiteral("data.tgz")), "-C", source} +
                  names);
    // True only when tar finished within the default 30 seconds and exited with 0.
    return tar.waitForFinished() && tar.exitCode() == 0;
}

// The rows follow (day - 1) / 7 + 1: day 7 gives 6 / 7 + 1 = 1, day 8 gives 2, day 29 gives 28 / 7
// + 1 = 5.
void TestFestival::weekOfMonth_data() {
    QTest::addColumn<int>("monthDay");
    QTest::addColumn<int>("week");
    QTest::newRow("first day") << 1 << 1;
    QTest::newRow("day 7 ends week 1") << 7 << 1;
    QTest::newRow("day 8 opens week 2") << 8 << 2;
    QTest::newRow("day 21 ends week 3") << 21 << 3;
    QTest::newRow("day 28 ends week 4") << 28 << 4;
    QTest::newRow("day 29 is week 5") << 29 << 5;
    QTest::newRow("day 31 is week 5") << 31 << 5;
}

void TestFestival::weekOfMonth() {
    QFETCH(int, monthDay);
    QTEST(::weekOfMonth(monthDay), "week");
}

void TestFestival::memberNames_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("lastDayOfYear");
    QTest::addColumn<QStringList>("names");
    // Names are M<month>W<week>D<weekday>, M<month>D<day> and, when the key is usable, <key>.txt,
    // with Sunday as weekday 0: December 4, 2007 is a Tuesday in week 1, so days/M12W1D2.txt.
    QTest::newRow("Tuesday 2007-12-04")
        << tuesday20071204 << lunarKeyOf(tuesday20071204) << false
        << QStringList{"days/M12W1D2.txt", "days/M12D4.txt", "days/L10D25.txt"};
    // May 13, 2007 is a Sunday, and (13 - 1) / 7 + 1 = 2, so days/M5W2D0.txt.
    QTest::newRow("second Sunday of May")
        << QDate(2007, 5, 13) << lunarKeyOf(QDate(2007, 5, 13)) << false
        << QStringList{"days/M5W2D0.txt", "days/M5D13.txt", "days/L3D27.txt"};
    QTest::newRow("no leading zeros")
        << QDate(2008, 1, 1) << "L11D24" << false
        << QStringList{"days/M1W1D2.txt", "days/M1D1.txt", "days/L11D24.txt"};
    QTest::newRow("day 31 in week 5")
        << QDate(2007, 10, 31) << "L9D21" << false
        << QStringList{"days/M10W5D3.txt", "days/M10D31.txt", "days/L9D21.txt"};
    QTest::newRow("leap month shares the regular member")
        << QDate(2001, 5, 23) << lunarKeyOf(QDate(2001, 5, 23)) << false
        << QStringList{"days/M5W4D3.txt", "days/M5D23.txt", "days/L4D1.txt"};
    // The date has no lunar key, so only the two Gregorian members remain.
    QTest::newRow("date beyond the lunar table")
        << QDate(2101, 1, 29) << lunarKeyOf(QDate(2101, 1, 29)) << false
        << QStringList{"days/M1W5D6.txt", "days/M1D29.txt"};
    // The key is checked as a whole; a rejected one adds no lunar member, and with lastDayOfYear
    // set it adds no days/L12D30.txt either.
    QTest::newRow("text that is no lunar key") << tuesday20071204 << "L1D1;rm -rf x" << true
                                               << QStringList{"days/M12W1D2.txt", "days/M12D4.txt"};
    QTest::newRow("lunar key with a line break after it")
        << tuesday20071204 << "L1D1\n"
        << false << QStringList{"days/M12W1D2.txt", "days/M12D4.txt"};
    // Keys with a three-digit day or with digits other than ASCII ones are rejected like any other
    // text.
    QTest::newRow("lunar key with three digits")
        << tuesday20071204 << "L1D123" << false
        << QStringList{"days/M12W1D2.txt", "days/M12D4.txt"};
    QTest::newRow("lunar key with a month of full-width digits")
        << tuesday20071204 << "L\uFF11D1" << false
        << QStringList{"days/M12W1D2.txt", "days/M12D4.txt"};
    // A 29-day twelfth month ends on its twenty-ninth, so the eve asks for its own day and for
    // days/L12D30.txt, last.
    QTest::newRow("eve on the twenty-ninth also asks for the thirtieth")
        << QDate(2027, 2, 5) << "L12D29" << true
        << QStringList{"days/M2W1D5.txt", "days/M2D5.txt", "days/L12D29.txt", "days/L12D30.txt"};
    // With the key already L12D30, days/L12D30.txt is named only once.
    QTest::newRow("eve on the thirtieth asks once")
        << QDate(2020, 1, 24) << "L12D30" << true
        << QStringList{"days/M1W4D5.txt", "days/M1D24.txt", "days/L12D30.txt"};
    // Without the last-day flag, a twenty-ninth is an ordinary day and days/L12D30.txt is not
    // asked for.
    QTest::newRow("twenty-ninth of a thirty-day month is no eve")
        << QDate(2020, 1, 23) << "L12D29" << false
        << QStringList{"days/M1W4D4.txt", "days/M1D23.txt", "days/L12D29.txt"};
}

void TestFestival::memberNames() {
    QFETCH(QDate, date);
    QFETCH(QString, key);
    QFETCH(bool, lastDayOfYear);
    QTEST(festivalMemberNames(brokenDownDate(date), key, lastDayOfYear), "names");
}

void TestFestival::tarArguments_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("lastDayOfYear");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("arguments");
    // Member names sit between -x and -zf; -O sends the members to standard output, where the
    // cache reads them.
    QTest::newRow("the three members")
        << tuesday20071204 << "L10D25" << false << Language::Simplified
        << QStringList{
               "-x", "days/M12W1D2.txt", "days/M12D4.txt", "days/L10D25.txt", "-zf", "data.tgz",
               "-O"};
    QTest::newRow("no lunar member")
        << tuesday20071204 << "" << false << Language::Simplified
        << QStringList{"-x", "days/M12W1D2.txt", "days/M12D4.txt", "-zf", "data.tgz", "-O"};
    // A rejected key leaves no argument behind, so text such as "--to-command=rm" cannot reach tar
    // as an option.
    QTest::newRow("a text that is no lunar key never reaches tar")
        << tuesday20071204 << "--to-command=rm" << false << Language::Simplified
        << QStringList{"-x", "days/M12W1D2.txt", "days/M12D4.txt", "-zf", "data.tgz", "-O"};
    QTest::newRow("eve on the twenty-ninth")
        << QDate(2027, 2, 5) << "L12D29" << true << Language::Simplified
        << QStringList{"-x",
                       "days/M2W1D5.txt",
                       "days/M2D5.txt",
                       "days/L12D29.txt",
                       "days/L12D30.txt",
                       "-zf",
                       "data.tgz",
                       "-O"};
    // Only the archive name changes with the language; the members are the same.
    QTest::newRow("the archive of the language")
        << tuesday20071204 << "L10D25" << false << Language::English
        << QStringList{
               "-x", "days/M12W1D2.txt", "days/M12D4.txt", "days/L10D25.txt", "-zf", "data-en.tgz",
               "-O"};
}

void TestFestival::tarArguments() {
    QFETCH(QDate, date);
    QFETCH(QString, key);
    QFETCH(bool, lastDayOfYear);
    QFETCH(Language, language);
    QTEST(festivalTarArguments(brokenDownDate(date), key, lastDayOfYear, festivalArchive(language)),
          "arguments");
}

void TestFestival::archiveOfLanguageAndRegion_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<Region>("region");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("encoding");
    // Each region gets one simplified and one English row, both with the same archive wherever the
    // reader is.
    const std::pair<const char*, Region> regions[] = {
        {"mainland", Region::Mainland},
        {"Taiwan", Region::Taiwan},
        {"Hong Kong and Macau", Region::HongKongMacau}};
    // Simplified Chinese and English have the mainland's festivals wherever they are read.
    for (const auto& [where, region] : regions) {
        QTest::addRow("simplified in %s", where)
            << Language::Simplified << region << "data.tgz" << QByteArray("GB2312");
        QTest::addRow("english in %s", where)
            << Language::English << region << "data-en.tgz" << QByteArray("UTF-8");
    }
    QTest::newRow("traditional on the mainland")
        << Language::Traditional << Region::Mainland << "data-zh_Hant.tgz" << QByteArray("UTF-8");
    QTest::newRow("traditional in Taiwan")
        << Language::Traditional << Region::Taiwan << "data-zh_TW.tgz" << QByteArray("UTF-8");
    QTest::newRow("traditional in Hong Kong and Macau")
        << Language::Traditional << Region::HongKongMacau << "data-zh_HK.tgz"
        << QByteArray("UTF-8");
}

void TestFestival::archiveOfLanguageAndRegion() {
    QFETCH(Language, language);
    QFETCH(Region, region);
    const FestivalArchive archive = festivalArchive(language, region);
    QTEST(archive.name, "name");
    QTEST(QByteArray(archive.encoding), "encoding");
}

// Every lunar year of the table ends on New Year's Eve, and the text of that day is asked for
// under days/L12D30.txt, the one name the archive gives it, whether 腊月 has 29 or 30 days.
// The month lengths come from the year codes' bits here, day by day from 2000-02-05.
void TestFestival::newYearsEveEveryYear() {
    // The first day of the table's first lunar year; each turn of the loop moves it to the first
    // day of the next year.
    QDate first(lunarEpochYear, lunarEpochMonth, lunarEpochDay);
    int shortYears = 0;
    for (int i = 0; i < lunarYearCount; ++i) {
        const uint32_t code = lunarYearCodes[i];
        // Non-zero bits 16 to 19 mark a year with a leap month, so 13 months.
        const int months = ((code >> 16) & 0xF) != 0 ? 13 : 12;
        int length = 0;
        // Month k is bit (months - 1 - k), so the first month is the highest bit used and the last
        // month bit 0; a set bit means 30 days. Twelve months with seven set bits last 7 * 30 + 5
        // * 29 = 355 days.
        for (int k = 0; k < months; ++k)
            length += (code >> (months - 1 - k)) & 1 ? 30 : 29;
        // The last month's length, bit 0, decides whether the eve is the twenty-ninth or the
        // thirtieth.
        const int lastMonth = code & 1 ? 30 : 29;
        shortYears += lastMonth == 29 ? 1 : 0;
        // The year's last day is length - 1 days after its first: in a 355-day year, 354 days on.
        const QDate eve = first.addDays(length - 1);
        const QString where = QStringLiteral("lunar %1, eve %2")
                                  .arg(lunarFirstYear + i)
                                  .arg(eve.toString(Qt::ISODate));
        const LunarTexts lunar = lunarOf(eve);
        QVERIFY2(lunar.lastDayOfYear, qPrintable(where));
        // The key names the twelfth month and its last day, L12D29 or L12D30.
        QVERIFY2(lunar.key == QStringLiteral("L12D%1").arg(lastMonth), qPrintable(where));
        const QStringList names =
            festivalMemberNames(brokenDownDate(eve), lunar.key, lunar.lastDayOfYear);
        // Whichever key the eve has, days/L12D30.txt appears exactly once and at the end of the
        // list.
        QVERIFY2(names.count(QStringLiteral("days/L12D30.txt")) == 1, qPrintable(where));
        QVERIFY2(names.last() == QStringLiteral("days/L12D30.txt"), qPrintable(where));
        // The day before has no part in it.
        const LunarTexts before = lunarOf(eve.addDays(-1));
        QVERIFY2(!before.lastDayOfYear, qPrintable(where));
        QVERIFY2(
            !festivalMemberNames(brokenDownDate(eve.addDays(-1)), before.key, before.lastDayOfYear)
                 .contains(QStringLiteral("days/L12D30.txt")),
            qPrintable(where));
        // The next day opens the next year, or lies beyond the table after its last year.
        QVERIFY2(lunarOf(eve.addDays(1)).key ==
                     (i + 1 < lunarYearCount ? QStringLiteral("L1D1") : QString()),
                 qPrintable(where));
        // The day after the eve opens the next lunar year.
        first = eve.addDays(1);
    }
    // Both kinds of year were seen.
    QVERIFY(shortYears > 0 && shortYears < lunarYearCount);
}

void TestFestival::lookup_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QByteArray>>("contents");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    // 100 ASCII bytes, longer than the 63-byte cut of a line.
    const QString oneHundred(100, QLatin1Char('a'));
    // 40 times U+8282, two bytes each in GB2312: a cut at 63 bytes falls inside the thirty-second
    // character, so 31 whole characters, 62 bytes, are kept.
    const QString fortyHanzi(40, QChar(0x8282));
    QTest::newRow("one member") << QStringList{"days/M12D4.txt"}
                                << QList<QByteArray>{gb2312("国家宪法日\n")} << tuesday20071204
                                << "国家宪法日\n";
    QTest::newRow("no member for the day")
        << QStringList{"days/M1D1.txt"} << QList<QByteArray>{gb2312("元旦\n")} << tuesday20071204
        << "";
    // tar is asked for M12W1D2, M12D4, then L10D25, but writes members in archive order, and the
    // text keeps that order.
    QTest::newRow("every member, in archive order, not command order")
        << QStringList{"days/L10D25.txt", "days/M12D4.txt"}
        << QList<QByteArray>{gb2312("农历十月廿五\n"), gb2312("国家宪法日\n")} << tuesday20071204
        << "农历十月廿五\n国家宪法日\n";
    QTest::newRow("weekday rule member")
        << QStringList{"days/M12W1D2.txt"} << QList<QByteArray>{gb2312("第一个星期二\n")}
        << tuesday20071204 << "第一个星期二\n";
    // The CR of a CRLF line is dropped, as are empty lines and lines of blanks only.
    QTest::newRow("every line of a member, blank ones and CRs left out")
        << QStringList{"days/M12D4.txt"} << QList<QByteArray>{gb2312("第一行\r\n\n  \n第二行\n")}
        << tuesday20071204 << "第一行\n第二行\n";
    QTest::newRow("member without line end")
        << QStringList{"days/M12D4.txt"} << QList<QByteArray>{gb2312("宪法")} << tuesday20071204
        << "宪法\n";
    // Only the first 63 bytes of a long line are kept; the next line is still read in full.
    QTest::newRow("long line cut at 63 bytes, its rest skipped")
        << QStringList{"days/M12D4.txt"}
        << QList<QByteArray>{oneHundred.toLatin1() + "\n" + gb2312("下一行\n")} << tuesday20071204
        << oneHundred.left(63) + "\n下一行\n";
    QTest::newRow("cut inside a character drops its half")
        << QStringList{"days/M12D4.txt"} << QList<QByteArray>{gb2312(fortyHanzi + "\n")}
        << tuesday20071204 << fortyHanzi.left(31) + "\n";
    QTest::newRow("nothing after a NUL")
        << QStringList{"days/M12D4.txt"}
        << QList<QByteArray>{gb2312("宪法\n") + QByteArray("\0", 1) + gb2312("日\n")}
        << tuesday20071204 << "宪法\n";
    // Lines after the eighth are dropped.
    QTest::newRow("no more than eight events")
        << QStringList{"days/M12D4.txt"}
        << QList<QByteArray>{QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n")} << tuesday20071204
        << "1\n2\n3\n4\n5\n6\n7\n8\n";
    // An empty member is packed and found, and gives no line.
    QTest::newRow("empty member") << QStringList{"days/M12D4.txt"} << QList<QByteArray>{""}
                                  << tuesday20071204 << "";
    QTest::newRow("eve on the twenty-ninth")
        << QStringList{"days/L12D30.txt"} << QList<QByteArray>{gb2312("除夕\n")}
        << QDate(2027, 2, 5) << "除夕\n";
    QTest::newRow("eve: the fixed date first in the archive")
        << QStringList{"days/M2D5.txt", "days/L12D30.txt"}
        << QList<QByteArray>{gb2312("固定\n"), gb2312("除夕\n")} << QDate(2027, 2, 5)
        << "固定\n除夕\n";
    QTest::newRow("eve: the lunar member first in the archive")
        << QStringList{"days/L12D30.txt", "days/M2D5.txt"}
        << QList<QByteArray>{gb2312("除夕\n"), gb2312("固定\n")} << QDate(2027, 2, 5)
        << "除夕\n固定\n";
    QTest::newRow("eve: the twenty-ninth's own member too")
        << QStringList{"days/L12D29.txt", "days/L12D30.txt"}
        << QList<QByteArray>{gb2312("廿九\n"), gb2312("除夕\n")} << QDate(2027, 2, 5)
        << "廿九\n除夕\n";
    // January 23, 2020 is L12D29 but not the year's last day, so days/L12D30.txt is not asked for
    // and nothing matches.
    QTest::newRow("twenty-ninth that is no eve")
        << QStringList{"days/L12D30.txt"} << QList<QByteArray>{gb2312("除夕\n")}
        << QDate(2020, 1, 23) << "";
    // The date has no lunar key, so neither L1D1 nor "days/.txt", which an empty key placed in the
    // name pattern would give, is read.
    QTest::newRow("no lunar member beyond the table")
        << QStringList{"days/L1D1.txt", "days/.txt"}
        << QList<QByteArray>{gb2312("春节\n"), gb2312("空\n")} << QDate(2101, 1, 29) << "";
}

// Every row checks that a cache file was written, including rows with no text.
void TestFestival::lookup() {
    QFETCH(QStringList, names);
    QFETCH(QList<QByteArray>, contents);
    QFETCH(QDate, date);
    QVERIFY(buildArchive(names, contents));
    QTEST(textFor(date), "text");
    QVERIFY(QFile::exists(cachePath()));
}

// The first three bytes are not GB2312; the text of the valid bytes after them still ends the
// page's text.
void TestFestival::bytesThatAreNotGb2312() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {QByteArray::fromHex("ffff80") + gb2312("节\n")}));
    const QString text = textFor(tuesday20071204);
    QVERIFY2(text.endsWith(QStringLiteral("节\n")), qPrintable(text));
}

void TestFestival::missingArchiveOrTar_data() {
    QTest::addColumn<bool>("archive");
    QTest::addColumn<bool>("tar");
    QTest::newRow("missing archive") << false << true;
    QTest::newRow("missing tar") << true << false;
}

// Without tar, PATH points at a folder that does not exist, and is restored right after the
// lookup.
void TestFestival::missingArchiveOrTar() {
    QFETCH(bool, archive);
    QFETCH(bool, tar);
    if (archive)
        QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    // The folder's entries before the lookup, so anything the lookup adds besides the cache can be
    // seen.
    const QStringList before =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray path = qgetenv("PATH");
    if (!tar)
        qputenv("PATH", m_dir->filePath(QStringLiteral("no-programs")).toLocal8Bit());
    const QString text = textFor(tuesday20071204);
    qputenv("PATH", path);
    QCOMPARE(text, QString());
    // The empty cache answers for the whole day; nothing else was written.
    QCOMPARE(QFileInfo(cachePath()).size(), 0);
    // QDir lists by name by default, so the expected list is sorted to match.
    QStringList expected = before + QStringList{"cache"};
    expected.sort();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), expected);
}

// The cache's path lies two folders below one that does not exist.
void TestFestival::cacheFolderMadeWhenMissing() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    const QString parent = m_dir->filePath(QStringLiteral("missing"));
    const QString cache = parent + QStringLiteral("/later/cache");
    // Only the cache's own folder is made, not the folders above it.
    const Lookups missing = lookUpTwice(tuesday20071204, cache);
    // Both lookups give nothing, with one log line between them.
    QCOMPARE(missing.texts, QStringList({QString(), QString()}));
    QCOMPARE(missing.log.size(), 1);
    QVERIFY(!QFile::exists(parent));
    // Nothing counts as the day's cache, so the next redraw tries again.
    QVERIFY(QDir().mkpath(parent));
    QCOMPARE(textFor(tuesday20071204, cache), QStringLiteral("国家宪法日\n"));
    // The folder the cache made for itself is private to the user.
    QCOMPARE(modeOf(parent + QStringLiteral("/later")), 0700);
}

// Two members for two consecutive days, so a second date can be looked up from the same archive.
void TestFestival::cacheReusedThenDroppedOnAnotherDate() {
    QVERIFY(buildArchive({"days/M12D4.txt", "days/M12D5.txt"},
                         {gb2312("国家宪法日\n"), gb2312("第二天\n")}));
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
    // The redraws of one day read the cache and leave the archive alone.
    QVERIFY(QFile::rename(QStringLiteral("data.tgz"), QStringLiteral("kept.tgz")));
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
    QVERIFY(QFile::rename(QStringLiteral("kept.tgz"), QStringLiteral("data.tgz")));
    // Another date, without the cache having been cleared (the clock face was shown).
    QCOMPARE(textFor(tuesday20071204.addDays(1)), QStringLiteral("第二天\n"));
    // The cache held the 5th, so the 4th is extracted again from the archive put back.
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
    // clear() deletes the cache file.
    cacheAt(cachePath()).clear();
    QVERIFY(!QFile::exists(cachePath()));
}

// A cache file written by hand carries nothing that names its date, so it is replaced by the
// extracted text rather than shown.
void TestFestival::cacheOfUnknownDateIsNotShown() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    QVERIFY(writeFile(cachePath(), gb2312("昨天\n")));
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
}

// The path contains a blank; the check below shows it was not cut at the blank.
void TestFestival::cachePathWithBlank() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    const QString cache = m_dir->filePath(QStringLiteral("my cache"));
    const struct tm day = brokenDownDate(tuesday20071204);
    QCOMPARE(waitedText(cacheAt(cache), day, QStringLiteral("L10D25")),
             QStringLiteral("国家宪法日\n"));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("my"))));
    cacheAt(cache).clear();
    QVERIFY(!QFile::exists(cache));
}

// The link points at a file that does not exist; the lookup neither creates it nor writes through
// the link, and leaves a regular file in the cache's place.
void TestFestival::linkInPlaceOfTheCache() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    const QString victim = m_dir->filePath(QStringLiteral("victim"));
    QVERIFY(QFile::link(victim, cachePath()));
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
    QVERIFY(!QFile::exists(victim));
    QVERIFY(!QFileInfo(cachePath()).isSymLink());
}

// Something not made by the clock in place of the day's cache: it is never read, the page
// shows no text, the log says so once however often the page is drawn, and the next lookup
// after it is gone extracts the text again.
void TestFestival::oddThingInPlaceOfTheCache_data() {
    // Whether the cache removes the odd thing itself: a FIFO or a link is removed, a folder is
    // left.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("FIFO that nobody writes") << "fifo" << true;
    QTest::newRow("link to someone's file") << "link" << true;
    QTest::newRow("folder") << "folder" << false;
}

void TestFestival::oddThingInPlaceOfTheCache() {
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
    const QByteArray path = QFile::encodeName(cachePath());
    const QString planted = m_dir->filePath(QStringLiteral("planted"));
    // The link's target; its size is compared afterwards to show it was neither written nor cut
    // short.
    QVERIFY(writeFile(planted, gb2312("别人的\n")));
    // The day's cache is replaced by the odd thing after a good lookup, so it sits exactly where
    // the next lookup reads.
    QVERIFY(QFile::remove(cachePath()));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else if (kind == "link")
        QVERIFY(QFile::link(planted, cachePath()));
    else
        QVERIFY(QDir().mkdir(cachePath()));
    // What can be removed is, and the next redraw extracts the text again.
    const Lookups refused = lookUpTwice(tuesday20071204);
    // The first lookup refuses; the second finds the path free again only where the odd thing was
    // removed.
    QCOMPARE(refused.texts,
             QStringList({QString(), removed ? QStringLiteral("国家宪法日\n") : QString()}));
    // One log line for both lookups.
    QCOMPARE(refused.log.size(), 1);
    QVERIFY2(refused.log[0].startsWith(QStringLiteral("[log]no festival text: ")) &&
                 refused.log[0].contains(cachePath()),
             qPrintable(refused.log[0]));
    QCOMPARE(QFile(planted).size(), qint64(gb2312("别人的\n").size()));
    // A folder is not removed; once it is gone the text comes back.
    QCOMPARE(QFileInfo(cachePath()).isDir(), !removed);
    // Removes the folder where it was left; on a path already gone this does nothing harmful to
    // the test.
    QDir(cachePath()).removeRecursively();
    const Lookups mended = lookUpTwice(tuesday20071204);
    QCOMPARE(mended.texts, QStringList(2, QStringLiteral("国家宪法日\n")));
    QCOMPARE(mended.log, QStringList());
    // After mending, the cache is a regular file again, not a link.
    QVERIFY(QFileInfo(cachePath()).isFile() && !QFileInfo(cachePath()).isSymLink());
}

void TestFestival::cacheOfAnotherUser() {
    // chown to another user needs root; other users skip the test.
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
    QVERIFY(QFile::remove(cachePath()));
    QVERIFY(writeFile(cachePath(), gb2312("别人的\n")));
    // nobody
    QCOMPARE(::chown(QFile::encodeName(cachePath()).constData(), 65534, 65534), 0);
    // The file is removed and the next redraw extracts the text again.
    const Lookups foreign = lookUpTwice(tuesday20071204);
    // The first lookup refuses the foreign file and removes it; the second extracts again.
    QCOMPARE(foreign.texts, QStringList({QString(), QStringLiteral("国家宪法日\n")}));
    QCOMPARE(foreign.log.size(), 1);
    QVERIFY2(foreign.log[0].contains(QStringLiteral("not a regular file of this user")),
             qPrintable(foreign.log[0]));
    // The new cache belongs to the user running the clock.
    QCOMPARE(QFileInfo(cachePath()).ownerId(), ::geteuid());
}

// A cache folder that is not the user's own private one is not used: the page shows no text,
// one log line says why, nothing is extracted, and the text comes back once the folder is
// mended.
void TestFestival::cacheFolderNotUsable_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only folder") << "read-only"
                                      << "is not writable";
    QTest::newRow("folder others can write") << "open"
                                             << "is not a private folder";
    QTest::newRow("link in place of the folder") << "link"
                                                 << "is not a private folder";
}

void TestFestival::cacheFolderNotUsable() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    // The folder's name has a blank in it.
    const QString folder = m_dir->filePath(QStringLiteral("cache folder"));
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    const QString cache = folder + QStringLiteral("/calendar");
    const QByteArray name = QFile::encodeName(folder);
    // In the link case the folder is a link to another folder; the cache must not be made through
    // it.
    if (kind == "link") {
        QVERIFY(QDir().mkdir(elsewhere));
        QVERIFY(QFile::link(elsewhere, folder));
    } else {
        QVERIFY(QDir().mkdir(folder));
        // 0777 opens the folder to everyone; 0500 leaves the owner only read and enter.
        QCOMPARE(::chmod(name.constData(), kind == "open" ? 0777 : 0500), 0);
    }
    const Lookups refused = lookUpTwice(tuesday20071204, cache);
    QCOMPARE(refused.texts, QStringList({QString(), QString()}));
    QCOMPARE(refused.log.size(), 1);
    QVERIFY2(refused.log[0].contains(reason) && refused.log[0].contains(folder),
             qPrintable(refused.log[0]));
    // Nothing was extracted, at the cache's path or through the link.
    QVERIFY(!QFileInfo::exists(cache));
    QVERIFY(!QFileInfo::exists(elsewhere + QStringLiteral("/calendar")));
    // After the link is removed the folder is missing, and the cache makes it as its own, its
    // parent being the scratch folder; otherwise the mode goes back to 0700.
    if (kind == "link")
        QVERIFY(QFile::remove(folder));
    else
        QCOMPARE(::chmod(name.constData(), 0700), 0);
    QCOMPARE(textFor(tuesday20071204, cache), QStringLiteral("国家宪法日\n"));
}

// The clock's own cache lives in the session's runtime folder, or where the session has none
// in one the toolkit makes for the user; with a runtime folder that is no absolute path there
// is no private place for it and no festival text, said once.
void TestFestival::cacheInTheRuntimeFolder_data() {
    // Paths are relative to the scratch folder, and {user} is replaced by the user's name; a null
    // cache column means there is no cache path at all.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("cache");
    QTest::addColumn<QString>("text");
    QTest::newRow("runtime folder") << "run"
                                    << "run/zorviclock/calendar"
                                    << "国家宪法日\n";
    QTest::newRow("runtime folder missing on disk") << "gone"
                                                    << "gone/zorviclock/calendar"
                                                    << "";
    // Then the toolkit makes a folder of the user's own in the temporary folder.
    QTest::newRow("XDG_RUNTIME_DIR not set")
        << QString() << "tmp/runtime-{user}/zorviclock/calendar"
        << "国家宪法日\n";
    QTest::newRow("XDG_RUNTIME_DIR empty") << ""
                                           << "tmp/runtime-{user}/zorviclock/calendar"
                                           << "国家宪法日\n";
    QTest::newRow("XDG_RUNTIME_DIR not absolute") << "./run" << QString() << "";
}

void TestFestival::cacheInTheRuntimeFolder() {
    QFETCH(QString, runtime);
    QFETCH(QString, cache);
    QFETCH(QString, text);
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    QVERIFY(QDir().mkdir(m_dir->filePath(QStringLiteral("run"))));
    QVERIFY(QDir().mkdir(m_dir->filePath(QStringLiteral("tmp"))));
    // TMPDIR points into the scratch folder, so the toolkit's fallback runtime folder,
    // runtime-<user> in the temporary folder, is made there.
    qputenv("TMPDIR", QFile::encodeName(m_dir->filePath(QStringLiteral("tmp"))));
    // The fallback folder's name contains the user's name.
    const struct passwd* user = ::getpwuid(::geteuid());
    QVERIFY(user);
    cache.replace(QStringLiteral("{user}"), QString::fromLocal8Bit(user->pw_name));
    // A null column unsets the variable; an empty or relative value is set as given; any other is
    // made an absolute path in the scratch folder.
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else if (runtime.isEmpty() || runtime.startsWith(QLatin1Char('.')))
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->filePath(runtime)));
    const QString path = defaultFestivalCache();
    // "./run" gives an empty path, compared against a null string.
    QCOMPARE(path, cache.isEmpty() ? QString() : m_dir->filePath(cache));
    // An empty path here is the clock's own answer, not the scratch cache of textFor().
    // As the clock does at start.
    cacheAt(path).clear();
    Lookups lookups;
    {
        LogCapture capture;
        const LunarTexts lunar = lunarOf(tuesday20071204);
        // Two lookups, as two redraws, both inside one capture.
        for (int i = 0; i < 2; ++i)
            lookups.texts << waitedText(cacheAt(path), brokenDownDate(tuesday20071204), lunar.key);
        lookups.log = capture.lines();
    }
    QCOMPARE(lookups.texts, QStringList(2, text));
    // One log line exactly when there is no text, whether the folder is missing or there is no
    // path.
    QCOMPARE(lookups.log.size(), text.isEmpty() ? 1 : 0);
    if (!text.isEmpty()) {
        // The folder holding the cache file is private to the user.
        QCOMPARE(modeOf(QFileInfo(path).path()), 0700);
    }
}

// A tar that hangs holds up no lookup and no redraw, and the clock's end does not wait for it:
// the cache going away ends it. The fake tar reads a line from a FIFO that nobody writes;
// had a lookup waited for it, the test would never go on.
void TestFestival::hangingTarDelaysNothing() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    const QByteArray fifo = QFile::encodeName(m_dir->filePath(QStringLiteral("never")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    FakePrograms programs(m_dir->filePath(QStringLiteral("bin")));
    // The fake tar marks its start, blocks on the FIFO, which nobody opens for writing, and would
    // mark its end only if it got past it.
    QVERIFY(programs.add("tar", "touch '" + QFile::encodeName(m_dir->filePath("started")) +
                                    "'\nread line < '" + fifo + "'\ntouch '" +
                                    QFile::encodeName(m_dir->filePath("ended")) + "'"));
    const LunarTexts lunar = lunarOf(tuesday20071204);
    // On the heap, so the cache can be destroyed while its tar still runs.
    auto cache = std::make_unique<FestivalCache>(cachePath());
    // The lookup returns at once with nothing while tar starts.
    QCOMPARE(cache->texts(brokenDownDate(tuesday20071204), lunar.key), QStringList());
    QVERIFY(cache->extracting());
    // The redraws of the day ask again and start no second tar.
    QCOMPARE(cache->texts(brokenDownDate(tuesday20071204), lunar.key), QStringList());
    QVERIFY(cache->extracting());
    QVERIFY(!QFile::exists(m_dir->filePath("ended")));
    // QTRY_VERIFY polls until the script has run at all, so the checks below concern a tar that
    // really started.
    QTRY_VERIFY(QFile::exists(m_dir->filePath("started")));
    // Destroying the cache ends the tar it started.
    cache.reset();
    // No reader is left on the FIFO: tar was ended, not waited for.
    const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    const int error = errno;
    if (writer >= 0)
        ::close(writer);
    QCOMPARE(writer, -1);
    QCOMPARE(error, ENXIO);
    // The script never reached its last line, so it was stopped, not allowed to finish.
    QVERIFY(!QFile::exists(m_dir->filePath("ended")));
}

// A member far longer than a line, or a tar that never stops writing: the cache gets the
// first bytes only, the page its first line, and tar is stopped.
void TestFestival::longOutputIsCut_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a member of 300 MB") << "member";
    QTest::newRow("a tar that writes without end") << "endless";
}

void TestFestival::longOutputIsCut() {
    QFETCH(QString, kind);
    std::unique_ptr<FakePrograms> programs;
    const QByteArray line = gb2312("大节日\n");
    if (kind == "member") {
        const QString source = m_dir->filePath(QStringLiteral("src"));
        QVERIFY(QDir().mkpath(source + QStringLiteral("/days")));
        QFile member(source + QStringLiteral("/days/M12D4.txt"));
        QVERIFY(member.open(QIODevice::WriteOnly));
        QCOMPARE(member.write(line), qint64(line.size()));
        // The rest of it is a hole: no disk, and it packs small.
        QVERIFY(member.resize(qint64(300) * 1024 * 1024));
        member.close();
        QCOMPARE(QProcess::execute(QStringLiteral("tar"),
                                   {"-czf", m_dir->filePath(QStringLiteral("data.tgz")), "-C",
                                    source, "days/M12D4.txt"}),
                 0);
        // Once packed, the 300 MB source file is not needed.
        QVERIFY(QFile::remove(member.fileName()));
    } else {
        QVERIFY(buildArchive({"days/M1D1.txt"}, {gb2312("元旦\n")}));
        programs = std::make_unique<FakePrograms>(m_dir->filePath(QStringLiteral("bin")));
        // printf writes the line once, then yes writes its text repeatedly, so tar's output never
        // ends by itself.
        QVERIFY(programs->add("tar", "printf '%s' '" + line + "'\nexec yes 0123456789"));
    }
    const QString text = textFor(tuesday20071204);
    // The page's first line is the member's real line, ahead of the cut.
    QVERIFY2(text.startsWith(QString::fromUtf8("大节日\n")), qPrintable(text));
    QVERIFY(text.count(QLatin1Char('\n')) <= FestivalCache::eventLimit);
    const qint64 size = QFileInfo(cachePath()).size();
    // The cache received at least the first line and no more than the output cap.
    QVERIFY2(size >= line.size() && size <= FestivalCache::festivalOutputCap,
             qPrintable(QString::number(size)));
    // tar was stopped once the cap was reached, not left running.
    QVERIFY(!cacheAt(cachePath()).extracting());
}

// Members that the archive does not have are the rule, not an error: tar's complaints about
// them go nowhere.
void TestFestival::missingMembersMakeNoNoise() {
    // The archive lacks every member of December 4, so tar can only complain about them.
    QVERIFY(buildArchive({"days/M1D1.txt"}, {gb2312("元旦\n")}));
    QString text;
    QByteArray errors;
    {
        // Standard error is captured whole, since tar's complaints carry no "[log]" mark.
        LogCapture capture(STDERR_FILENO);
        text = textFor(tuesday20071204);
        errors = capture.all();
    }
    QCOMPARE(text, QString());
    QCOMPARE(errors, QByteArray());
    // The empty cache still stands for the day.
    QCOMPARE(QFileInfo(cachePath()).size(), 0);
}

// An archive that another user may have put there or may change is not unpacked: no text, one
// log line, and no tar run, so no cache; once it is the user's own again, the text comes.
void TestFestival::untrustedArchiveIsNotRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("archive others may change") << "file"
                                               << "may be changed by other users";
    QTest::newRow("archive in a folder others may change") << "folder"
                                                           << "in a folder other users may change";
}

void TestFestival::untrustedArchiveIsNotRead() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    // Either the archive itself or the folder that holds it.
    const QByteArray target =
        QFile::encodeName(kind == "file" ? m_dir->filePath("data.tgz") : m_dir->path());
    struct stat status {};
    QCOMPARE(::stat(target.constData(), &status), 0);
    // Adds group and other write, 0022, to the current mode.
    QCOMPARE(::chmod(target.constData(), (status.st_mode & 07777) | 0022), 0);
    // A cache path whose folder does not yet exist.
    const QString cache = m_dir->filePath(QStringLiteral("private/cache"));
    const Lookups refused = lookUpTwice(tuesday20071204, cache);
    QCOMPARE(refused.texts, QStringList(2, QString()));
    QCOMPARE(refused.log.size(), 1);
    QVERIFY2(refused.log[0].contains(reason) && refused.log[0].contains("data.tgz"),
             qPrintable(refused.log[0]));
    // No tar ran, so no cache was written.
    QVERIFY(!QFileInfo::exists(cache));
    // Back to its original mode, the archive is unpacked again.
    QCOMPARE(::chmod(target.constData(), status.st_mode & 07777), 0);
    QCOMPARE(textFor(tuesday20071204, cache), QStringLiteral("国家宪法日\n"));
}

void TestFestival::shippedArchive_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("fixed date") << tuesday20071204 << "国家宪法日\n";
    QTest::newRow("lunar new year") << QDate(2024, 2, 10) << "春节\n";
    QTest::newRow("mid-autumn and national day") << QDate(2020, 10, 1) << "中秋节\n国庆节\n";
    QTest::newRow("mid-autumn and teachers' day") << QDate(2022, 9, 10) << "中秋节\n教师节\n";
    QTest::newRow("mother's day and nurses' day") << QDate(2024, 5, 12) << "母亲节\n国际护士节\n";
    QTest::newRow("father's day") << QDate(2025, 6, 15) << "父亲节\n";
    QTest::newRow("thanksgiving") << QDate(2023, 11, 23) << "感恩节\n";
    QTest::newRow("ordinary day") << QDate(2023, 11, 22) << "";
}

void TestFestival::shippedArchive() {
    QFETCH(QDate, date);
    // The current folder decides which data.tgz the cache reads, so the shipped archive is used,
    // while the cache stays in the scratch folder.
    QVERIFY(QDir::setCurrent(QStringLiteral(ZORVI_RUNDIR)));
    QTEST(textFor(date), "text");
}

void TestFestival::shippedMembersAreShortGb2312Lines() {
    const QString archive = QStringLiteral(ZORVI_RUNDIR "/data.tgz");
    QProcess tar;
    tar.start(QStringLiteral("tar"), {"-tzf", archive});
    QVERIFY(tar.waitForFinished());
    // tar -t lists one member name per line.
    const QStringList names =
        QString::fromLatin1(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(names.size() >= 40, qPrintable(names.join(' ')));
    for (const QString& name : names) {
        QVERIFY2(name.startsWith(QStringLiteral("days/")), qPrintable(name));
        // The same QProcess is started again for each member once the previous run has finished.
        tar.start(QStringLiteral("tar"), {"-xzf", archive, "-O", name});
        QVERIFY(tar.waitForFinished());
        const QByteArray bytes = tar.readAllStandardOutput();
        QStringDecoder decoder("GB2312");
        const QString text = decoder.decode(bytes);
        // Every byte of the member must decode as GB2312.
        QVERIFY2(!decoder.hasError(), qPrintable(name));
        // One line that the day page shows between the date and the lunar month.
        QVERIFY2(text.endsWith('\n') && text.count('\n') == 1 && text.size() <= 8,
                 qPrintable(name + QLatin1Char(' ') + text));
    }
}

// The archives other than data.tgz stay UTF-8: each member one valid UTF-8 line that the cache
// keeps whole (at most 63 bytes).
void TestFestival::shippedMembersAreShortUtf8Lines_data() {
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("sources");
    QTest::newRow("english") << "data-en.tgz"
                             << "days-en";
    QTest::newRow("mainland traditional") << "data-zh_Hant.tgz"
                                          << "days-zh_Hant";
    QTest::newRow("Taiwan") << "data-zh_TW.tgz"
                            << "days-zh_TW";
    QTest::newRow("Hong Kong and Macau") << "data-zh_HK.tgz"
                                         << "days-zh_HK";
}

void TestFestival::shippedMembersAreShortUtf8Lines() {
    QFETCH(QString, archive);
    QFETCH(QString, sources);
    const QString path = QStringLiteral(ZORVI_RUNDIR "/") + archive;
    QProcess tar;
    tar.start(QStringLiteral("tar"), {"-tzf", path});
    QVERIFY(tar.waitForFinished());
    const QStringList names =
        QString::fromLatin1(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Every source is packed, and nothing else.
    QStringList packed;
    for (const QString& name : names)
        packed << name.mid(int(qstrlen("days/")));
    packed.sort();
    // The .txt files of the archive's source folder in the source tree.
    QStringList written = QDir(QStringLiteral(ZORVI_SOURCE_DIR "/data/calendar/") + sources)
                              .entryList({QStringLiteral("*.txt")}, QDir::Files);
    written.sort();
    QVERIFY(!written.isEmpty());
    QCOMPARE(packed, written);
    for (const QString& name : names) {
        QVERIFY2(name.startsWith(QStringLiteral("days/")) && name.endsWith(QStringLiteral(".txt")),
                 qPrintable(name));
        tar.start(QStringLiteral("tar"), {"-xzf", path, "-O", name});
        QVERIFY(tar.waitForFinished());
        const QByteArray bytes = tar.readAllStandardOutput();
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        QVERIFY2(!decoder.hasError(), qPrintable(name));
        // 64 bytes with the final line break leave at most 63 for the line, so the cache's 63-byte
        // cut leaves it whole.
        QVERIFY2(bytes.endsWith('\n') && bytes.count('\n') == 1 && bytes.size() <= 64 &&
                     !text.trimmed().isEmpty(),
                 qPrintable(name + QLatin1Char(' ') + text));
    }
}

void TestFestival::shippedArchiveOfEachLanguage_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<Region>("region");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    const Region mainland = Region::Mainland;
    const Region taiwan = Region::Taiwan;
    const Region hongKong = Region::HongKongMacau;
    QTest::newRow("simplified archive unchanged")
        << Language::Simplified << mainland << QDate(2026, 9, 25) << "中秋节\n";
    QTest::newRow("simplified in Hong Kong is the mainland's list")
        << Language::Simplified << hongKong << QDate(2026, 7, 1) << "建党节\n";
    QTest::newRow("traditional mid-autumn")
        << Language::Traditional << mainland << QDate(2026, 9, 25) << "中秋節\n";
    QTest::newRow("traditional laba, not in GB2312's reach")
        << Language::Traditional << mainland << QDate(2026, 1, 26) << "臘八節\n";
    QTest::newRow("mainland traditional national day")
        << Language::Traditional << mainland << QDate(2026, 10, 1) << "國慶節\n";
    QTest::newRow("Taiwan national day")
        << Language::Traditional << taiwan << QDate(2026, 10, 10) << "國慶日\n";
    QTest::newRow("Taiwan peace memorial day")
        << Language::Traditional << taiwan << QDate(2026, 2, 28) << "和平紀念日\n";
    QTest::newRow("Taiwan has nothing on 10-1")
        << Language::Traditional << taiwan << QDate(2026, 10, 1) << "";
    QTest::newRow("Taiwan has nothing on 7-1")
        << Language::Traditional << taiwan << QDate(2026, 7, 1) << "";
    QTest::newRow("Taiwan eve of a 29-day 腊月")
        << Language::Traditional << taiwan << QDate(2025, 1, 28) << "除夕\n";
    QTest::newRow("Taiwan mother's day")
        << Language::Traditional << taiwan << QDate(2025, 5, 11) << "母親節\n";
    QTest::newRow("Taiwan father's day on 8-8")
        << Language::Traditional << taiwan << QDate(2026, 8, 8) << "父親節\n";
    QTest::newRow("Hong Kong establishment day")
        << Language::Traditional << hongKong << QDate(2026, 7, 1) << "香港特別行政區成立紀念日\n";
    QTest::newRow("Hong Kong national day")
        << Language::Traditional << hongKong << QDate(2026, 10, 1) << "國慶日\n";
    QTest::newRow("Hong Kong day after mid-autumn")
        << Language::Traditional << hongKong << QDate(2026, 9, 26) << "中秋節翌日\n";
    QTest::newRow("Macau establishment day")
        << Language::Traditional << hongKong << QDate(2026, 12, 20) << "澳門特別行政區成立紀念日\n";
    QTest::newRow("Hong Kong has nothing on 8-1")
        << Language::Traditional << hongKong << QDate(2026, 8, 1) << "";
    QTest::newRow("english mid-autumn")
        << Language::English << mainland << QDate(2026, 9, 25) << "Mid-Autumn Festival\n";
    QTest::newRow("english in Taiwan is the mainland's list")
        << Language::English << taiwan << QDate(2026, 10, 1) << "National Day\n";
    QTest::newRow("english eve of a 29-day 腊月")
        << Language::English << mainland << QDate(2025, 1, 28) << "Lunar New Year's Eve\n";
    QTest::newRow("english weekday rule")
        << Language::English << mainland << QDate(2024, 5, 12) << "Mother's Day\nNurses' Day\n";
    QTest::newRow("english ordinary day")
        << Language::English << mainland << QDate(2023, 11, 22) << "";
}

void TestFestival::shippedArchiveOfEachLanguage() {
    QFETCH(Language, language);
    QFETCH(Region, region);
    QFETCH(QDate, date);
    QVERIFY(QDir::setCurrent(QStringLiteral(ZORVI_RUNDIR)));
    const LunarTexts lunar = lunarOf(date);
    // The archive comes from the language and region; the cache stays the scratch one.
    QTEST(waitedText(cacheAt(cachePath()), brokenDownDate(date), lunar.key, lunar.lastDayOfYear,
                     festivalArchive(language, region)),
          "text");
}

void TestFestival::cacheRefilledFromAnotherArchive() {
    // The first page of a run is drawn before the table is read: its simplified text must not
    // stay for the day once the English table is known.
    QVERIFY(QDir::setCurrent(QStringLiteral(ZORVI_RUNDIR)));
    const QDate date(2026, 9, 25);
    const LunarTexts lunar = lunarOf(date);
    // The first lookup uses the default archive, data.tgz, and fills the cache for the day.
    QCOMPARE(waitedText(cacheAt(cachePath()), brokenDownDate(date), lunar.key, lunar.lastDayOfYear),
             QStringLiteral("中秋节\n"));
    // Same cache and same day, only another archive: the English text shows the cached simplified
    // text was not returned for it.
    QCOMPARE(waitedText(cacheAt(cachePath()), brokenDownDate(date), lunar.key, lunar.lastDayOfYear,
                        festivalArchive(Language::English)),
             QStringLiteral("Mid-Autumn Festival\n"));
}

// No GUI is needed, but the event loop is, for QProcess signals and qWaitFor.
QTEST_GUILESS_MAIN(TestFestival)
#include "tst_festival.moc"
