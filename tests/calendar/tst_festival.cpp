#include "calendar/festival.h"
#include "calendar/lunar.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <memory>

namespace {
struct tm dayOf(const QDate& date) {
    struct tm day = {};
    day.tm_year = date.year() - 1900;
    day.tm_mon = date.month() - 1;
    day.tm_mday = date.day();
    day.tm_wday = date.dayOfWeek() % 7;
    day.tm_hour = 12;
    return day;
}

QString lunarKeyOf(const QDate& date) {
    return lunarTexts(QDateTime(date, QTime(12, 0), QTimeZone(8 * 3600)).toSecsSinceEpoch()).key;
}

QByteArray gb2312(const QString& text) {
    QStringEncoder encoder("GB2312");
    return encoder.encode(text);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QDate tuesday20071204(2007, 12, 4);
} // namespace

class TestFestival : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void weekOfMonth_data();
    void weekOfMonth();
    void memberNames_data();
    void memberNames();
    void command_data();
    void command();

    void lookup_data();
    void lookup();
    void bytesThatAreNotGb2312();
    void missingArchiveOrTar_data();
    void missingArchiveOrTar();
    void cacheThatCannotBeCreated();
    void cacheReusedThenDroppedOnAnotherDate();
    void cacheOfUnknownDateIsNotShown();
    void cachePathWithBlank();
    void linkInPlaceOfTheCache();

    void shippedArchive_data();
    void shippedArchive();
    void shippedMembersAreShortGb2312Lines();

private:
    // Packs the members, in the given order, into data.tgz in the scratch folder.
    bool buildArchive(const QStringList& names, const QList<QByteArray>& contents);
    QString cachePath() const { return m_dir->filePath(QStringLiteral("cache")); }
    QString textFor(const QDate& date) {
        return festivalText(dayOf(date), lunarKeyOf(date), cachePath());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_home;
};

void TestFestival::init() {
    m_home = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestFestival::cleanup() {
    QDir::setCurrent(m_home);
    m_dir.reset();
}

bool TestFestival::buildArchive(const QStringList& names, const QList<QByteArray>& contents) {
    const QString source = m_dir->filePath(QStringLiteral("src"));
    if (!QDir().mkpath(source + QStringLiteral("/days")))
        return false;
    for (int i = 0; i < names.size(); ++i) {
        if (!writeFile(source + QLatin1Char('/') + names[i], contents.value(i)))
            return false;
    }
    QProcess tar;
    tar.start(QStringLiteral("tar"),
              QStringList{"-czf", m_dir->filePath(QStringLiteral("data.tgz")), "-C", source} +
                  names);
    return tar.waitForFinished() && tar.exitCode() == 0;
}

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
    QTest::addColumn<QStringList>("names");
    QTest::newRow("Tuesday 2007-12-04")
        << tuesday20071204 << lunarKeyOf(tuesday20071204)
        << QStringList{"days/M12W1D2.txt", "days/M12D4.txt", "days/L10D25.txt"};
    QTest::newRow("second Sunday of May")
        << QDate(2007, 5, 13) << lunarKeyOf(QDate(2007, 5, 13))
        << QStringList{"days/M5W2D0.txt", "days/M5D13.txt", "days/L3D27.txt"};
    QTest::newRow("no leading zeros")
        << QDate(2008, 1, 1) << "L11D24"
        << QStringList{"days/M1W1D2.txt", "days/M1D1.txt", "days/L11D24.txt"};
    QTest::newRow("day 31 in week 5")
        << QDate(2007, 10, 31) << "L9D21"
        << QStringList{"days/M10W5D3.txt", "days/M10D31.txt", "days/L9D21.txt"};
    QTest::newRow("leap month shares the regular member")
        << QDate(2001, 5, 23) << lunarKeyOf(QDate(2001, 5, 23))
        << QStringList{"days/M5W4D3.txt", "days/M5D23.txt", "days/L4D1.txt"};
    QTest::newRow("date beyond the lunar table")
        << QDate(2101, 1, 29) << lunarKeyOf(QDate(2101, 1, 29))
        << QStringList{"days/M1W5D6.txt", "days/M1D29.txt"};
    QTest::newRow("text that is no lunar key")
        << tuesday20071204 << "L1D1;rm -rf x" << QStringList{"days/M12W1D2.txt", "days/M12D4.txt"};
}

void TestFestival::memberNames() {
    QFETCH(QDate, date);
    QFETCH(QString, key);
    QTEST(festivalMemberNames(dayOf(date), key), "names");
}

void TestFestival::command_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("cache");
    QTest::addColumn<QString>("command");
    QTest::newRow("the clock's own cache")
        << "L10D25"
        << "/tmp/zorviclock_calendar"
        << "tar -x days/M12W1D2.txt days/M12D4.txt days/L10D25.txt -zf data.tgz -O "
           ">/tmp/zorviclock_calendar";
    QTest::newRow("no lunar member")
        << ""
        << "/tmp/zorviclock_calendar"
        << "tar -x days/M12W1D2.txt days/M12D4.txt -zf data.tgz -O >/tmp/zorviclock_calendar";
    QTest::newRow("cache path quoted for the shell")
        << "L10D25"
        << "/tmp/a b's"
        << "tar -x days/M12W1D2.txt days/M12D4.txt days/L10D25.txt -zf data.tgz -O "
           ">'/tmp/a b'\\''s'";
}

void TestFestival::command() {
    QFETCH(QString, key);
    QFETCH(QString, cache);
    QTEST(festivalCommand(dayOf(tuesday20071204), key, cache), "command");
}

void TestFestival::lookup_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QByteArray>>("contents");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    const QString oneHundred(100, QLatin1Char('a'));
    const QString fortyHanzi(40, QChar(0x8282));
    QTest::newRow("one member") << QStringList{"days/M12D4.txt"}
                                << QList<QByteArray>{gb2312("国家宪法日\n")} << tuesday20071204
                                << "国家宪法日\n";
    QTest::newRow("no member for the day")
        << QStringList{"days/M1D1.txt"} << QList<QByteArray>{gb2312("元旦\n")} << tuesday20071204
        << "";
    QTest::newRow("archive order wins over command order")
        << QStringList{"days/L10D25.txt", "days/M12D4.txt"}
        << QList<QByteArray>{gb2312("农历十月廿五\n"), gb2312("国家宪法日\n")} << tuesday20071204
        << "农历十月廿五\n";
    QTest::newRow("weekday rule member")
        << QStringList{"days/M12W1D2.txt"} << QList<QByteArray>{gb2312("第一个星期二\n")}
        << tuesday20071204 << "第一个星期二\n";
    QTest::newRow("only the first line of a member")
        << QStringList{"days/M12D4.txt"} << QList<QByteArray>{gb2312("第一行\n第二行\n")}
        << tuesday20071204 << "第一行\n";
    QTest::newRow("member without line end")
        << QStringList{"days/M12D4.txt"} << QList<QByteArray>{gb2312("宪法")} << tuesday20071204
        << "宪法";
    QTest::newRow("long line cut at 63 bytes")
        << QStringList{"days/M12D4.txt"} << QList<QByteArray>{oneHundred.toLatin1() + "\n"}
        << tuesday20071204 << oneHundred.left(63);
    QTest::newRow("cut inside a character drops its half")
        << QStringList{"days/M12D4.txt"} << QList<QByteArray>{gb2312(fortyHanzi + "\n")}
        << tuesday20071204 << fortyHanzi.left(31);
    QTest::newRow("empty member") << QStringList{"days/M12D4.txt"} << QList<QByteArray>{""}
                                  << tuesday20071204 << "";
    QTest::newRow("no lunar member beyond the table")
        << QStringList{"days/L1D1.txt", "days/.txt"}
        << QList<QByteArray>{gb2312("春节\n"), gb2312("空\n")} << QDate(2101, 1, 29) << "";
}

void TestFestival::lookup() {
    QFETCH(QStringList, names);
    QFETCH(QList<QByteArray>, contents);
    QFETCH(QDate, date);
    QVERIFY(buildArchive(names, contents));
    QTEST(textFor(date), "text");
    QVERIFY(QFile::exists(cachePath()));
}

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

void TestFestival::missingArchiveOrTar() {
    QFETCH(bool, archive);
    QFETCH(bool, tar);
    if (archive)
        QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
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
    QStringList expected = before + QStringList{"cache"};
    expected.sort();
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), expected);
}

void TestFestival::cacheThatCannotBeCreated() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    const QString folder = m_dir->filePath(QStringLiteral("later"));
    const QString cache = folder + QStringLiteral("/cache");
    const struct tm day = dayOf(tuesday20071204);
    QCOMPARE(festivalText(day, QStringLiteral("L10D25"), cache), QString());
    QVERIFY(!QFile::exists(cache));
    // Nothing counts as the day's cache, so the next redraw tries again.
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(festivalText(day, QStringLiteral("L10D25"), cache), QStringLiteral("国家宪法日\n"));
}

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
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
    clearFestivalCache(cachePath());
    QVERIFY(!QFile::exists(cachePath()));
}

void TestFestival::cacheOfUnknownDateIsNotShown() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    QVERIFY(writeFile(cachePath(), gb2312("昨天\n")));
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
}

void TestFestival::cachePathWithBlank() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    const QString cache = m_dir->filePath(QStringLiteral("my cache"));
    const struct tm day = dayOf(tuesday20071204);
    QCOMPARE(festivalText(day, QStringLiteral("L10D25"), cache), QStringLiteral("国家宪法日\n"));
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("my"))));
    clearFestivalCache(cache);
    QVERIFY(!QFile::exists(cache));
}

void TestFestival::linkInPlaceOfTheCache() {
    QVERIFY(buildArchive({"days/M12D4.txt"}, {gb2312("国家宪法日\n")}));
    const QString victim = m_dir->filePath(QStringLiteral("victim"));
    QVERIFY(QFile::link(victim, cachePath()));
    QCOMPARE(textFor(tuesday20071204), QStringLiteral("国家宪法日\n"));
    QVERIFY(!QFile::exists(victim));
    QVERIFY(!QFileInfo(cachePath()).isSymLink());
}

void TestFestival::shippedArchive_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("fixed date") << tuesday20071204 << "国家宪法日\n";
    QTest::newRow("lunar new year") << QDate(2024, 2, 10) << "春节\n";
    QTest::newRow("mid-autumn before national day") << QDate(2020, 10, 1) << "中秋节\n";
    QTest::newRow("mid-autumn before teachers' day") << QDate(2022, 9, 10) << "中秋节\n";
    QTest::newRow("mother's day before nurses' day") << QDate(2024, 5, 12) << "母亲节\n";
    QTest::newRow("father's day") << QDate(2025, 6, 15) << "父亲节\n";
    QTest::newRow("thanksgiving") << QDate(2023, 11, 23) << "感恩节\n";
    QTest::newRow("ordinary day") << QDate(2023, 11, 22) << "";
}

void TestFestival::shippedArchive() {
    QFETCH(QDate, date);
    QVERIFY(QDir::setCurrent(QStringLiteral(ZORVI_RUNDIR)));
    QTEST(textFor(date), "text");
}

void TestFestival::shippedMembersAreShortGb2312Lines() {
    const QString archive = QStringLiteral(ZORVI_RUNDIR "/data.tgz");
    QProcess tar;
    tar.start(QStringLiteral("tar"), {"-tzf", archive});
    QVERIFY(tar.waitForFinished());
    const QStringList names =
        QString::fromLatin1(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(names.size() >= 40, qPrintable(names.join(' ')));
    for (const QString& name : names) {
        QVERIFY2(name.startsWith(QStringLiteral("days/")), qPrintable(name));
        tar.start(QStringLiteral("tar"), {"-xzf", archive, "-O", name});
        QVERIFY(tar.waitForFinished());
        const QByteArray bytes = tar.readAllStandardOutput();
        QStringDecoder decoder("GB2312");
        const QString text = decoder.decode(bytes);
        QVERIFY2(!decoder.hasError(), qPrintable(name));
        // One line that the day page shows between the date and the lunar month.
        QVERIFY2(text.endsWith('\n') && text.count('\n') == 1 && text.size() <= 8,
                 qPrintable(name + QLatin1Char(' ') + text));
    }
}

QTEST_APPLESS_MAIN(TestFestival)
#include "tst_festival.moc"
