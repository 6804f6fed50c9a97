/*
 * Checks where reminders land. reminderDayIn places a lunar or Gregorian month-day in a given
 * year, nextReminderDay finds the first occurrence on or after a civil day, and
 * reminderDaysBetween lists every occasion in a stretch. Table rows feed the first two through
 * QFETCH. The last two tests sweep every lunar table year and a two-year stretch, checking against
 * the forward lunar conversion and against nextReminderOccasion asked day by day. dateOf turns
 * each result into a QDate, so "none" can sit in a QDate column.
 */
#include "calendar/datestep.h"
#include "calendar/lunar.h"
#include "calendar/lunaryears.h"
#include "calendar/reminder.h"
#include "calendar/reminderdays.h"

#include "tests/common/reminderof.h"
#include <QDate>
#include <QTest>

// Registering the enum with the meta-type system is what lets QTest::addColumn take Reminder::Kind
// as a data column.
Q_DECLARE_METATYPE(Reminder::Kind)

namespace {
// An empty optional becomes the default, invalid QDate, which is how the rows spell "no such day".
QDate dateOf(const std::optional<CivilDay>& day) {
    return day ? QDate(day->year, day->month, day->day) : QDate();
}

} // namespace

// Where a reminder falls, including on dates a year does not have.
class TestReminder : public QObject {
    Q_OBJECT

private slots:
    void dayInYear_data();
    void dayInYear();
    void nextDay_data();
    void nextDay();
    void lunarDatesAgainstTheForwardConversion();
    void daysBetweenAgainstDayByDay();
};

void TestReminder::dayInYear_data() {
    QTest::addColumn<Reminder::Kind>("kind");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("date"); // invalid: none

    const auto lunar = Reminder::Kind::Lunar;
    const auto gregorian = Reminder::Kind::Gregorian;
    QTest::newRow("八月初三 2026, twelve days before 中秋 on 9-25")
        << lunar << 8 << 3 << false << 2026 << QDate(2026, 9, 13);
    // The year column is the lunar year, so 腊月 of 2025 lands in civil 2026; this 腊月 has 29 days,
    // so a 30th is moved to its last day.
    QTest::newRow("腊月三十 in a 29-day 腊月: its 29th")
        << lunar << 12 << 30 << false << 2025 << QDate(2026, 2, 16);
    QTest::newRow("闰六月初一 in a year with that leap month")
        << lunar << 6 << 1 << true << 2025 << QDate(2025, 7, 25);
    QTest::newRow("闰五月初五 2028") << lunar << 5 << 5 << true << 2028 << QDate(2028, 6, 27);
    QTest::newRow("the ordinary sixth month of a year with a leap sixth")
        << lunar << 6 << 1 << false << 2025 << QDate(2025, 6, 25);
    // A leap month asked of a year without one falls back to the ordinary month of that number.
    QTest::newRow("闰五月初五 of a year without it: 端午 itself")
        << lunar << 5 << 5 << true << 2026 << QDate(2026, 6, 19);
    QTest::newRow("a lunar year past the table") << lunar << 1 << 1 << false << 2101 << QDate();
    QTest::newRow("no lunar 31st") << lunar << 1 << 31 << false << 2026 << QDate();
    // Unlike 4-31, which no year has and so gives none, 2-29 exists in some years and moves back
    // to 2-28 in a common one.
    QTest::newRow("2-29 in a common year: 2-28")
        << gregorian << 2 << 29 << false << 2026 << QDate(2026, 2, 28);
    QTest::newRow("2-29 in a leap year")
        << gregorian << 2 << 29 << false << 2028 << QDate(2028, 2, 29);
    QTest::newRow("4-31 no year has") << gregorian << 4 << 31 << false << 2026 << QDate();
    QTest::newRow("no thirteenth month") << gregorian << 13 << 1 << false << 2026 << QDate();
}

void TestReminder::dayInYear() {
    QFETCH(Reminder::Kind, kind);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, leap);
    QFETCH(int, year);
    // The name is empty and the year 0, so only kind, month, day and leap decide where the day
    // falls.
    QTEST(dateOf(reminderDayIn(reminderOf(kind, month, day, QString(), 0, leap), year)), "date");
}

// The year column matters only for Once, where it is the single date's year; recurring rows give
// 0.
void TestReminder::nextDay_data() {
    QTest::addColumn<Reminder::Kind>("kind");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("next");

    const auto lunar = Reminder::Kind::Lunar;
    // From 2026-01-01, the 腊月廿九 still ahead belongs to lunar year 2025, so the search must also
    // look at the lunar year begun the civil year before.
    QTest::newRow("腊月廿九 of the lunar year begun the year before")
        << lunar << 12 << 29 << 0 << QDate(2026, 1, 1) << QDate(2026, 2, 16);
    // The starting day itself counts, so the search is inclusive.
    QTest::newRow("on the day itself")
        << lunar << 8 << 15 << 0 << QDate(2026, 9, 25) << QDate(2026, 9, 25);
    QTest::newRow("the day after: next year's")
        << lunar << 8 << 15 << 0 << QDate(2026, 9, 26) << QDate(2027, 9, 15);
    // From 2100-12-01 the next 中秋 would fall in 2101, beyond the table, so none is found.
    QTest::newRow("the table's end") << lunar << 8 << 15 << 0 << QDate(2100, 12, 1) << QDate();
    // From 2026-03-01 the next 2-29 is sought in 2027, a common year, so it falls on 2027-02-28.
    QTest::newRow("2-29 after 2-28 of a common year")
        << Reminder::Kind::Gregorian << 2 << 29 << 0 << QDate(2026, 3, 1) << QDate(2027, 2, 28);
    QTest::newRow("a single date ahead, years away")
        << Reminder::Kind::Once << 5 << 1 << 2040 << QDate(2026, 12, 13) << QDate(2040, 5, 1);
    QTest::newRow("a single date gone by")
        << Reminder::Kind::Once << 5 << 1 << 2020 << QDate(2026, 12, 13) << QDate();
}

void TestReminder::nextDay() {
    QFETCH(Reminder::Kind, kind);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, year);
    QFETCH(QDate, from);
    const Reminder reminder = reminderOf(kind, month, day, QString(), year, false);
    QTEST(dateOf(nextReminderDay(reminder, CivilDay{from.year(), from.month(), from.day()})),
          "next");
}

// Every lunar month day of every table year, 30ths and leap months asked for everywhere: the
// day found reads back through the forward conversion as that month (the leap one only where
// the year has it) and that day, or as the month's last day where it has no 30th.
void TestReminder::lunarDatesAgainstTheForwardConversion() {
    for (int year = lunarFirstYear; year < lunarFirstYear + lunarYearCount; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (const bool leap : {false, true}) {
                // The 29th and 30th are asked for in every month so that both 29- and 30-day
                // months are exercised.
                for (const int day : {1, 15, 29, 30}) {
                    const QDate date = dateOf(reminderDayIn(
                        reminderOf(Reminder::Kind::Lunar, month, day, QString(), 0, leap), year));
                    const QString where = QStringLiteral("%1 %2%3 %4")
                                              .arg(year)
                                              .arg(leap ? "leap " : "")
                                              .arg(month)
                                              .arg(day);
                    // Every combination must land somewhere: a missing leap month falls back and a
                    // missing 30th moves to the 29th.
                    QVERIFY2(date.isValid(), qPrintable(where));
                    const LunarTexts texts =
                        lunarTextsOfDate(date.year(), date.month(), date.day());
                    const QString key = texts.key;
                    // The key has one leading character, the month, 'D', then the day; after "8D3"
                    // the month read is 8 and the day 3.
                    const int d = int(key.indexOf(QLatin1Char('D')));
                    QCOMPARE(key.mid(1, d - 1).toInt(), month);
                    const int found = key.mid(d + 1).toInt();
                    // Only one direction is checked: a day read as a leap month must have been
                    // asked for as one, but a leap request may land in the ordinary month.
                    if (texts.leapMonth)
                        QVERIFY2(leap, qPrintable(where));
                    if (day < 30) {
                        QVERIFY2(found == day, qPrintable(where + QLatin1Char(' ') + key));
                    } else {
                        // The 30th, or the 29th that ends a short month (or the table).
                        const QDate next = date.addDays(1);
                        const QString nextKey =
                            lunarTextsOfDate(next.year(), next.month(), next.day()).key;
                        // An empty key for the next day means it lies past the table; a key ending
                        // in "D1" means a new month begins there.
                        QVERIFY2(found == 30 ||
                                     (found == 29 &&
                                      (nextKey.isEmpty() || nextKey.endsWith(QLatin1String("D1")))),
                                 qPrintable(where + QLatin1Char(' ') + key));
                    }
                }
            }
        }
    }
}

// The occasions of a stretch, placed once a year, are exactly the days on which the next
// occasion is the day itself; the lunar year of a 腊月 occasion in January is the one before.
void TestReminder::daysBetweenAgainstDayByDay() {
    // The first and last reminders are identical and must both be reported, each with its own
    // index; the Once date is the stretch's last day, so the end is tested as inclusive.
    std::vector<Reminder> reminders = {
        reminderOf(Reminder::Kind::Lunar, 12, 30, QString(), 1950, false),
        reminderOf(Reminder::Kind::Lunar, 1, 1),
        reminderOf(Reminder::Kind::Lunar, 6, 1, QString(), 0, true),
        reminderOf(Reminder::Kind::Gregorian, 2, 29, QString(), 2000, false),
        reminderOf(Reminder::Kind::Gregorian, 12, 31),
        reminderOf(Reminder::Kind::Once, 3, 1, QString(), 2027, false),
        reminderOf(Reminder::Kind::Lunar, 12, 30, QString(), 1950,
                   false), // the same again: both count
    };
    const CivilDay first{2025, 1, 1};
    const CivilDay last{2027, 3, 1};
    const std::vector<ReminderDay> found = reminderDaysBetween(reminders, first, last);

    std::vector<ReminderDay> expected;
    // Stepping until the day after last makes both ends inclusive, matching the call above.
    for (CivilDay day = first; day != stepDays(last, 1); day = stepDays(day, 1)) {
        for (int index = 0; index < int(reminders.size()); ++index) {
            // The expected list is built in day order and, within a day, in reminder index order,
            // so found must keep that same order for the element-wise comparison below.
            const auto next = nextReminderOccasion(reminders[size_t(index)], day);
            if (next && next->day == day)
                expected.push_back({day, index, next->year});
        }
    }
    QCOMPARE(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        QCOMPARE(dateOf(found[i].day), dateOf(expected[i].day));
        QCOMPARE(found[i].index, expected[i].index);
        QCOMPARE(found[i].year, expected[i].year);
    }
    // 除夕 2026 falls on 2026-02-16, in the lunar year 2025: the 75th since 1950.
    const auto eve = std::find_if(found.begin(), found.end(), [](const ReminderDay& d) {
        // Index 0 is the first 腊月三十 reminder; since that 腊月 has 29 days, its eve is the 29th.
        return d.index == 0 && d.day == CivilDay{2026, 2, 16};
    });
    QVERIFY(eve != found.end());
    QCOMPARE(reminderCount(reminders[0], eve->year), 75);
    // A reversed stretch gives an empty list rather than failing.
    QVERIFY(reminderDaysBetween(reminders, last, first).empty());
}

QTEST_APPLESS_MAIN(TestReminder)
#include "tst_reminder.moc"
