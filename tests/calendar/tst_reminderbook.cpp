/*
 * Checks the reminders file. parseReminderLine reads one line into a Reminder or gives a reason,
 * and reminderLine writes one back. ReminderBook holds a whole file's bytes and exposes the usable
 * reminders, while comments, blank, unreadable and repeated lines stay in place. replace, remove
 * and add take indexes into the usable reminders and touch only their own lines, with additions
 * going last, and text() gives the bytes to store. read and save work on disk: a file over the
 * size limit gives no reminders and is refused on save, and a refused or failed save leaves the
 * old file as it was.
 */
#include "calendar/reminderbook.h"
#include "tests/common/logcapture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

// Needed for Reminder::Kind to be a QTest data column.
Q_DECLARE_METATYPE(Reminder::Kind)

namespace {
// A file that cannot be opened reads as empty bytes.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QFile's WriteOnly mode truncates, so any earlier content is replaced.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// leap keeps its default and no days ahead are set; a since of 0 is written with no since= option,
// as the expected text in editsKeepTheLinesAround shows.
Reminder lunar(const QString& name, int month, int day, int since = 0) {
    Reminder reminder;
    reminder.kind = Reminder::Kind::Lunar;
    reminder.name = name;
    reminder.month = month;
    reminder.day = day;
    reminder.year = since;
    return reminder;
}

// A file as users keep it: comments, a blank line, a line of their own spelling, lines the
// clock cannot read, a repeat, a line ending in CR, and bytes that are not UTF-8.
const QByteArray kMixedFile = "# family dates\n"
                              "lunar   8-3  since=1946 ahead=7   奶奶生日\n"
                              "\n"
                              "lunar 13-01 no such month\n"
                              "yearly 10-01 since=2001 结婚纪念日\r\n"
                              "lunar 08-03 since=1946 ahead=7 奶奶生日\n"
                              "\xff\xfe binary \x01 junk\n"
                              "once 2027-05-01 Move house\n";
} // namespace

// The reminders file: what a line says, and that a save never loses what the user wrote.
class TestReminderBook : public QObject {
    Q_OBJECT

private slots:
    void parseLine_data();
    void parseLine();
    void lineRoundTrip_data();
    void lineRoundTrip();
    void unchangedBookKeepsEveryByte();
    void editsKeepTheLinesAround();
    void badFiles_data();
    void badFiles();
    void readOnlyFolderLeavesTheFileAlone();
};

// Rows with valid false return before the other columns are fetched, so only the reason being
// non-empty is checked for them.
void TestReminderBook::parseLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Reminder::Kind>("kind");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<int>("ahead");
    QTest::addColumn<QString>("name");

    const auto lunarKind = Reminder::Kind::Lunar;
    const auto yearly = Reminder::Kind::Gregorian;
    const auto once = Reminder::Kind::Once;
    QTest::newRow("lunar with origin and days ahead")
        << "lunar 08-03 since=1946 ahead=7 奶奶生日" << true << lunarKind << 1946 << 8 << 3 << false
        << 7 << "奶奶生日";
    // The line is trimmed at both ends, options may come in any order, and a double space inside
    // the name is kept.
    QTest::newRow("options in any order, spaces kept inside the name")
        << "  lunar 8-3 ahead=1  since=1946  Grandma's  birthday " << true << lunarKind << 1946 << 8
        << 3 << false << 1 << "Grandma's  birthday";
    // lunar-leap marks a leap month; it is accepted for 11 here but refused for the first and
    // tenth months below.
    QTest::newRow("leap month that some year has")
        << "lunar-leap 11-30 闰冬月" << true << lunarKind << 0 << 11 << 30 << true << 0 << "闰冬月";
    QTest::newRow("yearly 2-29") << "yearly 02-29 Leap baby" << true << yearly << 0 << 2 << 29
                                 << false << 0 << "Leap baby";
    QTest::newRow("once") << "once 2027-05-01 ahead=3 Move" << true << once << 2027 << 5 << 1
                          << false << 3 << "Move";
    // "--" ends the options, so what follows is the name even if it looks like an option.
    QTest::newRow("a name that looks like an option, after --")
        << "yearly 01-01 -- ahead=3 is a name" << true << yearly << 0 << 1 << 1 << false << 0
        << "ahead=3 is a name";
    // The tab becomes a single space and the quotes are kept.
    QTest::newRow("quotes and a tab typed inside the name")
        << "yearly 03-08 \"Mum\"\tday" << true << yearly << 0 << 3 << 8 << false << 0
        << "\"Mum\" day";

    // Fills every column of a row whose line must be refused.
    const auto bad = [&](const char* row, const char* line) {
        QTest::newRow(row) << QString::fromUtf8(line) << false << yearly << 0 << 0 << 0 << false
                           << 0 << "";
    };
    bad("lunar month 13", "lunar 13-01 x");
    bad("lunar 31st", "lunar 01-31 x");
    bad("lunar day 0", "lunar 01-00 x");
    bad("leap 1st month never comes", "lunar-leap 01-05 x");
    bad("leap 10th month never comes", "lunar-leap 10-05 x");
    bad("2-30", "yearly 02-30 x");
    bad("4-31", "yearly 04-31 x");
    // A single date must exist in its own year, unlike a yearly 2-29, which is accepted.
    bad("once on 2-29 of a common year", "once 2027-02-29 x");
    bad("once without its year", "once 05-01 x");
    bad("yearly with a year", "yearly 2027-05-01 x");
    // since is refused on a single date; it belongs to recurring reminders.
    bad("since on a single date", "once 2027-05-01 since=2000 x");
    bad("ahead past 30", "yearly 01-01 ahead=31 x");
    bad("ahead not a number", "yearly 01-01 ahead=soon x");
    bad("since given twice", "yearly 01-01 since=1 since=2 x");
    // A name is required, and one made only of control characters counts as none.
    bad("no name", "lunar 08-03 since=1946");
    bad("a name of control characters only", "lunar 08-03 \x01\x02\x7f");
    bad("unknown kind", "weekly 01-01 x");
    bad("date with letters", "yearly 0x-01 x");
    // Digits too many for an int are refused.
    bad("huge numbers", "yearly 99999999999-1 x");
    // On reading, a name over 200 characters is refused, while writing (lineRoundTrip) cuts one
    // down to 200.
    bad("name of 201 characters", ("yearly 01-01 " + std::string(201, 'a')).c_str());
}

void TestReminderBook::parseLine() {
    QFETCH(QString, line);
    QFETCH(bool, valid);
    QString why;
    const auto reminder = parseReminderLine(line, &why);
    QCOMPARE(reminder.has_value(), valid);
    if (!valid) {
        QVERIFY(!why.isEmpty());
        return;
    }
    QFETCH(Reminder::Kind, kind);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, leap);
    QFETCH(int, ahead);
    QFETCH(QString, name);
    QCOMPARE(reminder->kind, kind);
    QCOMPARE(reminder->year, year);
    QCOMPARE(reminder->month, month);
    QCOMPARE(reminder->day, day);
    QCOMPARE(reminder->leap, leap);
    QCOMPARE(reminder->daysAhead, ahead);
    QCOMPARE(reminder->name, name);
}

// name is given to reminderLine; stored is what parseReminderLine reads back.
void TestReminderBook::lineRoundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");

    QTest::newRow("Chinese") << "奶奶生日"
                             << "奶奶生日";
    QTest::newRow("quotes and commas") << "\"Mum\", 'Dad'; & co"
                                       << "\"Mum\", 'Dad'; & co";
    // Tab, LF and CR each become one space, so "\r\n" turns into the two spaces between c and d.
    QTest::newRow("tab and newline become spaces") << "a\tb\nc\r\nd"
                                                   << "a b c  d";
    QTest::newRow("ends trimmed") << "  x  "
                                  << "x";
    // These names begin like an option or like "--", yet reminderLine must write them so that they
    // read back as names.
    QTest::newRow("begins like an option") << "ahead=3 days"
                                           << "ahead=3 days";
    QTest::newRow("begins with the end of options") << "-- x"
                                                    << "-- x";
    // 200 copies of U+4E00 are kept whole: the limit is on QString length, not on the 600 bytes
    // they take in UTF-8.
    QTest::newRow("200 characters kept")
        << QString(200, QChar(0x4E00)) << QString(200, QChar(0x4E00));
    QTest::newRow("250 cut to 200")
        << QString(250, QLatin1Char('b')) << QString(200, QLatin1Char('b'));
    // 199 c's plus an emoji's two UTF-16 units make 201, so the emoji is dropped whole rather than
    // split, leaving 199.
    QTest::newRow("emoji not cut in two") << QString(199, QLatin1Char('c')) + QString::fromUtf8("😀")
                                          << QString(199, QLatin1Char('c'));
}

void TestReminderBook::lineRoundTrip() {
    QFETCH(QString, name);
    QFETCH(QString, stored);
    // The same fields go through each kind; year 2030 is the origin year for recurring kinds and
    // the date's year for Once.
    for (const Reminder::Kind kind :
         {Reminder::Kind::Lunar, Reminder::Kind::Gregorian, Reminder::Kind::Once}) {
        Reminder reminder;
        reminder.kind = kind;
        reminder.name = name;
        reminder.year = 2030;
        reminder.month = 6;
        reminder.day = 15;
        reminder.leap = kind == Reminder::Kind::Lunar;
        reminder.daysAhead = 3;
        const QString line = reminderLine(reminder);
        // Even a name with newlines must give a single line.
        QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
        QString why;
        const auto back = parseReminderLine(line, &why);
        QVERIFY2(back, qPrintable(line + QStringLiteral(" -> ") + why));
        QCOMPARE(back->name, stored);
        QCOMPARE(back->kind, kind);
        QCOMPARE(back->year, reminder.year);
        QCOMPARE(back->month, reminder.month);
        QCOMPARE(back->day, reminder.day);
        QCOMPARE(back->leap, reminder.leap);
        QCOMPARE(back->daysAhead, reminder.daysAhead);
    }
}

void TestReminderBook::unchangedBookKeepsEveryByte() {
    LogCapture log;
    const ReminderBook book = ReminderBook::parse(kMixedFile, QStringLiteral("reminders.txt"));
    QCOMPARE(book.text(), kMixedFile);
    QCOMPARE(book.reminders().size(), std::size_t(3));
    QCOMPARE(book.reminders()[0].name, QStringLiteral("奶奶生日"));
    QCOMPARE(book.reminders()[1].name, QStringLiteral("结婚纪念日"));
    QCOMPARE(book.unreadableLines(), 3);
    // Each line that cannot be used is named once, with its number.
    const QStringList lines = log.lines();
    // Each log line carries the file's line number between colons; each number must turn up in
    // exactly one line, and no other lines may be logged.
    for (const char* number : {":4:", ":6:", ":7:"})
        QVERIFY2(lines.filter(QLatin1String(number)).size() == 1, qPrintable(lines.join('\n')));
    QCOMPARE(lines.size(), 3);
}

void TestReminderBook::editsKeepTheLinesAround() {
    LogCapture log;
    ReminderBook book = ReminderBook::parse(kMixedFile, QStringLiteral("reminders.txt"));
    book.replace(1, lunar(QStringLiteral("爷爷忌日"), 12, 30));
    book.remove(0);
    // An addition goes after the last line, its tab written as a space.
    book.add(lunar(QStringLiteral("Tab\tname"), 1, 1, 1950));
    QCOMPARE(book.text(), QByteArray("# family dates\n"
                                     "\n"
                                     "lunar 13-01 no such month\n"
                                     "lunar 12-30 爷爷忌日\n"
                                     "lunar 08-03 since=1946 ahead=7 奶奶生日\n"
                                     "\xff\xfe binary \x01 junk\n"
                                     "once 2027-05-01 Move house\n"
                                     "lunar 01-01 since=1950 Tab name\n"));
    // The line that repeated the removed reminder is kept, and read as its own next time.
    const ReminderBook again = ReminderBook::parse(book.text(), QStringLiteral("reminders.txt"));
    // Read again, the old repeat is now the only 奶奶生日 line, so it counts: 爷爷忌日, 奶奶生日, Move house
    // and the addition.
    QCOMPARE(again.reminders().size(), std::size_t(4));
    QCOMPARE(again.reminders()[1].name, QStringLiteral("奶奶生日"));
}

void TestReminderBook::badFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("canSave");
    QTest::addColumn<int>("reminders");

    QTest::newRow("empty") << QByteArray() << true << 0;
    // A missing final newline is added on save before the new line.
    QTest::newRow("no final newline") << QByteArray("yearly 01-01 a") << true << 1;
    // The byte order mark is not counted as part of the first line, and save drops it.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFyearly 01-01 a\n") << true << 1;
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131) % 256);
    QTest::newRow("binary") << binary << true << 0;
    // The 5000-byte name is over the limit and refused, but the line after it is still read.
    QTest::newRow("one line of 5000 bytes")
        << "yearly 01-01 " + QByteArray(5000, 'a') + "\nyearly 01-02 b\n"
        << true << 1;
    QByteArray big;
    // The loop stops once size passes 10 MiB, so the file is just over that size; reading it gives
    // no reminders and the book cannot be saved.
    while (big.size() <= 10 * 1024 * 1024)
        big += "yearly 01-01 a name that repeats itself\n";
    QTest::newRow("10 MB") << big << false << 0;
}

void TestReminderBook::badFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, canSave);
    QFETCH(int, reminders);
    QTemporaryDir dir;
    const QString path = dir.filePath(reminderFileName());
    writeFile(path, bytes);
    LogCapture log;
    ReminderBook book = ReminderBook::read(path);
    QCOMPARE(book.canSave(), canSave);
    QCOMPARE(static_cast<int>(book.reminders().size()), reminders);

    book.add(lunar(QStringLiteral("新"), 8, 3));
    QString error;
    // save returns canSave: a refused save must fail rather than write the file.
    QCOMPARE(book.save(path, &error), canSave);
    const QByteArray after = fileBytes(path);
    // On refusal an error is given and the file's bytes are unchanged.
    if (!canSave) {
        QVERIFY(!error.isEmpty());
        QVERIFY(after == bytes);
        return;
    }
    // Every line that was there is there still; the new reminder comes last.
    QByteArray before = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (!before.isEmpty() && !before.endsWith('\n'))
        before += '\n';
    QCOMPARE(after, before + "lunar 08-03 新\n");
}

void TestReminderBook::readOnlyFolderLeavesTheFileAlone() {
    {
        // Even root cannot write below a plain file.
        ReminderBook book;
        book.add(lunar(QStringLiteral("新"), 8, 3));
        QString error;
        // The parent in this path is a device file, so no folder can be made or written there.
        QVERIFY(!book.save(QStringLiteral("/dev/null/") + reminderFileName(), &error));
        QVERIFY(!error.isEmpty());
    }
    // root ignores folder permissions, so the rest could not fail as expected.
    if (geteuid() == 0)
        QSKIP("root may write into any folder");
    QTemporaryDir dir;
    const QString path = dir.filePath(reminderFileName());
    writeFile(path, kMixedFile);
    // Only the folder loses write permission (0500, owner read and search); the file itself stays
    // writable, yet the save below is expected to fail.
    QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0500) == 0);
    LogCapture log;
    ReminderBook book = ReminderBook::read(path);
    book.add(lunar(QStringLiteral("新"), 8, 3));
    QString error;
    QVERIFY(!book.save(path, &error));
    // The error names the file that could not be saved.
    QVERIFY(error.contains(path));
    // Write permission is restored so the file can be read back and QTemporaryDir can remove the
    // folder.
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    QCOMPARE(fileBytes(path), kMixedFile);
}

// QTEST_GUILESS_MAIN gives the tests a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestReminderBook)
#include "tst_reminderbook.moc"
