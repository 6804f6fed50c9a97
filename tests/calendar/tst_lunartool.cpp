/*
 * Runs the zorviclock-lunar command-line tool as a child process and checks its standard output,
 * standard error and exit code. runTool sets TZ, optional environment variables and a working
 * folder, by default a fresh empty one, and splits both streams into lines. Most cases run under
 * both New York and Shanghai, so a result that should not depend on the zone is seen to match, and
 * one that should is seen to differ. Expected --reminders lines are rebuilt in this process with
 * ReminderBook and the reminder text helpers for the same day the tool sees. The tests cover date
 * and time_t arguments, bad input, holidays.txt, --to-gregorian, finding the reminders file and
 * --export-ics.
 */
#include "calendar/reminderbook.h"
#include "calendar/remindertext.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <algorithm>

namespace {
// Captures one run. exitCode stays -1 when the process did not finish or did not exit normally, so
// any exit-code comparison fails instead of passing on empty output.
struct Run {
    int exitCode = -1;
    QStringList lines;
    QStringList errors;
};

// Runs the tool in the given time zone (TZ), whatever the machine's zone is; variables named in
// environment are set to their values, or unset where the value is empty.
Run runTool(const QStringList& arguments, const QString& zone, const QString& folder = QString(),
            const QMap<QString, QString>& variables = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // TZ sets both the tool's idea of today and the local date of a time_t, independent of the
    // machine running the test.
    environment.insert(QStringLiteral("TZ"), zone);
    for (auto v = variables.begin(); v != variables.end(); ++v) {
        // An empty value unsets the variable rather than setting it empty; reminderFile relies on
        // this to test a missing XDG_CONFIG_HOME and HOME.
        if (v.value().isEmpty())
            environment.remove(v.key());
        else
            environment.insert(v.key(), v.value());
    }
    QProcess tool;
    tool.setProcessEnvironment(environment);
    // Running in an empty folder keeps any holidays.txt or reminders.txt from being picked up by
    // accident. The folder lives until the function returns, after the process has ended.
    QTemporaryDir empty;
    tool.setWorkingDirectory(folder.isEmpty() ? empty.path() : folder);
    tool.start(QStringLiteral(ZORVI_RUNDIR "/zorviclock-lunar"), arguments);
    Run run;
    // waitForFinished uses Qt's default timeout; a timeout or crash returns the default Run with
    // exitCode -1.
    if (!tool.waitForFinished() || tool.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = tool.exitCode();
    // Empty parts are dropped, so a final newline adds no empty line. A '\r' before each '\n'
    // stays on the line, which is why expected log and ICS lines end in "\r".
    run.lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(tool.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return run;
}

// The two zones lie on opposite sides of UTC, so one instant can fall on different civil days in
// them.
const QStringList zones = {QStringLiteral("America/New_York"), QStringLiteral("Asia/Shanghai")};

// Kiritimati is always one calendar day ahead of Honolulu: 24 hours apart, neither with
// summer time.
const QString kiritimati = QStringLiteral("Pacific/Kiritimati");
const QString honolulu = QStringLiteral("Pacific/Honolulu");

QDate todayIn(const QString& zone) {
    // Today's date in the zone is taken from the UTC clock, matching what the tool sees as today
    // when TZ is that zone.
    return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(zone.toLatin1())).date();
}

// On failure QVERIFY and QCOMPARE return from this helper only; the caller goes on, but the test
// is already marked failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The reminders file's text with the dates that depend on the day filled in: %today% and
// %yesterday% (MM-DD) in zone, %kiritimati% (YYYY-MM-DD) today there, %gone% (YYYY-MM-DD)
// yesterday in zone.
QByteArray remindersText(QString text, const QString& zone) {
    // today is read once, so %today% and %yesterday% come from the same day; Kiritimati's date is
    // read on its own and can be a day ahead of the zone's.
    const QDate today = todayIn(zone);
    text.replace(QLatin1String("%today%"), today.toString(QStringLiteral("MM-dd")));
    text.replace(QLatin1String("%yesterday%"), today.addDays(-1).toString(QStringLiteral("MM-dd")));
    text.replace(QLatin1String("%gone%"), today.addDays(-1).toString(Qt::ISODate));
    text.replace(QLatin1String("%kiritimati%"), todayIn(kiritimati).toString(Qt::ISODate));
    return text.toUtf8();
}

// The lines --reminders gives for the text on a day: each reminder's day in every year that
// can have one from today up to the same date a year on (excluded), by date.
QStringList expectedReminderLines(const QByteArray& text, const QDate& today) {
    // Indexed by dayOfWeek() % 7, which turns Qt's Sunday 7 into 0 and leaves Monday to Saturday
    // as 1 to 6.
    static const char* const weekdays[] = {"星期日", "星期一", "星期二", "星期三",
                                           "星期四", "星期五", "星期六"};
    struct Line {
        QDate date;
        QString text;
    };
    std::vector<Line> lines;
    const ReminderBook book = ReminderBook::parse(text, QStringLiteral("expected"));
    for (const Reminder& reminder : book.reminders()) {
        // Each reminder is tried in the year before, this year and the next. The window from today
        // to a year on, not the year, decides what is kept; for example, a yearly reminder on
        // yesterday's date is kept only in the year where it falls 364 or 365 days ahead.
        for (int year = today.year() - 1; year <= today.year() + 1; ++year) {
            const auto day = reminderDayIn(reminder, year);
            // When reminderDayIn gives no day, the date is an invalid QDate and the next check
            // skips it.
            const QDate date = day ? QDate(day->year, day->month, day->day) : QDate();
            if (!date.isValid() || date < today || date >= today.addYears(1))
                continue;
            // Fields are joined by tabs in the tool's order: ISO date, Chinese weekday, days from
            // today, the title for that year and the reminder's date text, all in Simplified.
            lines.push_back({date, QStringList{date.toString(Qt::ISODate),
                                               QString::fromUtf8(weekdays[date.dayOfWeek() % 7]),
                                               QString::number(today.daysTo(date)),
                                               reminderTitle(reminder, year, Language::Simplified),
                                               reminderDateText(reminder, Language::Simplified)}
                                       .join(QLatin1Char('\t'))});
        }
    }
    // stable_sort keeps file order among reminders on the same date, and the tool's output must
    // match that order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.date < b.date; });
    QStringList texts;
    for (const Line& line : lines)
        texts.append(line.text);
    return texts;
}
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
    void reminders_data();
    void reminders();
    void reminderFile_data();
    void reminderFile();
    void exportIcs();
};

// Every line: argument, key, month and day, stem-branch-animal, the weekday, fixed-date and
// lunar members, the solar term and the day's holiday mark; the good arguments' lines stay before
// the errors.
void TestLunarTool::linesAndErrors() {
    // The columns are the argument, key, month-day text, year, weekday member, fixed-date member,
    // lunar member, solar term and holiday mark. Weekday members are M<month>W<nth>D<weekday,
    // Sunday 0>: 2026-04-05, the first Sunday of April, gives days/M4W1D0.txt. On 2027-02-05 the
    // lunar column lists L12D30 beside L12D29, while 2030-02-02, a real 腊月三十, lists only L12D30.
    // Days the table cannot place keep their weekday, fixed-date member and solar term but get 未知
    // texts and an empty key.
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
        // Exit code 1 says some argument failed, even though every good one still got its line.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.lines, expected);
        QCOMPARE(run.errors.size(), 2);
        // Errors come in argument order, each quoting its bad argument.
        QVERIFY2(run.errors[0].contains(QStringLiteral("'2020-02-30'")), qPrintable(run.errors[0]));
        QVERIFY2(run.errors[1].contains(QStringLiteral("'tomorrow'")), qPrintable(run.errors[1]));
    }
}

// A date is that civil date in every zone; a time_t is the local date of that instant.
void TestLunarTool::dateOrInstant_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("newYork");
    QTest::addColumn<QString>("shanghai");

    // Each expected text is what follows the argument and a tab, which dateOrInstant prepends.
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
    // The holiday mark follows the civil day in each zone: the same instant is a make-up workday
    // (班) in New York and a day off (休) in Shanghai.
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
        // Both zones must succeed silently; only the lines may differ between them.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(run.lines, QStringList{argument + QLatin1Char('\t') + expected[i]});
    }
}

void TestLunarTool::badDates_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("reason");
    // "no such day" covers well-formed numbers that name no date, including 2100-02-29 in a
    // century year that is not a leap year. Text of the wrong shape gets the format message
    // instead.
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
    // Eight digits are read as a date first, so a bad one is refused as a date rather than taken
    // as a time_t.
    QTest::newRow("eight digits that are no date") << "20260230"
                                                   << "no such day";
    // A number too large for time_t gets its own reason rather than wrapping around.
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
    // Exactly one error line is expected: the tool's name, the argument in quotes, then the
    // reason.
    QCOMPARE(run.errors,
             QStringList{QStringLiteral("zorviclock-lunar: '%1': %2").arg(argument, reason)});
}

void TestLunarTool::noArgument() {
    // Started directly rather than through runTool, so the zone and working folder are inherited;
    // neither matters for the usage message.
    QProcess tool;
    tool.start(QStringLiteral(ZORVI_RUNDIR "/zorviclock-lunar"), QStringList());
    QVERIFY(tool.waitForFinished());
    // Exit code 2 is the usage error, and the usage text goes only to standard error.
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
    // 2027-01-01 gets a named day off, 2025-01-28 replaces the shipped mark with "work", printed
    // as 班, and 2027-01-04 is "off" with no name. The fourth entry's mark 假 is unknown and
    // skipped. 2025-01-29 is not in the file, so its shipped mark stays.
    QVERIFY(file.write(
                "2027-01-01 休 元旦\n2025-01-28 work 值班\n2027-01-04 off\n2027-01-05 假\n") > 0);
    file.close();
    const Run run =
        runTool({"2027-01-01", "2025-01-28", "2025-01-29", "2027-01-04"}, zones[1], folder.path());
    QCOMPARE(run.exitCode, 0);
    QStringList marks;
    for (const QString& line : run.lines) {
        // Eight tabs make nine columns, and the holiday mark is the last one, section 8.
        QCOMPARE(line.count(QLatin1Char('\t')), 8);
        marks.append(line.section(QLatin1Char('\t'), 8));
    }
    QCOMPARE(marks, (QStringList{"休 元旦", "班 值班", "休 春节", "休"}));
    // A skipped holidays entry is only logged: the line keeps its '\r' and the exit code stays 0.
    QCOMPARE(run.errors, QStringList{"[log]holidays.txt:4: line skipped: unknown mark \"假\"\r"});
}

void TestLunarTool::toGregorian_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error"); // the start of the message

    // An empty line or error column means the run must print nothing on that stream.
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
    // Exit code 2 is for arguments of the wrong shape; 1 is for numbers that parse but name no
    // lunar day.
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

void TestLunarTool::reminders_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QStringList>("heads"); // days from today and title of the first lines
    QTest::addColumn<int>("count");         // -1: as the calendar has it
    QTest::addColumn<QStringList>("errors");

    // Yesterday's MM-DD next comes almost a year on, so it sorts after today's and appears once,
    // making 2 lines.
    QTest::newRow("today's date first, yesterday's last, each once")
        << "yearly %yesterday% 昨天\nyearly %today% 今天\n"
        << zones[1] << QStringList{"0\t今天"} << 2 << QStringList();
    // Kiritimati is 24 hours ahead of Honolulu, so the same once date is 0 days away there and 1
    // day away in Honolulu.
    QTest::newRow("a single date that is today in Kiritimati")
        << "once %kiritimati% 出发\n"
        << kiritimati << QStringList{"0\t出发"} << 1 << QStringList();
    QTest::newRow("the same date is tomorrow in Honolulu")
        << "once %kiritimati% 出发\n"
        << honolulu << QStringList{"1\t出发"} << 1 << QStringList();
    // A once date that is already past yields no line at all.
    QTest::newRow("a single date gone by") << "once %gone% 昨天\n"
                                           << zones[0] << QStringList() << 0 << QStringList();
    // count -1 only asks for a non-empty list; the exact lines still come from
    // expectedReminderLines.
    QTest::newRow("lunar dates with counts, the leap month's and 腊月三十")
        << "lunar 08-03 since=1946 ahead=3 奶奶生日\nlunar-leap 06-01 闰月\nlunar 12-30 除夕\n"
           "yearly 02-29 闰日\n"
        << zones[1] << QStringList() << -1 << QStringList();
    // The expected title starts after "-- ", and the commas, quotes and backslash after it must
    // come out unchanged.
    QTest::newRow("names with commas, quotes and backslashes stay as written")
        << "yearly %today% -- Tom, Ann; \"the twins\" \\ co.\n"
        << zones[0] << QStringList{"0\tTom, Ann; \"the twins\" \\ co."} << 1 << QStringList();
    // The comment line is skipped silently; only the unknown kind is logged, and the good line is
    // still listed.
    QTest::newRow("a line that cannot be read is said on standard error")
        << "# comment\nbirthday 01-01 x\nyearly %today% 今天\n"
        << zones[1] << QStringList{"0\t今天"} << 1
        << QStringList{"[log]reminders.txt:2: line skipped: unknown kind \"birthday\" (lunar, "
                       "lunar-leap, yearly or once)\r"};
}

// The coming year's reminders, by date, each line: date, weekday, days from today, title and
// the date as the user reads it; today is the local day of TZ.
void TestLunarTool::reminders() {
    QFETCH(QString, text);
    QFETCH(QString, zone);
    QFETCH(QStringList, heads);
    QFETCH(int, count);
    QFETCH(QStringList, errors);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Run run;
    QDate today;
    QByteArray bytes;
    // The same day before and after the run, even around midnight.
    for (int attempt = 0; attempt < 2; ++attempt) {
        today = todayIn(zone);
        bytes = remindersText(text, zone);
        writeFile(folder.filePath(QStringLiteral("reminders.txt")), bytes);
        run = runTool({"--reminders", "reminders.txt"}, zone, folder.path());
        // If the day changed during the run, the file is rewritten and the tool run again, so the
        // tool and the expected lines use the same today.
        if (todayIn(zone) == today && remindersText(text, zone) == bytes)
            break;
    }
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errors, errors);
    // The expected lines come from the exact bytes the tool read and the today captured before its
    // run.
    const QStringList expected = expectedReminderLines(bytes, today);
    QCOMPARE(run.lines, expected);
    if (count >= 0)
        QCOMPARE(run.lines.size(), count);
    else
        QVERIFY(!run.lines.isEmpty());
    // Sections 2 to 3 are the days-from-today and title columns.
    for (int i = 0; i < heads.size(); ++i)
        QCOMPARE(run.lines.value(i).section(QLatin1Char('\t'), 2, 3), heads[i]);
}

void TestLunarTool::reminderFile_data() {
    QTest::addColumn<QString>("place"); // where the file is written, under the test's folder
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("error"); // the start of the last line on standard error

    const QStringList reminders{"--reminders"};
    // %dir% becomes the test's temporary folder before use; an empty value unsets the variable in
    // runTool.
    QTest::newRow("the file given")
        << "given.txt"
        << "%dir%/xdg"
        << "%dir%/home" << QStringList{"--reminders", "given.txt"} << 0 << 1 << "";
    QTest::newRow("the clock's folder in XDG_CONFIG_HOME")
        << "xdg/zorviclock/reminders.txt"
        << "%dir%/xdg"
        << "%dir%/home" << reminders << 0 << 1 << "";
    QTest::newRow("HOME/.config without XDG_CONFIG_HOME")
        << "home/.config/zorviclock/reminders.txt"
        << ""
        << "%dir%/home" << reminders << 0 << 1 << "";
    // A relative XDG_CONFIG_HOME is passed over in favor of HOME/.config.
    QTest::newRow("HOME/.config when XDG_CONFIG_HOME is relative")
        << "home/.config/zorviclock/reminders.txt"
        << "xdg"
        << "%dir%/home" << reminders << 0 << 1 << "";
    // An empty place writes no file, so the lookup finds nothing and the run lists nothing, with
    // exit code 0.
    QTest::newRow("no file: nothing") << ""
                                      << "%dir%/xdg"
                                      << "%dir%/home" << reminders << 0 << 0 << "";
    // The trailing slash creates a folder where the file is looked for: it exists but cannot be
    // read as a file, so the exit code is 1.
    QTest::newRow("a folder in the file's place")
        << "xdg/zorviclock/reminders.txt/"
        << "%dir%/xdg"
        << "%dir%/home" << reminders << 1 << 0
        << "zorviclock-lunar: '%dir%/xdg/zorviclock/reminders.txt': the reminders file cannot be "
           "read";
    QTest::newRow("a file over the size limit")
        << "big.txt"
        << "%dir%/xdg"
        << "%dir%/home" << QStringList{"--reminders", "big.txt"} << 1 << 0
        << "zorviclock-lunar: 'big.txt': the reminders file cannot be read";
    // With both variables unset and no file given, no folder can be found, and the exit code is 1.
    QTest::newRow("neither XDG_CONFIG_HOME nor HOME")
        << ""
        << ""
        << "" << reminders << 1 << 0 << "zorviclock-lunar: neither XDG_CONFIG_HOME";
    // Only one file may follow --reminders; a second one is a usage error.
    QTest::newRow("two files") << ""
                               << "%dir%/xdg"
                               << "%dir%/home" << QStringList{"--reminders", "a", "b"} << 2 << 0
                               << "usage: zorviclock-lunar --reminders";
}

// The reminders file is the one given, else reminders.txt in the clock's folder, found as the
// launcher finds it; a missing one lists nothing, one that cannot be read is an error.
void TestLunarTool::reminderFile() {
    QFETCH(QString, place);
    QFETCH(QString, configHome);
    QFETCH(QString, home);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(int, lines);
    QFETCH(QString, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto inFolder = [&folder](QString text) {
        return text.replace(QLatin1String("%dir%"), folder.path());
    };
    const QString path = folder.filePath(place);
    if (place.endsWith(QLatin1Char('/')))
        QVERIFY(QDir().mkpath(path));
    else if (place == QLatin1String("big.txt"))
        writeFile(path,
                  "yearly 01-01 元旦\n" +
                      QByteArray("# ").append(QByteArray(1022, 'x')).append('\n').repeated(1100));
    else if (!place.isEmpty())
        writeFile(path, "yearly 01-01 元旦\n");
    // Every row runs in Shanghai; only XDG_CONFIG_HOME and HOME change from row to row.
    const Run run = runTool(arguments, zones[1], folder.path(),
                            {{"XDG_CONFIG_HOME", inFolder(configHome)}, {"HOME", inFolder(home)}});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.lines.size(), lines);
    if (lines > 0)
        QVERIFY2(run.lines[0].endsWith(QStringLiteral("\t元旦\t每年1月1日")),
                 qPrintable(run.lines[0]));
    if (error.isEmpty())
        QCOMPARE(run.errors, QStringList());
    else
        QVERIFY2(run.errors.value(run.errors.size() - 1).startsWith(inFolder(error)),
                 qPrintable(run.errors.join('|')));
}

// --export-ics writes the same calendar to a file as to standard output, from today on.
void TestLunarTool::exportIcs() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A yearly reminder on today's date in Shanghai, so the first event must start today.
    writeFile(folder.filePath(QStringLiteral("reminders.txt")),
              remindersText(QStringLiteral("yearly %today% 今天\n"), zones[1]));
    const Run printed = runTool({"--export-ics", "reminders.txt"}, zones[1], folder.path());
    QCOMPARE(printed.exitCode, 0);
    QCOMPARE(printed.errors, QStringList());
    const Run written =
        runTool({"--export-ics", "reminders.txt", "out.ics"}, zones[1], folder.path());
    QCOMPARE(written.exitCode, 0);
    QCOMPARE(written.lines, QStringList());
    QFile file(folder.filePath(QStringLiteral("out.ics")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // DTSTAMP lines carry the time of writing and can differ between the two runs, so they are
    // dropped before comparing.
    const auto withoutStamps = [](QStringList lines) {
        lines.removeIf([](const QString& line) { return line.startsWith("DTSTAMP:"); });
        return lines;
    };
    QCOMPARE(withoutStamps(lines), withoutStamps(printed.lines));
    // The text uses CRLF line ends, and splitting on '\n' leaves each '\r' in place.
    QCOMPARE(lines.first(), QStringLiteral("BEGIN:VCALENDAR\r"));
    QCOMPARE(lines.count(QStringLiteral("BEGIN:VEVENT\r")), 30);
    const QString first = todayIn(zones[1]).toString(QStringLiteral("yyyyMMdd"));
    // The first event is an all-day DATE value on today's date in the zone, as yyyyMMdd.
    QVERIFY(lines.contains(QStringLiteral("DTSTART;VALUE=DATE:%1\r").arg(first)));

    // A missing reminders file still exports an empty calendar, with exit code 0.
    const Run missing = runTool({"--export-ics", "none.txt"}, zones[1], folder.path());
    QCOMPARE(missing.exitCode, 0);
    QVERIFY(missing.lines.contains(QStringLiteral("BEGIN:VCALENDAR\r")));
    QVERIFY(!missing.lines.contains(QStringLiteral("BEGIN:VEVENT\r")));
    // An output path in a folder that does not exist fails with exit code 1 and an error naming
    // that path.
    const Run unwritable = runTool({"--export-ics", "reminders.txt", "no/such/folder/out.ics"},
                                   zones[1], folder.path());
    QCOMPARE(unwritable.exitCode, 1);
    QVERIFY2(unwritable.errors.value(0).startsWith("zorviclock-lunar: 'no/such/folder/out.ics': "),
             qPrintable(unwritable.errors.join('|')));
    // Unlike --reminders, --export-ics needs a file argument, and exits with 2 without one.
    QCOMPARE(runTool({"--export-ics"}, zones[1], folder.path()).exitCode, 2);
}

QTEST_APPLESS_MAIN(TestLunarTool)
#include "tst_lunartool.moc"
