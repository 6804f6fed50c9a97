/*
 * Tests the translation table. parseTranslationLine splits a line into key and value,
 * loadTranslations reads a file into the table that lookupTranslation serves, and the load keeps
 * limits of its own. A key the table lacks comes back as itself, so each failure case is checked
 * by getting the key back. The caps (kTranslationFileLimit bytes in total, kTranslationLineLimit
 * characters per line) and the checks on who may write a table are seen through the log lines
 * LogCapture collects. Every test works in the one temporary folder m_dir, and cleanup frees the
 * table after each row.
 */
#include "i18n/translations.h"
#include "platform/textemplate.h"
#include "tests/common/logcapture.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
// Menu keys whose shipped text must be non-empty and differ from the key.
const QStringList labelKeys = {"MenuSkin",    "MenuSize",  "MenuMode",   "ClockMode", "CalMode",
                               "MenuConfig",  "MenuAlarm", "MenuSticky", "MenuHide",  "MenuHout",
                               "MenuRestore", "MenuAbout", "MenuQuit"};
// Keys whose shipped values must be valid colours dark enough for a white page.
const QStringList colourKeys = {"MonthYMColor",    "MonthColorHol", "MonthColorNor",
                                "MonthColorToday", "CalYMColor",    "CalColorHol",
                                "CalColorNor",     "CalColorWDHol", "CalColorWDNor",
                                "CalColorLY",      "CalColorLM",    "CalColorInfo"};
} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void parseLine_data();
    void parseLine();
    void loadFile_data();
    void loadFile();
    void fileThatCannotBeRead_data();
    void fileThatCannotBeRead();
    void boundedTable_data();
    void boundedTable();
    void endlessTable();
    void tableOfAnotherUser_data();
    void tableOfAnotherUser();
    void lookupBeforeLoadIsFilledLater();
    void shippedTable();

private:
    // Writes the bytes to clock.i18n in m_dir, replacing the previous row's file, and returns the
    // encoded path. It returns an empty path if the file cannot be opened or fully written, which
    // callers check with QVERIFY.
    QByteArray writeTable(const QByteArray& bytes);
    // One folder for the whole test object, so files and links made by earlier rows are still
    // there for later ones.
    QTemporaryDir m_dir;
};

void TestTranslations::cleanup() {
    freeTranslations();
}

QByteArray TestTranslations::writeTable(const QByteArray& bytes) {
    const QString path = m_dir.filePath(QStringLiteral("clock.i18n"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QByteArray();
    return QFile::encodeName(path);
}

// From the rows: the key is everything before the first '=' less its last character, and the value
// is everything after it less its first character. For example, "key=value" gives "ke" and "alue",
// and "a=b" gives two empty strings. A line without '=', or whose first character is '#' or '=',
// is no entry; a '#' counts only in the first position.
void TestTranslations::parseLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("key blank = blank value") << "MenuQuit = 退出" << true << "MenuQuit"
                                             << "退出";
    QTest::newRow("no blanks lose a character each side") << "key=value" << true << "ke"
                                                          << "alue";
    QTest::newRow("two blanks keep one in the key") << "MenuQuit  = 退出" << true << "MenuQuit "
                                                    << "退出";
    QTest::newRow("shortest entry") << "a=b" << true << ""
                                    << "";
    QTest::newRow("empty value after the blank") << "Key = " << true << "Key"
                                                 << "";
    QTest::newRow("nothing after the =") << "Key =" << true << "Key"
                                         << "";
    QTest::newRow("value holding =") << "MenuQuit = 1 = 2" << true << "MenuQuit"
                                     << "1 = 2";
    QTest::newRow("trailing blank stays in the value") << "A = b " << true << "A"
                                                       << "b ";
    QTest::newRow("comment holding =") << "#MenuQuit = 退出" << false << ""
                                       << "";
    QTest::newRow("blank before # makes an entry") << " #a = b" << true << " #a"
                                                   << "b";
    QTest::newRow("line beginning with =") << "= value" << false << ""
                                           << "";
    QTest::newRow("line without =") << "MenuQuit" << false << ""
                                    << "";
    QTest::newRow("empty line") << "" << false << ""
                                << "";
    // The character dropped on each side is a whole code point, so the emoji's two UTF-16 units go
    // together and "Wide😀=😀value" gives "Wide" and "value".
    QTest::newRow("a character outside the basic plane is dropped whole")
        << QString::fromUtf8("Wide😀=😀value") << true << "Wide"
        << "value";
}

void TestTranslations::parseLine() {
    QFETCH(QString, line);
    QFETCH(bool, entry);
    QString key, value;
    QCOMPARE(parseTranslationLine(line, &key, &value), entry);
    // Key and value are checked only for entries; for lines that are not entries, the test leaves
    // them unchecked.
    if (entry) {
        QTEST(key, "key");
        QTEST(value, "value");
    }
}

void TestTranslations::loadFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    // Since 37 is odd, i*37+11 modulo 256 runs through all 256 byte values, each 16 times over the
    // 4096 bytes.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 37 + 11) & 0xFF));

    QTest::newRow("entry") << QByteArray("MenuQuit = 退出\n") << "MenuQuit"
                           << "退出";
    // A missing key comes back as itself.
    QTest::newRow("key the table lacks") << QByteArray("MenuAbout = 关于\n") << "MenuQuit"
                                         << "MenuQuit";
    QTest::newRow("CR LF line ends")
        << QByteArray("MenuQuit = 退出\r\nMenuAbout = 关于\r\n") << "MenuQuit"
        << "退出";
    QTest::newRow("last line without LF")
        << QByteArray("MenuAbout = 关于\nMenuQuit = 退出") << "MenuQuit"
        << "退出";
    QTest::newRow("later line wins")
        << QByteArray("MenuQuit = 退出\nMenuQuit = 离开\n") << "MenuQuit"
        << "离开";
    // An empty value counts as a value: the lookup gives "", not the key.
    QTest::newRow("empty value is a value") << QByteArray("MenuQuit = \n") << "MenuQuit"
                                            << "";
    QTest::newRow("comment line") << QByteArray("#MenuQuit = 退出\n") << "MenuQuit"
                                  << "MenuQuit";
    // Placeholders such as %1 and %2 are stored unfilled.
    QTest::newRow("heading format") << QByteArray("CalYM = %1年%2月\n") << "CalYM"
                                    << "%1年%2月";
    QTest::newRow("empty file") << QByteArray() << "MenuQuit"
                                << "MenuQuit";
    QTest::newRow("binary file") << binary << "MenuQuit"
                                 << "MenuQuit";
    // The newline makes the entry start its own line after the binary bytes, and it must still be
    // read.
    QTest::newRow("entry after binary bytes") << binary + "\nMenuQuit = 退出\n"
                                              << "MenuQuit"
                                              << "退出";
}

void TestTranslations::loadFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, key);
    const QByteArray path = writeTable(bytes);
    QVERIFY(!path.isEmpty());
    loadTranslations(path);
    QTEST(lookupTranslation(key), "text");
}

// Neither a missing file nor a folder can be read as a table. Either way the lookup gives back the
// key.
void TestTranslations::fileThatCannotBeRead_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.i18n";
    QTest::newRow("folder") << ".";
}

void TestTranslations::fileThatCannotBeRead() {
    QFETCH(QString, name);
    loadTranslations(QFile::encodeName(m_dir.filePath(name)));
    QCOMPARE(lookupTranslation(QStringLiteral("MenuQuit")), QStringLiteral("MenuQuit"));
}

void TestTranslations::boundedTable_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("linkTo"); // the table is a link to this file instead
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("log");

    const QString path = m_dir.filePath(QStringLiteral("clock.i18n"));
    // An entry line of length characters, and its line end.
    const auto line = [](const QByteArray& key, qsizetype length) {
        const QByteArray head = key + " = ";
        // Pads the value with 'v' so that key, " = " and value total exactly length characters
        // before the newline.
        return head + QByteArray(length - head.size(), 'v') + '\n';
    };
    // Entries up to exactly the cap, so that a line after them crosses it.
    const QByteArray last = "Last = end\n";
    QByteArray full;
    // Each filler line is 50 characters plus a newline, 51 bytes. The loop stops while room
    // remains for a Pad line of at least 60 bytes and the Last line. The Pad line then takes what
    // is left, so full ends at exactly kTranslationFileLimit bytes.
    for (int i = 0; full.size() + 51 + 60 + last.size() <= kTranslationFileLimit; ++i)
        full += line("Filler" + QByteArray::number(i), 50);
    full += line("Pad", kTranslationFileLimit - full.size() - last.size() - 1) + last;
    // Filler0's value is 50 less the 10 characters of "Filler0 = ", which makes 40 'v's.
    const QString filler0 = QString(40, QLatin1Char('v'));
    const QString capLog = QStringLiteral("[log]%1: only the first 1048576 bytes read").arg(path);
    // One log line counts every line skipped for length; row two has two such lines, Long and
    // Longer.
    const QString longLog =
        QStringLiteral("[log]%1: 2 lines longer than 4096 characters skipped").arg(path);

    // A line of exactly kTranslationLineLimit characters is still read. Its value is that limit
    // less the 7 characters of "Long = ".
    QTest::newRow("a line at the line cap is an entry")
        << line("Long", kTranslationLineLimit) << QString() << QStringList{"Long"}
        << QStringList{QString(kTranslationLineLimit - 7, QLatin1Char('v'))} << QStringList();
    // Over-long lines give their keys back, while the short lines around them are read as usual.
    QTest::newRow("longer lines are skipped, the others read")
        << "MenuQuit = 退出\n" + line("Long", kTranslationLineLimit + 1) + "MenuAbout = 关于\n" +
               line("Longer", 1 << 19)
        << QString() << QStringList{"MenuQuit", "Long", "MenuAbout", "Longer"}
        << QStringList{"退出", "Long", "关于", "Longer"} << QStringList{longLog};
    QTest::newRow("a table of exactly the cap is read whole")
        << full << QString() << QStringList{"Filler0", "Last"} << QStringList{filler0, "end"}
        << QStringList();
    QTest::newRow("the line that crosses the cap is dropped")
        << full + "MenuQuit = 退出\n"
        << QString() << QStringList{"Filler0", "Last", "MenuQuit"}
        << QStringList{filler0, "end", "MenuQuit"} << QStringList{capLog};
    // The second copy names its keys Later, so Later0 coming back as its key shows that no line
    // past the cap is read.
    QTest::newRow("nothing after the cap is read")
        << full + QByteArray(full).replace("Filler", "Later") << QString()
        << QStringList{"Filler0", "Later0"} << QStringList{filler0, "Later0"}
        << QStringList{capLog};
    // The entry at the start is read, the 22 MB past the cap are not, and the cap is logged once.
    QTest::newRow("a table of 22 MB")
        << QByteArray(22 << 20, 'x').replace(0, 16, "MenuQuit = 退出\n") << QString()
        << QStringList{"MenuQuit"} << QStringList{"退出"} << QStringList{capLog};
    // Anybody may write to /dev/zero: it is nobody's table.
    QTest::newRow("a link to an endless device")
        << QByteArray() << QStringLiteral("/dev/zero") << QStringList{"MenuQuit"}
        << QStringList{"MenuQuit"}
        << QStringList{"[log]translation table not read: " + m_dir.filePath("endless.i18n") +
                       " may be changed by other users"};
}

// A table that is huge, endless or holds huge lines is read only as far as its caps, each
// said in one log line.
void TestTranslations::boundedTable() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, linkTo);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, texts);
    QByteArray path = writeTable(bytes);
    QVERIFY(!path.isEmpty());
    if (!linkTo.isEmpty()) {
        const QString link = m_dir.filePath(QStringLiteral("endless.i18n"));
        // m_dir outlives the row, so the link may already exist from an earlier run, and creating
        // it again would fail.
        QVERIFY(QFile::exists(link) || QFile::link(linkTo, link));
        // From here the row loads the link rather than the file just written.
        path = QFile::encodeName(link);
    }
    // Made right before the load, so the captured lines are the load's own.
    LogCapture capture;
    loadTranslations(path);
    QTEST(capture.lines(), "log");
    for (qsizetype i = 0; i < keys.size(); ++i)
        QCOMPARE(lookupTranslation(keys.at(i)), texts.at(i));
}

// A table of the user's own that never ends, a pipe a program keeps writing to, is read to
// the cap and no further.
void TestTranslations::endlessTable() {
    const QString pipe = m_dir.filePath(QStringLiteral("pipe.i18n"));
    // Mode 0600 leaves the pipe writable by its owner alone, so it passes the check on other
    // users' tables.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QProcess writer;
    // sh receives the pipe path as $0, and exec turns the shell into yes, which writes the entry
    // line into the pipe without end.
    writer.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("exec yes 'MenuQuit = 退出' >\"$0\""), pipe});
    QVERIFY(writer.waitForStarted());

    LogCapture capture;
    // Reads from the pipe until the cap is reached, then stops.
    loadTranslations(QFile::encodeName(pipe));
    QCOMPARE(capture.lines(), QStringList{"[log]" + pipe + ": only the first 1048576 bytes read"});
    QCOMPARE(lookupTranslation(QStringLiteral("MenuQuit")), QStringLiteral("退出"));
    // The writer ends as its reader has gone.
    QVERIFY(writer.waitForFinished());
}

void TestTranslations::tableOfAnotherUser_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("throughLink"); // read through a link in a private folder
    QTest::addColumn<QString>("reason");   // empty: the table is read
    QTest::newRow("the user's own") << 0755 << 0644 << false << QString();
    // A world-writable folder with the sticky bit set is accepted.
    QTest::newRow("a shared folder with the sticky bit") << 01777 << 0644 << false << QString();
    QTest::newRow("a folder others may change")
        << 0777 << 0644 << false << "%1 is in a folder other users may change";
    QTest::newRow("a table others may change")
        << 0755 << 0666 << false << "%1 may be changed by other users";
    // The link lives in a private folder, but its target's folder may be changed by others. The
    // reason then names the link's path, the one that was loaded.
    QTest::newRow("a link to a table in a folder others may change")
        << 0777 << 0644 << true << "%1 is in a folder other users may change";
}

// A table another user could have written is not read: the clock shows its keys, as without
// a table, and says why in one log line.
void TestTranslations::tableOfAnotherUser() {
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, throughLink);
    QFETCH(QString, reason);
    // Each row gets its own folder named after its data tag, since m_dir is shared by all rows.
    const QString folder = m_dir.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkdir(folder));
    QString path = folder + QStringLiteral("/clock.i18n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("MenuQuit = 退出\n") > 0);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);
    if (throughLink) {
        // The link sits beside the row's folder, directly in m_dir.
        const QString link = folder + QStringLiteral(".i18n");
        QVERIFY(QFile::link(path, link));
        path = link;
    }

    LogCapture capture;
    loadTranslations(QFile::encodeName(path));
    // A refused table logs exactly one line with the reason. A table that is read logs nothing.
    QCOMPARE(capture.lines(), reason.isEmpty() ? QStringList()
                                               : QStringList{"[log]translation table not read: " +
                                                             reason.arg(path)});
    QCOMPARE(lookupTranslation(QStringLiteral("MenuQuit")),
             reason.isEmpty() ? QStringLiteral("退出") : QStringLiteral("MenuQuit"));
    // Sets the folder back to 0755 once the row's checks have passed.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
}

// A lookup before any load gives the key back. After loading, the same key gives its text, so the
// earlier miss is not kept.
void TestTranslations::lookupBeforeLoadIsFilledLater() {
    QCOMPARE(lookupTranslation(QStringLiteral("MenuSkin")), QStringLiteral("MenuSkin"));
    const QByteArray path = writeTable("MenuSkin = 皮肤\n");
    QVERIFY(!path.isEmpty());
    loadTranslations(path);
    QCOMPARE(lookupTranslation(QStringLiteral("MenuSkin")), QStringLiteral("皮肤"));
}

void TestTranslations::shippedTable() {
    loadTranslations(ZORVI_RUNDIR "/clock.i18n");
    // The clock's own table is tagged zh-CN.
    QCOMPARE(lookupTranslation(QStringLiteral("LANG")), QStringLiteral("zh-CN"));
    for (const QString& key : labelKeys) {
        const QString label = lookupTranslation(key);
        QVERIFY2(!label.isEmpty() && label != key, qPrintable(key));
    }
    for (const QString& key : colourKeys) {
        const QString colour = lookupTranslation(key);
        QVERIFY2(QColor::isValidColor(colour), qPrintable(key + QLatin1Char(' ') + colour));
        // Readable on a light paper page: dark enough against white.
        QVERIFY2(QColor(colour).lightness() < 140, qPrintable(key + QLatin1Char(' ') + colour));
    }
    // Both heading templates take year then month, so 2024 and 5 fill in as "2024年5月".
    for (const QString& key : {QStringLiteral("MonthYM"), QStringLiteral("CalYM")})
        QCOMPARE(fillTemplate(lookupTranslation(key), {2024, 5}), QStringLiteral("2024年5月"));
}

QTEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
