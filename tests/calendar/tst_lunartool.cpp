#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Run {
    int exitCode = -1;
    QStringList lines;
    QStringList errors;
};

// Runs the tool in the given time zone (TZ), whatever the machine's zone is.
Run runTool(const QStringList& arguments, const QString& zone, const QString& folder = QString()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), zone);
    QProcess tool;
    tool.setProcessEnvironment(environment);
    QTemporaryDir empty;
    tool.setWorkingDirectory(folder.isEmpty() ? empty.path() : folder);
    tool.start(QStringLiteral(ZORVI_RUNDIR "/zorviclock-lunar"), arguments);
    Run run;
    if (!tool.waitForFinished() || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = tool.exitCode();
    run.lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(tool.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return run;
}

const QStringList zones = {QStringLiteral("America/New_York"), QStringLiteral("Asia/Shanghai")};
} // namespace

class TestLunarTool : public QObject {
    Q_OBJECT

private slots:
    void linesAndErrors();
    void dateOrInstant_data();
    void dateOrInstant();
    void badDates_data();
    void badDates();
    void noArgument();
    void userHolidays();
    void toGregorian_data();
    void toGregorian();
};

// Every line: argument, key, month and day, stem-branch-animal, the weekday, fixed-date and
// lunar members, the solar term and the day's holiday mark; the good arguments' lines stay before
// the errors.
void TestLunarTool::linesAndErrors() {
    const QStringList expected = {
        "2007-12-04\tL10D25\t十月廿五\t丁亥猪\tdays/M12W1D2.txt\tdays/M12D4.txt\tdays/"
        "L10D25.txt\t\t",
        "2026-04-05\tL2D18\t二月十八\t丙午马\tdays/M4W1D0.txt\tdays/M4D5.txt\tdays/L2D18.txt\t清明"
        "\t休 清明",
        "2027-02-05\tL12D29\t腊月廿九\t丙午马\tdays/M2W1D5.txt\tdays/M2D5.txt\tdays/L12D29.txt "
        "days/L12D30.txt\t\t",
        "2030-02-02\tL12D30\t腊月三十\t己酉鸡\tdays/M2W1D6.txt\tdays/M2D2.txt\tdays/L12D30.txt\t\t",
        "2101-01-29\t\t未知未知月未知\t未知未知未知\tdays/M1W5D6.txt\tdays/M1D29.txt\t\t\t",
        "2000-01-06\t\t未知未知月未知\t未知未知未知\tdays/M1W1D4.txt\tdays/M1D6.txt\t\t小寒\t",
    };
    for (const QString& zone : zones) {
        const Run run = runTool({"2007-12-04", "2026-04-05", "2020-02-30", "2027-02-05",
                                 "2030-02-02", "2101-01-29", "tomorrow", "2000-01-06"},
                                zone);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.lines, expected);
        QCOMPARE(run.errors.size(), 2);
        QVERIFY2(run.errors[0].contains(QStringLiteral("'2020-02-30'")), qPrintable(run.errors[0]));
        QVERIFY2(run.errors[1].contains(QStringLiteral("'tomorrow'")), qPrintable(run.errors[1]));
    }
}

// A date is that civil date in every zone; a time_t is the local date of that instant.
void TestLunarTool::dateOrInstant_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("newYork");
    QTest::addColumn<QString>("shanghai");

    QTest::newRow("mid-autumn date") << "2026-09-25"
                                     << "L8D15\t八月十五\t丙午马\tdays/M9W4D5.txt\tdays/M9D25.txt"
                                        "\tdays/L8D15.txt\t\t休 中秋"
                                     << "L8D15\t八月十五\t丙午马\tdays/M9W4D5.txt\tdays/M9D25.txt"
                                        "\tdays/L8D15.txt\t\t休 中秋";
    QTest::newRow("noon of the 25th in New York, midnight of the 26th in Shanghai")
        << "1790352000"
        << "L8D15\t八月十五\t丙午马\tdays/M9W4D5.txt\tdays/M9D25.txt\tdays/L8D15.txt\t\t休 中秋"
        << "L8D16\t八月十六\t丙午马\tdays/M9W4D6.txt\tdays/M9D26.txt\tdays/L8D16.txt\t\t休 中秋";
    QTest::newRow("evening of the 25th in New York")
        << "1790382600"
        << "L8D15\t八月十五\t丙午马\tdays/M9W4D5.txt\tdays/M9D25.txt\tdays/L8D15.txt\t\t休 中秋"
        << "L8D16\t八月十六\t丙午马\tdays/M9W4D6.txt\tdays/M9D26.txt\tdays/L8D16.txt\t\t休 中秋";
    QTest::newRow("qingming date") << "2026-04-05"
                                   << "L2D18\t二月十八\t丙午马\tdays/M4W1D0.txt\tdays/M4D5.txt"
                                      "\tdays/L2D18.txt\t清明\t休 清明"
                                   << "L2D18\t二月十八\t丙午马\tdays/M4W1D0.txt\tdays/M4D5.txt"
                                      "\tdays/L2D18.txt\t清明\t休 清明";
    QTest::newRow("qingming in Shanghai, the day before in New York")
        << "1775354400"
        << "L2D17\t二月十七\t丙午马\tdays/M4W1D6.txt\tdays/M4D4.txt\tdays/L2D17.txt\t\t休 清明"
        << "L2D18\t二月十八\t丙午马\tdays/M4W1D0.txt\tdays/M4D5.txt\tdays/L2D18.txt\t清明\t休 清明";
    QTest::newRow("spring festival in Shanghai, its eve in New York")
        << "1896314400"
        << "L12D30\t腊月三十\t己酉鸡\tdays/M2W1D6.txt\tdays/M2D2.txt\tdays/L12D30.txt\t\t"
        << "L1D1\t正月初一\t庚戌狗\tdays/M2W1D0.txt\tdays/M2D3.txt\tdays/L1D1.txt\t\t";
    QTest::newRow("the first day off in Shanghai, the make-up workday before it in New York")
        << "1771120800"
        << "L12D27\t腊月廿七\t乙巳蛇\tdays/M2W2D6.txt\tdays/M2D14.txt\tdays/L12D27.txt\t\t班 春节"
        << "L12D28\t腊月廿八\t乙巳蛇\tdays/M2W3D0.txt\tdays/M2D15.txt\tdays/L12D28.txt\t\t休 春节";
    // Eight digits read as seconds would fall in 1970 to 1973, outside the table.
    QTest::newRow("eight digits are a date")
        << "20260925"
        << "L8D15\t八月十五\t丙午马\tdays/M9W4D5.txt\tdays/M9D25.txt\tdays/L8D15.txt\t\t休 中秋"
        << "L8D15\t八月十五\t丙午马\tdays/M9W4D5.txt\tdays/M9D25.txt\tdays/L8D15.txt\t\t休 中秋";
    // 闰五月初五 repeats the month, not its 端午节.
    QTest::newRow("a leap month's day has no lunar member")
        << "2028-06-27"
        << "L5D5\t闰五月初五\t戊申猴\tdays/M6W4D2.txt\tdays/M6D27.txt\t\t\t"
        << "L5D5\t闰五月初五\t戊申猴\tdays/M6W4D2.txt\tdays/M6D27.txt\t\t\t";
}

void TestLunarTool::dateOrInstant() {
    QFETCH(QString, argument);
    QFETCH(QString, newYork);
    QFETCH(QString, shanghai);
    const QStringList expected = {newYork, shanghai};
    for (int i = 0; i < zones.size(); ++i) {
        const Run run = runTool({argument}, zones[i]);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.lines, QStringList{argument + QLatin1Char('\t') + expected[i]});
    }
}

void TestLunarTool::badDates_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("reason");
    QTest::newRow("29 February of a common year") << "2021-02-29"
                                                  << "no such day";
    QTest::newRow("29 February of a century") << "2100-02-29"
                                              << "no such day";
    QTest::newRow("31 April") << "2026-04-31"
                              << "no such day";
    QTest::newRow("month 13") << "2026-13-01"
                              << "no such day";
    QTest::newRow("month 0") << "2026-00-10"
                             << "no such day";
    QTest::newRow("day 0") << "2026-01-00"
                           << "no such day";
    QTest::newRow("short month") << "2026-4-05"
                                 << "neither a time_t nor a date YYYY-MM-DD or YYYYMMDD";
    QTest::newRow("trailing text") << "2026-04-05x"
                                   << "neither a time_t nor a date YYYY-MM-DD or YYYYMMDD";
    QTest::newRow("empty") << ""
                           << "neither a time_t nor a date YYYY-MM-DD or YYYYMMDD";
    QTest::newRow("bare minus") << "-"
                                << "neither a time_t nor a date YYYY-MM-DD or YYYYMMDD";
    QTest::newRow("eight digits that are no date") << "20260230"
                                                   << "no such day";
    QTest::newRow("beyond time_t") << "99999999999999999999"
                                   << "out of the range of time_t";
}

void TestLunarTool::badDates() {
    QFETCH(QString, argument);
    QFETCH(QString, reason);
    // A good date after the bad one still gets its line.
    const Run run = runTool({argument, "2000-02-29"}, zones[0]);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.lines, QStringList{"2000-02-29\tL1D25\t正月廿五\t庚辰龙\tdays/M2W5D2.txt\t"
                                    "days/M2D29.txt\tdays/L1D25.txt\t\t"});
    QCOMPARE(run.errors,
             QStringList{QStringLiteral("zorviclock-lunar: '%1': %2").arg(argument, reason)});
}

void TestLunarTool::noArgument() {
    QProcess tool;
    tool.start(QStringLiteral(ZORVI_RUNDIR "/zorviclock-lunar"), QStringList());
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY(tool.readAllStandardOutput().isEmpty());
    QVERIFY(tool.readAllStandardError().startsWith("usage: zorviclock-lunar"));
}

// holidays.txt in the working folder adds days and replaces shipped ones; what it cannot give
// goes to standard error, never among the lines.
void TestLunarTool::userHolidays() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("holidays.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(
                "2027-01-01 休 元旦\n2025-01-28 work 值班\n2027-01-04 off\n2027-01-05 假\n") > 0);
    file.close();
    const Run run =
        runTool({"2027-01-01", "2025-01-28", "2025-01-29", "2027-01-04"}, zones[1], folder.path());
    QCOMPARE(run.exitCode, 0);
    QStringList marks;
    for (const QString& line : run.lines) {
        QCOMPARE(line.count(QLatin1Char('\t')), 8);
        marks.append(line.section(QLatin1Char('\t'), 8));
    }
    QCOMPARE(marks, (QStringList{"休 元旦", "班 值班", "休 春节", "休"}));
    QCOMPARE(run.errors, QStringList{"[log]holidays.txt:4: line skipped: unknown mark \"假\"\r"});
}

void TestLunarTool::toGregorian_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error"); // the start of the message

    QTest::newRow("Spring Festival 2026") << QStringList{"2026", "1", "1"} << 0 << "2026-02-17"
                                          << "";
    QTest::newRow("a leap month") << QStringList{"2025", "6", "1", "leap"} << 0 << "2025-07-25"
                                  << "";
    QTest::newRow("no 30th in a 29-day month")
        << QStringList{"2025", "12", "30"} << 1 << ""
        << "zorviclock-lunar: the lunar year 2025 has no day 30 of month 12";
    QTest::newRow("a leap month the year lacks")
        << QStringList{"2026", "6", "1", "leap"} << 1 << ""
        << "zorviclock-lunar: the lunar year 2026 has no leap day 1 of month 6";
    QTest::newRow("too few numbers") << QStringList{"2026", "1"} << 2 << ""
                                     << "usage: zorviclock-lunar --to-gregorian";
    QTest::newRow("not a number") << QStringList{"2026", "one", "1"} << 2 << ""
                                  << "usage: zorviclock-lunar --to-gregorian";
    QTest::newRow("a fourth word that is not leap") << QStringList{"2026", "1", "1", "x"} << 2 << ""
                                                    << "usage: zorviclock-lunar";
}

// The same in every time zone: a lunar date names a civil day, not an instant.
void TestLunarTool::toGregorian() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, line);
    QFETCH(QString, error);
    for (const QString& zone : zones) {
        const Run run = runTool(QStringList{"--to-gregorian"} + arguments, zone);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.lines, line.isEmpty() ? QStringList() : QStringList{line});
        if (error.isEmpty())
            QVERIFY(run.errors.isEmpty());
        else
            QVERIFY2(run.errors.value(0).startsWith(error), qPrintable(run.errors.join('|')));
    }
}

QTEST_APPLESS_MAIN(TestLunarTool)
#include "tst_lunartool.moc"
