/*
 * Tests the lunar calendar code against independent references. The civil day count and date
 * checks are compared with QDate's Julian day arithmetic. The text lunarTextsOfDate returns is
 * checked for chosen dates, for local dates in several time zones read through the C library, and
 * for the first and last day of every month in a checked TSV table of years. The leap-month
 * festival rules go through festivalMemberNames. Both table tests share readYearTable, whose final
 * extra row gives the first new year past the table. localDateInEveryZone changes the process TZ
 * variable, and cleanupTestCase restores it after all tests.
 */
#include "calendar/civildate.h"
#include "calendar/festival.h"
#include "calendar/lunar.h"
#include "calendar/lunaryears.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <ctime>

namespace {
// Splits a QDate into the year, month and day fields the lunar API takes, so rows can be written
// as QDate values.
LunarTexts textsOf(const QDate& date) {
    return lunarTextsOfDate(date.year(), date.month(), date.day());
}

// Builds the four-line caption the code under test returns: stem, branch, an asterisk line and the
// animal, each ending in CRLF; for example ("庚","辰","龙") gives "庚\r\n辰\r\n *\r\n龙\r\n".
QString caption(const QString& stem, const QString& branch, const QString& animal) {
    return stem + QStringLiteral("\r\n") + branch + QStringLiteral("\r\n *\r\n") + animal +
           QStringLiteral("\r\n");
}

// Takes the three year characters by position (stem, branch, animal), so the argument must be
// exactly three single-code-unit characters such as "庚辰龙".
QString caption(const QString& yearNames) {
    return caption(yearNames.mid(0, 1), yearNames.mid(1, 1), yearNames.mid(2, 1));
}

// Placeholder texts expected for any date outside the table: the caption with 未知 in all three
// slots, and a month-day made of 未知, 未知, 月, 未知.
const QString unknown = QStringLiteral("未知");
const QString unknownCaption = caption(unknown, unknown, unknown);
const QString unknownMonthDay = QStringLiteral("未知未知月未知");

// Indexed by month number minus one, so month 11 reads 冬 and month 12 reads 腊.
const QStringList monthNames = {"正", "二", "三", "四", "五", "六",
                                "七", "八", "九", "十", "冬", "腊"};

// One checked table row: code is parsed from hex, leapMonth 0 means no leap month, monthLengths
// lists every month in order with the leap month included, and newYear is the civil date of 正月初一.
struct YearRow {
    int year = 0;
    uint32_t code = 0;
    int leapMonth = 0;
    QList<int> monthLengths;
    QDate newYear;
};

// Returns an empty list if the file cannot be opened, so callers fail on the row-count check
// rather than indexing past the end.
QList<YearRow> readYearTable() {
    // The path is taken from the source tree through a compile-time macro, so the test reads the
    // TSV where it sits, not from the build directory.
    QFile file(QStringLiteral(ZORVI_SOURCE_DIR "/tests/calendar/lunar-years.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<YearRow> rows;
    // Discards the header line before the data rows.
    file.readLine();
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().split('\t');
        // Skips short lines, such as a trailing blank line; field 4 is read by nothing below.
        if (fields.size() < 6)
            continue;
        YearRow row;
        row.year = fields[0].toInt();
        row.code = fields[1].toUInt(nullptr, 16);
        row.leapMonth = fields[2].toInt();
        // Month lengths are space-separated within the fourth column, one entry per month
        // including any leap month.
        for (const QByteArray& length : fields[3].split(' '))
            row.monthLengths.append(length.toInt());
        row.newYear = QDate::fromString(QString::fromLatin1(fields[5]), Qt::ISODate);
        rows.append(row);
    }
    return rows;
}
} // namespace

// QtTest runs the slots in declaration order but treats cleanupTestCase specially, running it once
// after all the others wherever it is declared.
class TestLunar : public QObject {
    Q_OBJECT

private slots:
    void leapMonthsHaveNoLunarFestivals();
    void cleanupTestCase();
    void civilDays_data();
    void civilDays();
    void texts_data();
    void texts();
    void localDateInEveryZone_data();
    void localDateInEveryZone();
    void tableMatchesCheckedYears();
    void everyMonthOfTheTable();
};

// Removes the TZ value localDateInEveryZone left behind, and calls tzset so the C library reloads
// the zone setting.
void TestLunar::cleanupTestCase() {
    qunsetenv("TZ");
    tzset();
}

// The day count against Qt's own calendar arithmetic, across leap days, century years and
// dates before 1970 and before year 0.
void TestLunar::civilDays_data() {
    QTest::addColumn<QDate>("date");
    QTest::newRow("unix epoch") << QDate(1970, 1, 1);
    QTest::newRow("day before the unix epoch") << QDate(1969, 12, 31);
    QTest::newRow("leap day of a 400-year leap") << QDate(2000, 2, 29);
    QTest::newRow("day after a century without leap day") << QDate(2100, 3, 1);
    QTest::newRow("lunar epoch") << QDate(lunarEpochYear, lunarEpochMonth, lunarEpochDay);
    QTest::newRow("last day of a year") << QDate(2101, 12, 31);
    QTest::newRow("first day of year 1") << QDate(1, 1, 1);
    QTest::newRow("before year 1") << QDate(-400, 3, 1);
}

// Compares daysFromCivil with the Julian day distance from 1970-01-01; for example 1969-12-31 must
// give -1.
void TestLunar::civilDays() {
    QFETCH(QDate, date);
    // QDate counts years 1 BC, 2 BC, ... as 0, -1, ...
    const int year = date.year() < 0 ? date.year() + 1 : date.year();
    // Julian days are used here as an independent count, so any error in daysFromCivil shows up as
    // a mismatch with Qt.
    const qint64 unixDay = date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    QCOMPARE(daysFromCivil(year, date.month(), date.day()), unixDay);
    QVERIFY(isCivilDate(year, date.month(), date.day()));
    const QDate next = date.addDays(1);
    // Day + 1 must be valid only when the next day stays in the same month; 2000-02-29 gives Feb
    // 30, next.month() is 3, so isCivilDate must return false.
    QCOMPARE(isCivilDate(year, date.month(), date.day() + 1), next.month() == date.month());
}

// Rows cover leap months, 29- and 30-day year ends and both table edges; lastDayOfYear is true
// only on the eve rows, and out-of-range rows expect the placeholders with an empty key.
void TestLunar::texts_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("monthDay");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("lastDayOfYear");

    const QString gengChen = caption(QStringLiteral("庚辰龙"));
    const QString xinSi = caption(QStringLiteral("辛巳蛇"));
    const QString gengZi = caption(QStringLiteral("庚子鼠"));
    QTest::newRow("epoch is new year 2000") << QDate(2000, 2, 5) << gengChen << "正月初一"
                                            << "L1D1" << false;
    QTest::newRow("first month of 2000 has 30 days") << QDate(2000, 3, 6) << gengChen << "二月初一"
                                                     << "L2D1" << false;
    QTest::newRow("thirtieth before a leap month") << QDate(2001, 5, 22) << xinSi << "四月三十"
                                                   << "L4D30" << false;
    QTest::newRow("leap month keeps its number in the key")
        << QDate(2001, 5, 23) << xinSi << "闰四月初一"
        << "L4D1" << false;
    QTest::newRow("last day of a leap month") << QDate(2001, 6, 20) << xinSi << "闰四月廿九"
                                              << "L4D29" << false;
    QTest::newRow("month after the leap month") << QDate(2001, 6, 21) << xinSi << "五月初一"
                                                << "L5D1" << false;
    QTest::newRow("2007-12-04") << QDate(2007, 12, 4) << caption(QStringLiteral("丁亥猪"))
                                << "十月廿五"
                                << "L10D25" << false;
    QTest::newRow("eve of lunar 2020, a thirtieth")
        << QDate(2020, 1, 24) << caption(QStringLiteral("己亥猪")) << "腊月三十"
        << "L12D30" << true;
    QTest::newRow("day before the eve of lunar 2020")
        << QDate(2020, 1, 23) << caption(QStringLiteral("己亥猪")) << "腊月廿九"
        << "L12D29" << false;
    QTest::newRow("new year 2020") << QDate(2020, 1, 25) << gengZi << "正月初一"
                                   << "L1D1" << false;
    QTest::newRow("leap fourth month of 2020") << QDate(2020, 5, 23) << gengZi << "闰四月初一"
                                               << "L4D1" << false;
    QTest::newRow("2020 sixth month begins 07-21") << QDate(2020, 7, 21) << gengZi << "六月初一"
                                                   << "L6D1" << false;
    QTest::newRow("2020 tenth month has 30 days") << QDate(2020, 12, 14) << gengZi << "十月三十"
                                                  << "L10D30" << false;
    QTest::newRow("2020 eleventh month begins 12-15") << QDate(2020, 12, 15) << gengZi << "冬月初一"
                                                      << "L11D1" << false;
    QTest::newRow("eve of 2027 on a twenty-ninth")
        << QDate(2027, 2, 5) << caption(QStringLiteral("丙午马")) << "腊月廿九"
        << "L12D29" << true;
    QTest::newRow("new year 2027")
        << QDate(2027, 2, 6) << caption(QStringLiteral("丁未羊")) << "正月初一"
        << "L1D1" << false;
    QTest::newRow("leap eleventh month of 2033")
        << QDate(2033, 12, 22) << caption(QStringLiteral("癸丑牛")) << "闰冬月初一"
        << "L11D1" << false;
    QTest::newRow("last day of lunar 2100")
        << QDate(2101, 1, 28) << caption(QStringLiteral("庚申猴")) << "腊月廿九"
        << "L12D29" << true;
    QTest::newRow("first day beyond the table")
        << QDate(2101, 1, 29) << unknownCaption << unknownMonthDay << "" << false;
    QTest::newRow("day before the epoch")
        << QDate(2000, 2, 4) << unknownCaption << unknownMonthDay << "" << false;
    QTest::newRow("long before the epoch")
        << QDate(1970, 1, 1) << unknownCaption << unknownMonthDay << "" << false;
    QTest::newRow("far beyond the table")
        << QDate(9999, 12, 31) << unknownCaption << unknownMonthDay << "" << false;
    QTest::newRow("latest year of the C library")
        << QDate(2147483647, 12, 31) << unknownCaption << unknownMonthDay << "" << false;
}

// Each QTEST compares a field with the column of the same name in the current row.
void TestLunar::texts() {
    QFETCH(QDate, date);
    const LunarTexts texts = textsOf(date);
    QTEST(texts.caption, "caption");
    QTEST(texts.monthDay, "monthDay");
    QTEST(texts.key, "key");
    QTEST(texts.lastDayOfYear, "lastDayOfYear");
}

// The day page shows the lunar date of the civil date it shows: at the first and the last
// second of a local day and at noon, from UTC-11 to UTC+14, the lunar date is the one of that
// day, never of the day before or after.
void TestLunar::localDateInEveryZone_data() {
    // Builds the grid of 11 days by 5 zones by 3 times, giving 165 rows; each row name joins the
    // reason, zone and ISO time so failures are easy to tell apart.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("monthDay");
    QTest::addColumn<QString>("key");

    struct Day {
        const char* why;
        QDate date;
        const char* monthDay;
        const char* key;
    };
    const QList<Day> days = {
        {"mid-autumn 2026", QDate(2026, 9, 25), "八月十五", "L8D15"},
        {"New York turns to summer time", QDate(2026, 3, 8), "正月二十", "L1D20"},
        {"New York leaves summer time", QDate(2026, 11, 1), "九月廿三", "L9D23"},
        {"spring festival 2030", QDate(2030, 2, 3), "正月初一", "L1D1"},
        {"eve of 2030", QDate(2030, 2, 2), "腊月三十", "L12D30"},
        {"leap fourth month 2001", QDate(2001, 5, 23), "闰四月初一", "L4D1"},
        {"leap fourth month 2020", QDate(2020, 5, 23), "闰四月初一", "L4D1"},
        {"first day of the table", QDate(2000, 2, 5), "正月初一", "L1D1"},
        {"day before the table", QDate(2000, 2, 4), "未知未知月未知", ""},
        {"last day of the table", QDate(2101, 1, 28), "腊月廿九", "L12D29"},
        {"day after the table", QDate(2101, 1, 29), "未知未知月未知", ""},
    };
    const QList<QByteArray> zones = {"Pacific/Pago_Pago", "America/New_York", "UTC",
                                     "Asia/Shanghai", "Pacific/Kiritimati"};
    const QList<QTime> times = {QTime(0, 0, 0), QTime(12, 0), QTime(23, 59, 59)};
    for (const Day& day : days) {
        for (const QByteArray& zone : zones) {
            for (const QTime& time : times) {
                const QString name = QStringLiteral("%1, %2 %3")
                                         .arg(QLatin1String(day.why), QLatin1String(zone),
                                              time.toString(Qt::ISODate));
                QTest::newRow(qPrintable(name))
                    << zone << day.date << time << QString::fromUtf8(day.monthDay)
                    << QString::fromLatin1(day.key);
            }
        }
    }
}

// Fixes the instant with Qt's zone data and then converts it back with the C library under the
// same TZ; the date and time round-trip checks run first, so a disagreement between the two zone
// sources fails before any lunar check.
void TestLunar::localDateInEveryZone() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    // The instant from Qt's zone data, its local date from the C library, as the clock reads it.
    const QTimeZone qtZone(zone);
    QVERIFY(qtZone.isValid());
    // Midnight, noon and 23:59:59 local are chosen so an off-by-one-day conversion in any zone
    // would land on the neighbouring lunar date.
    const time_t t = time_t(QDateTime(date, time, qtZone).toSecsSinceEpoch());
    qputenv("TZ", zone);
    tzset();
    struct tm local = {};
    QVERIFY(localtime_r(&t, &local));
    // struct tm counts years from 1900 and months from zero, hence the offsets.
    QCOMPARE(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), date);
    QCOMPARE(QTime(local.tm_hour, local.tm_min, local.tm_sec), time);
    const LunarTexts texts =
        lunarTextsOfDate(int64_t(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday);
    QTEST(texts.monthDay, "monthDay");
    QTEST(texts.key, "key");
}

// The table has one more row than lunarYearCount; the extra row only supplies the next new year,
// so its code is never compared. Years must also run consecutively from lunarFirstYear.
void TestLunar::tableMatchesCheckedYears() {
    const QList<YearRow> rows = readYearTable();
    QCOMPARE(rows.size(), lunarYearCount + 1);
    for (int i = 0; i < lunarYearCount; ++i) {
        QCOMPARE(rows[i].year, lunarFirstYear + i);
        QCOMPARE(lunarYearCodes[i], rows[i].code);
    }
}

// Walks every month of every year with the checked new-year days and month lengths: each
// month opens with 初一 under its name (the leap month marked) and closes on 廿九 or 三十,
// the last month's last day is marked as the year's last, and the day after the last table
// year gives the placeholders.
void TestLunar::everyMonthOfTheTable() {
    const QList<YearRow> rows = readYearTable();
    QCOMPARE(rows.size(), lunarYearCount + 1);
    for (int i = 0; i < lunarYearCount; ++i) {
        const YearRow& row = rows[i];
        QDate first = row.newYear;
        for (int k = 0; k < row.monthLengths.size(); ++k) {
            // The leap month sits just after the month it repeats, so with leapMonth 4, index 3 is
            // month 4, index 4 is the leap fourth month, and index 5 is month 5; with no leap
            // month, the month is simply k + 1.
            const bool leap = row.leapMonth != 0 && k == row.leapMonth;
            const int month = row.leapMonth != 0 && k >= row.leapMonth ? k : k + 1;
            const QString name =
                (leap ? QStringLiteral("闰") : QString()) + monthNames[month - 1] + "月";
            const int length = row.monthLengths[k];
            // A 30-day month opening on 2000-02-05 closes on 2000-03-05, so the next month opens
            // on 2000-03-06, matching the texts_data row.
            const QDate last = first.addDays(length - 1);
            const LunarTexts opening = textsOf(first);
            const LunarTexts closing = textsOf(last);
            const QString where = QStringLiteral("lunar %1 month index %2 from %3")
                                      .arg(row.year)
                                      .arg(k)
                                      .arg(first.toString(Qt::ISODate));
            QVERIFY2(opening.monthDay == name + "初一", qPrintable(where));
            QVERIFY2(opening.key == QStringLiteral("L%1D1").arg(month), qPrintable(where));
            QVERIFY2(closing.monthDay == name + (length == 30 ? "三十" : "廿九"),
                     qPrintable(where));
            // Only the year's last day is New Year's Eve.
            QVERIFY2(closing.lastDayOfYear == (k == row.monthLengths.size() - 1),
                     qPrintable(where));
            QVERIFY2(!opening.lastDayOfYear, qPrintable(where));
            first = last.addDays(1);
        }
        // Adding up the month lengths must land exactly on the next row's new year, so the lengths
        // and new-year dates in the TSV agree with each other.
        QCOMPARE(first, rows[i + 1].newYear);
    }
    // The last row's new year is the first day past the table and must give the placeholders with
    // an empty key.
    const LunarTexts beyond = textsOf(rows.last().newYear);
    QCOMPARE(beyond.monthDay, unknownMonthDay);
    QCOMPARE(beyond.key, QString());
}

// A leap month repeats the month before it, not its festivals: 闰五月初五 is no 端午节.
void TestLunar::leapMonthsHaveNoLunarFestivals() {
    // Holds the civil year plus the first three characters of a leap month-day, such as "2001闰四月",
    // to count the leap months met.
    QSet<QString> leapMonths;
    // Checks every civil day from the lunar epoch through 2100: each non-leap day must list its
    // own days/<key>.txt entry and each leap-month day must not.
    for (QDate date(2000, 2, 5); date <= QDate(2100, 12, 31); date = date.addDays(1)) {
        const LunarTexts lunar = lunarTextsOfDate(date.year(), date.month(), date.day());
        struct tm day {};
        day.tm_year = date.year() - 1900;
        day.tm_mon = date.month() - 1;
        day.tm_mday = date.day();
        // QDate numbers Sunday as 7, while tm_wday numbers it 0, so the modulo maps Sunday to 0
        // and leaves Monday through Saturday unchanged.
        day.tm_wday = date.dayOfWeek() % 7;
        const QStringList members =
            festivalMemberNames(day, festivalKey(lunar), lunar.lastDayOfYear);
        const QString lunarMember = QStringLiteral("days/%1.txt").arg(lunar.key);
        if (lunar.monthDay.startsWith(QStringLiteral("闰"))) {
            leapMonths.insert(QString::number(date.year()) + lunar.monthDay.left(3));
            QVERIFY2(!members.contains(lunarMember), qPrintable(date.toString(Qt::ISODate)));
        } else {
            QVERIFY2(members.contains(lunarMember), qPrintable(date.toString(Qt::ISODate)));
        }
    }
    // Every leap month of lunar years 2000 to 2100 that begins by the end of 2100.
    QCOMPARE(leapMonths.size(), 38);
    // Same lookup without a weekday; the filter keeps only names containing "days/L", so just the
    // lunar-day entries are compared.
    const auto lunarMembers = [](const QDate& date) {
        const LunarTexts lunar = lunarTextsOfDate(date.year(), date.month(), date.day());
        struct tm day {};
        day.tm_year = date.year() - 1900;
        day.tm_mon = date.month() - 1;
        day.tm_mday = date.day();
        return festivalMemberNames(day, festivalKey(lunar), lunar.lastDayOfYear)
            .filter(QStringLiteral("days/L"));
    };
    // 2028-05-28 must yield the L5D5 entry, while 2028-06-27, 2052-10-07 and 2023-03-23 must yield
    // no lunar entry at all.
    QCOMPARE(lunarMembers(QDate(2028, 6, 27)), QStringList());
    QCOMPARE(lunarMembers(QDate(2028, 5, 28)), QStringList{"days/L5D5.txt"});
    QCOMPARE(lunarMembers(QDate(2052, 10, 7)), QStringList());
    QCOMPARE(lunarMembers(QDate(2023, 3, 23)), QStringList());
}

// Generates main without a QApplication; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_APPLESS_MAIN(TestLunar)
#include "tst_lunar.moc"
