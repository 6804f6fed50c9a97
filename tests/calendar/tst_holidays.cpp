/*
 * Tests HolidayTable, the table of official days off and make-up workdays, and the helpers that
 * name its marks. The shipped table is checked row by row and against the source file it is built
 * from. addUserFile is then run on files written into a temporary folder. These cover the line
 * syntax it accepts, each kind of rejected line and its log message, files that are missing,
 * writable by others, not plain, unreadable or too large, and user entries that override shipped
 * ones. LogCapture records what addUserFile logs, so each test compares the log lines exactly.
 * Last, holidayName and dayOffWord are checked in all three languages, including a traditional
 * form for every shipped Chinese name.
 */
#include "calendar/holidaynames.h"
#include "calendar/holidays.h"
#include "tests/common/logcapture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A mark as one string, so that a table row can say all of it: "休|元旦|New Year's Day",
// "|user" at the end for the user's own, "" for none.
QString describe(const HolidayMark& mark) {
    if (mark.kind == DayOff::None)
        return QString();
    // Empty names keep their separators, which is why a user line with no name reads "休|||user".
    return QStringLiteral("%1|%2|%3%4")
        .arg(mark.kind == DayOff::Holiday ? QStringLiteral("休") : QStringLiteral("班"),
             mark.chineseName, mark.englishName,
             mark.userOwn ? QStringLiteral("|user") : QString());
}

HolidayMark markOf(const HolidayTable& table, const QString& date) {
    // The date must be ISO YYYY-MM-DD: the year comes from characters 0–3, the month from 5–6 and
    // the day from 8–9, so "2025-01-28" gives (2025, 1, 28). Unreadable parts become 0, which the
    // table answers with no mark.
    return table.mark(date.left(4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt());
}

// The macro is a string literal joined to the path, so the test reads the table's source straight
// from the source tree.
const QString kShippedFile = QStringLiteral(ZORVI_SOURCE_DIR "/data/calendar/holidays-cn.tsv");

// The data lines of the shipped table's source, split at tabs.
QList<QStringList> shippedLines() {
    QFile file(kShippedFile);
    // A file that cannot be opened gives no lines, and the size check in shippedTableIsTheSource
    // then fails.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> lines;
    // Empty lines and lines starting with # are skipped; every other line counts as one data row.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            lines.append(QString::fromUtf8(line).split(QLatin1Char('\t')));
    }
    return lines;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when the file opened and every byte was written. && skips the write if opening
    // failed.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestHolidays : public QObject {
    Q_OBJECT

private slots:
    void shippedDays_data();
    void shippedDays();
    void shippedTableIsTheSource();
    void emptyTable();
    void userFile_data();
    void userFile();
    void missingFile();
    void notTheUsersOwn_data();
    void notTheUsersOwn();
    void fileOfAnotherUser();
    void notAPlainFile();
    void unreadableFile();
    void largeFile();
    void manyBadLines();
    void names_data();
    void names();
    void everyShippedNameInTraditional();

private:
    // One temporary folder serves the whole test object and is removed with it. Tests name their
    // files or folders after the data tag, or reuse a fixed name and overwrite it.
    QTemporaryDir m_dir;
};

void TestHolidays::shippedDays_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("mark");
    QTest::newRow("spring festival 2025, first day off")
        << 2025 << 1 << 28 << "休|春节|Spring Festival";
    QTest::newRow("spring festival 2025, last day off")
        << 2025 << 2 << 4 << "休|春节|Spring Festival";
    QTest::newRow("spring festival 2025, Sunday before")
        << 2025 << 1 << 26 << "班|春节|Spring Festival";
    QTest::newRow("spring festival 2025, Saturday after")
        << 2025 << 2 << 8 << "班|春节|Spring Festival";
    QTest::newRow("national day 2024") << 2024 << 10 << 7 << "休|国庆节|National Day";
    QTest::newRow("national day 2024, Sunday before")
        << 2024 << 9 << 29 << "班|国庆节|National Day";
    QTest::newRow("national day 2024, Saturday after")
        << 2024 << 10 << 12 << "班|国庆节|National Day";
    QTest::newRow("mid-autumn inside national day 2025")
        << 2025 << 10 << 6 << "休|中秋|Mid-autumn Festival";
    QTest::newRow("spring festival 2020, extended") << 2020 << 2 << 2 << "休|春节|Spring Festival";
    QTest::newRow("victory day 2015")
        << 2015 << 9 << 3
        << "休|中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日|Anti-Fascist 70th Day";
    QTest::newRow("an ordinary Saturday") << 2025 << 3 << 8 << "";
    QTest::newRow("an ordinary Wednesday") << 2025 << 3 << 12 << "";
    QTest::newRow("first year") << 2004 << 1 << 1 << "休|元旦|New Year's Day";
    QTest::newRow("last year, last day off") << 2026 << 10 << 7 << "休|国庆节|National Day";
    QTest::newRow("last year, last workday") << 2026 << 10 << 10 << "班|国庆节|National Day";
    QTest::newRow("before the table") << 2003 << 10 << 1 << "";
    QTest::newRow("after the table") << 2027 << 1 << 1 << "";
    // Impossible or out-of-range dates give no mark rather than an error. This covers February 30,
    // month 13, zeros, and years that are negative or have five digits.
    QTest::newRow("no such day") << 2025 << 2 << 30 << "";
    QTest::newRow("month 13") << 2025 << 13 << 1 << "";
    QTest::newRow("day 0") << 2025 << 1 << 0 << "";
    QTest::newRow("year 0") << 0 << 1 << 1 << "";
    QTest::newRow("negative year") << -2025 << 1 << 28 << "";
    QTest::newRow("five-digit year") << 20250 << 1 << 28 << "";
}

void TestHolidays::shippedDays() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, mark);
    QCOMPARE(describe(HolidayTable::shipped().mark(year, month, day)), mark);
}

// The program carries every line of data/calendar/holidays-cn.tsv and no other day, and says
// the years of its first and last line.
void TestHolidays::shippedTableIsTheSource() {
    const QList<QStringList> lines = shippedLines();
    // Requiring more than 700 lines keeps an empty or cut-off read from passing the loops below
    // with nothing checked.
    QVERIFY(lines.size() > 700);
    const HolidayTable table = HolidayTable::shipped();
    QCOMPARE(table.firstYear(), 2004);
    QCOMPARE(table.lastYear(), 2026);
    // The first four characters of the first field are the year. The table's first and last years
    // must match the file's first and last lines, so the file is expected in date order.
    QCOMPARE(lines.first().first().left(4).toInt(), table.firstYear());
    QCOMPARE(lines.last().first().left(4).toInt(), table.lastYear());
    QSet<QString> dates;
    for (const QStringList& fields : lines) {
        QCOMPARE(fields.size(), 4);
        // Fields 1 to 3 joined by | must equal describe()'s output, so the columns are kind,
        // Chinese name and English name, in that order.
        QCOMPARE(describe(markOf(table, fields[0])), fields.mid(1).join(QLatin1Char('|')));
        dates.insert(fields[0]);
    }
    int marked = 0;
    // Scans one year beyond each end of the table's span. Every marked day must appear in the
    // file.
    for (QDate date(2003, 1, 1); date.year() <= 2027; date = date.addDays(1)) {
        if (table.mark(date.year(), date.month(), date.day()).kind != DayOff::None) {
            ++marked;
            QVERIFY2(dates.contains(date.toString(Qt::ISODate)), qPrintable(date.toString()));
        }
    }
    // dates is a set, so each file date counts once. With the loop above, an equal count means the
    // table holds exactly the file's days.
    QCOMPARE(marked, dates.size());
}

void TestHolidays::emptyTable() {
    // A default-constructed table marks no day and reports 0 for both years.
    const HolidayTable table;
    QCOMPARE(table.mark(2025, 1, 28).kind, DayOff::None);
    QCOMPARE(table.firstYear(), 0);
    QCOMPARE(table.lastYear(), 0);
}

void TestHolidays::userFile_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("log"); // %1: the file's path

    // Dates beyond the shipped years are accepted. A user's name fills both the Chinese and the
    // English name, and a day the file omits stays as shipped.
    QTest::newRow("a new year") << QByteArray("2027-01-01 休 元旦\n2027-02-06 班 春节\n")
                                << QStringList{"2027-01-01", "2027-02-06", "2027-01-02",
                                               "2025-01-28"}
                                << QStringList{"休|元旦|元旦|user", "班|春节|春节|user", "",
                                               "休|春节|Spring Festival"}
                                << QStringList();
    // A user line replaces the shipped mark on its own day only, and a line without a name leaves
    // both names empty.
    QTest::newRow("a shipped day replaced")
        << QByteArray("2025-01-28 班 值班\n2025-03-08 休\n")
        << QStringList{"2025-01-28", "2025-01-29", "2025-03-08"}
        << QStringList{"班|值班|值班|user", "休|春节|Spring Festival", "休|||user"}
        << QStringList();
    // A line is a comment only when its first non-blank character is #. A # further along is part
    // of the name.
    QTest::newRow("comments and blank lines")
        << QByteArray("# my days\n\n   \n\t# indented\n2027-05-01 休 劳动节 # not a comment\n")
        << QStringList{"2027-05-01"}
        << QStringList{"休|劳动节 # not a comment|劳动节 # not a "
                       "comment|user"}
        << QStringList();
    // off and work stand for 休 and 班, in any letter case, as WORK shows.
    QTest::newRow("off and work") << QByteArray("2027-05-01 off Labour Day\n2027-05-08 WORK\n")
                                  << QStringList{"2027-05-01", "2027-05-08"}
                                  << QStringList{"休|Labour Day|Labour Day|user", "班|||user"}
                                  << QStringList();
    // The reader accepts a leading byte order mark, leading blanks, tabs or runs of spaces between
    // fields, and CR before LF. Blanks around the name are trimmed; blanks inside it are kept.
    QTest::newRow("tabs, CRLF, a byte order mark and blanks in the name")
        << QByteArray("\xEF\xBB\xBF"
                      "2027-10-01\t休\t  National  Day  \r\n  2027-10-09   班   国庆节\r\n")
        << QStringList{"2027-10-01", "2027-10-09"}
        << QStringList{"休|National  Day|National  Day|user", "班|国庆节|国庆节|user"}
        << QStringList();
    // Each bad line is skipped with a message that names the file and line number, and the good
    // last line is still read. Both a month of 13 and February 30 report "no such day", while
    // full-width digits fail the date pattern.
    QTest::newRow("each kind of bad line")
        << QByteArray("2027-02-30 休 x\n"
                      "2027-1-05 休 x\n"
                      "tomorrow 休\n"
                      "2027-03-01 假 x\n"
                      "2027-03-02\n"
                      "2027-13-01 班\n"
                      "０２０２7-03-03 休\n"
                      "2027-03-04 休 good\n")
        << QStringList{"2027-03-01", "2027-03-02", "2027-03-04"}
        << QStringList{"", "", "休|good|good|user"}
        << QStringList{"%1:1: line skipped: no such day",
                       "%1:2: line skipped: not a date YYYY-MM-DD",
                       "%1:3: line skipped: not a date YYYY-MM-DD",
                       "%1:4: line skipped: unknown mark \"假\"",
                       "%1:5: line skipped: no mark (休, 班, off or work)",
                       "%1:6: line skipped: no such day",
                       "%1:7: line skipped: not a date YYYY-MM-DD"};
    // A repeated date keeps the first line's mark, and the log says where that date was first
    // given.
    QTest::newRow("a day given twice keeps the first")
        << QByteArray("2027-01-01 休 A\n2027-01-02 休 B\n2027-01-01 班 C\n")
        << QStringList{"2027-01-01", "2027-01-02"} << QStringList{"休|A|A|user", "休|B|B|user"}
        << QStringList{"%1:3: line skipped: 2027-01-01 given before, on line 1"};
    // The date, space, 休 and space make 13 characters; with 4083 x's the line has exactly 4096
    // characters and is kept. The next line's name is one longer, 4097 characters, so it is
    // skipped. The last line has no newline and is still read.
    const QByteArray longest = "2027-06-01 休 " + QByteArray(4096 - 13, 'x');
    QTest::newRow("an over-long line")
        << QByteArray(longest + "\r\n" + "2027-06-02 休 " + QByteArray(4096 - 12, 'y') +
                      "\n2027-06-03 休 z")
        << QStringList{"2027-06-01", "2027-06-02", "2027-06-03"}
        << QStringList{"休|" + QString(4083, 'x') + "|" + QString(4083, 'x') + "|user", "",
                       "休|z|z|user"}
        << QStringList{"%1:2: line skipped: longer than 4096 characters"};
    // An empty file adds nothing and logs nothing.
    QTest::newRow("an empty file") << QByteArray() << QStringList{"2025-01-28"}
                                   << QStringList{"休|春节|Spring Festival"} << QStringList();
}

void TestHolidays::userFile() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, log);
    // Each row writes its own file, named after its data tag, so the path in the expected log
    // differs per row.
    const QString path = m_dir.filePath(QStringLiteral("%1.txt").arg(QTest::currentDataTag()));
    QVERIFY(writeFile(path, text));
    HolidayTable table = HolidayTable::shipped();
    // Captured lines carry a "[log]" prefix, which is added to each expected line below.
    LogCapture capture;
    table.addUserFile(path);
    QStringList expectedLog;
    for (const QString& line : log)
        expectedLog.append(QStringLiteral("[log]") + line.arg(path));
    QCOMPARE(capture.lines(), expectedLog);
    for (qsizetype i = 0; i < dates.size(); ++i)
        QCOMPARE(describe(markOf(table, dates[i])), marks[i]);
    // The user's days do not widen the shipped years.
    QCOMPARE(table.firstYear(), 2004);
    QCOMPARE(table.lastYear(), 2026);
    // The shipped table itself is left as it was.
    QCOMPARE(describe(HolidayTable::shipped().mark(2025, 1, 28)), "休|春节|Spring Festival");
}

void TestHolidays::missingFile() {
    HolidayTable table = HolidayTable::shipped();
    LogCapture capture;
    // A path that does not exist adds nothing and logs nothing, whether its folder is missing or
    // only the file.
    table.addUserFile(m_dir.filePath(QStringLiteral("none/holidays.txt")));
    table.addUserFile(m_dir.filePath(QStringLiteral("holidays-missing.txt")));
    QCOMPARE(capture.lines(), QStringList());
    QCOMPARE(describe(table.mark(2025, 1, 28)), "休|春节|Spring Festival");
}

void TestHolidays::notTheUsersOwn_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QString>("reason"); // empty: the file is read
    // 0666 lets others write the file and 0777 lets others write the folder. Either one alone
    // stops the read.
    QTest::newRow("the user's own") << 0755 << 0644 << QString();
    QTest::newRow("a file others may change") << 0755 << 0666 << "%1 may be changed by other users";
    QTest::newRow("a folder others may change")
        << 0777 << 0644 << "%1 is in a folder other users may change";
}

// A file another user could have written adds nothing and says why in one log line.
void TestHolidays::notTheUsersOwn() {
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(QString, reason);
    // The data tag names the folder, so each row gets a new folder with its own mode.
    const QString folder = m_dir.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/holidays.txt");
    QVERIFY(writeFile(path, "2027-01-01 休 元旦\n"));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
    HolidayTable table = HolidayTable::shipped();
    LogCapture capture;
    table.addUserFile(path);
    // The reason's %1 is filled with the file's path and follows "holidays not read: ".
    QCOMPARE(capture.lines(), reason.isEmpty()
                                  ? QStringList()
                                  : QStringList{"[log]holidays not read: " + reason.arg(path)});
    QCOMPARE(table.mark(2027, 1, 1).kind, reason.isEmpty() ? DayOff::Holiday : DayOff::None);
}

void TestHolidays::fileOfAnotherUser() {
    // Only root can give a file to another owner, so other users skip this test.
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    const QString path = m_dir.filePath(QStringLiteral("others-holidays.txt"));
    QVERIFY(writeFile(path, "2027-01-01 休 元旦\n"));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    HolidayTable table = HolidayTable::shipped();
    LogCapture capture;
    table.addUserFile(path);
    QCOMPARE(capture.lines(),
             QStringList{"[log]holidays not read: " + path + " belongs to another user"});
    QCOMPARE(table.mark(2027, 1, 1).kind, DayOff::None);
}

// A folder or a pipe in the file's place could hold the clock up: neither is read.
void TestHolidays::notAPlainFile() {
    const QString folder = m_dir.filePath(QStringLiteral("folder.txt"));
    QVERIFY(QDir().mkdir(folder));
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.txt"));
    // Both the folder and the pipe have names ending in .txt, so only the file type can make
    // addUserFile reject them.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    HolidayTable table = HolidayTable::shipped();
    LogCapture capture;
    table.addUserFile(folder);
    table.addUserFile(pipe);
    QCOMPARE(capture.lines(),
             (QStringList{"[log]holidays not read: " + folder + " is not a plain file",
                          "[log]holidays not read: " + pipe + " is not a plain file"}));
    QCOMPARE(describe(table.mark(2025, 1, 28)), "休|春节|Spring Festival");
}

void TestHolidays::unreadableFile() {
    // Root ignores the permission bits, so the test means something only for other users.
    if (::geteuid() == 0)
        QSKIP("root reads a file without read rights");
    const QString path = m_dir.filePath(QStringLiteral("unreadable.txt"));
    QVERIFY(writeFile(path, "2027-01-01 休 元旦\n"));
    // Mode 0200 leaves the owner write permission but not read. The file passes the ownership
    // checks yet cannot be opened.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    HolidayTable table = HolidayTable::shipped();
    LogCapture capture;
    table.addUserFile(path);
    const QStringList lines = capture.lines();
    QCOMPARE(lines.size(), 1);
    // The message ends with the system's error text, so only its start is compared.
    QVERIFY2(lines[0].startsWith("[log]holidays not read: " + path + ": "), qPrintable(lines[0]));
    QCOMPARE(table.mark(2027, 1, 1).kind, DayOff::None);
}

// Only the first 256 KiB are read, up to the last whole line in them.
void TestHolidays::largeFile() {
    QByteArray text = "2027-01-01 休 first\n";
    const QByteArray comment = "# " + QByteArray(97, '-') + "\n";
    // Pads with 100-byte comment lines while the text stays within 10 bytes of the limit. With a
    // 262144-byte limit, 2621 comments bring the text to 262121 bytes, so the next 32-byte line
    // runs to 262153, across the limit.
    while (text.size() + comment.size() <= HolidayTable::kUserFileLimit - 10)
        text += comment;
    // This line starts within the limit and ends beyond it.
    text += "2027-01-02 休 across the limit\n2027-01-03 休 beyond\n";
    const QString path = m_dir.filePath(QStringLiteral("large.txt"));
    QVERIFY(writeFile(path, text));
    HolidayTable table = HolidayTable::shipped();
    LogCapture capture;
    table.addUserFile(path);
    // The only log line is the size notice. The cut line is not reported as a bad line, so it was
    // never parsed.
    QCOMPARE(capture.lines(), QStringList{"[log]" + path + ": only the first 262144 bytes read"});
    QCOMPARE(describe(table.mark(2027, 1, 1)), "休|first|first|user");
    QCOMPARE(table.mark(2027, 1, 2).kind, DayOff::None);
    QCOMPARE(table.mark(2027, 1, 3).kind, DayOff::None);
}

// A file of nothing but bad lines says the first twenty and counts the rest.
void TestHolidays::manyBadLines() {
    QByteArray text;
    for (int i = 0; i < 25; ++i)
        text += "bad\n";
    text += "2027-01-01 休 good\n";
    const QString path = m_dir.filePath(QStringLiteral("bad.txt"));
    QVERIFY(writeFile(path, text));
    HolidayTable table = HolidayTable::shipped();
    LogCapture capture;
    table.addUserFile(path);
    QStringList expected;
    for (int i = 1; i <= 20; ++i)
        expected.append(
            QStringLiteral("[log]%1:%2: line skipped: not a date YYYY-MM-DD").arg(path).arg(i));
    expected.append("[log]" + path + ": 5 more lines skipped");
    QCOMPARE(capture.lines(), expected);
    QCOMPARE(describe(table.mark(2027, 1, 1)), "休|good|good|user");
}

void TestHolidays::names_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("simplified");
    QTest::addColumn<QString>("traditional");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QStringList>("words"); // simplified, traditional, English
    QTest::newRow("spring festival") << "2025-01-28"
                                     << "春节"
                                     << "春節"
                                     << "Spring Festival" << QStringList{"休", "休", "day off"};
    QTest::newRow("its make-up workday")
        << "2025-02-08"
        << "春节"
        << "春節"
        << "Spring Festival" << QStringList{"班", "班", "working day"};
    QTest::newRow("labour day") << "2025-05-01"
                                << "劳动节"
                                << "勞動節"
                                << "Labour Day" << QStringList{"休", "休", "day off"};
    QTest::newRow("national day") << "2024-09-29"
                                  << "国庆节"
                                  << "國慶節"
                                  << "National Day" << QStringList{"班", "班", "working day"};
    // A user's name is the same in all three languages, since it is stored once for both names.
    QTest::newRow("the user's name stays as written")
        << "2027-02-06"
        << "春节补班"
        << "春节补班"
        << "春节补班" << QStringList{"班", "班", "working day"};
    // A user line with no name gives empty names but still gives the day-off word.
    QTest::newRow("the user's empty name") << "2027-02-07"
                                           << ""
                                           << ""
                                           << "" << QStringList{"休", "休", "day off"};
    // With no mark, both the names and the words are empty.
    QTest::newRow("an ordinary day") << "2025-03-12"
                                     << ""
                                     << ""
                                     << "" << QStringList{"", "", ""};
}

void TestHolidays::names() {
    QFETCH(QString, date);
    QFETCH(QString, simplified);
    QFETCH(QString, traditional);
    QFETCH(QString, english);
    QFETCH(QStringList, words);
    const QString path = m_dir.filePath(QStringLiteral("names.txt"));
    // Every row writes the same two user lines, so shipped days and user days are looked up in one
    // table.
    QVERIFY(writeFile(path, "2027-02-06 班 春节补班\n2027-02-07 off\n"));
    HolidayTable table = HolidayTable::shipped();
    table.addUserFile(path);
    const HolidayMark mark = markOf(table, date);
    QCOMPARE(holidayName(mark, Language::Simplified), simplified);
    QCOMPARE(holidayName(mark, Language::Traditional), traditional);
    QCOMPARE(holidayName(mark, Language::English), english);
    QCOMPARE(dayOffWord(mark.kind, Language::Simplified), words[0]);
    QCOMPARE(dayOffWord(mark.kind, Language::Traditional), words[1]);
    QCOMPARE(dayOffWord(mark.kind, Language::English), words[2]);
}

// Every Chinese name the shipped table has is written in traditional characters; a name a
// newer table brings fails here until it is added to the conversion.
void TestHolidays::everyShippedNameInTraditional() {
    const QMap<QString, QString> expected = {
        {"元旦", "元旦"},
        {"春节", "春節"},
        {"清明", "清明"},
        {"劳动节", "勞動節"},
        {"端午", "端午"},
        {"中秋", "中秋"},
        {"国庆节", "國慶節"},
        {"中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日",
         "中國人民抗日戰爭暨世界反法西斯戰爭勝利70週年紀念日"},
    };
    const HolidayTable table = HolidayTable::shipped();
    QSet<QString> names;
    // Each shipped line's name must be in the map. Because names.size() must equal the map's size
    // below, no map entry goes unused either.
    for (const QStringList& fields : shippedLines()) {
        const HolidayMark mark = markOf(table, fields[0]);
        names.insert(mark.chineseName);
        QVERIFY2(expected.contains(mark.chineseName), qPrintable(mark.chineseName));
        QCOMPARE(holidayName(mark, Language::Traditional), expected[mark.chineseName]);
    }
    QCOMPARE(names.size(), expected.size());
}

QTEST_GUILESS_MAIN(TestHolidays)
#include "tst_holidays.moc"
