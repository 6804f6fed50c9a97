/*
 * Tests the helpers of ui/reminderchoices.h against the reminders file format of
 * calendar/reminderbook.h: which months and days the form's pickers offer for each reminder kind,
 * how those entries and the days-ahead choices read in each language, and the list row, with its
 * rule and next date, for a reminder seen on a given day. Day counts are proved by writing a
 * reminder as a file line and parsing it back.
 */
#include "calendar/reminderbook.h"
#include "ui/reminderchoices.h"

#include "tests/common/reminderof.h"
#include <QTest>

// Lets these types be QTest column types, which carry their values in QVariant.
Q_DECLARE_METATYPE(Reminder::Kind)
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Reminder)

namespace {} // namespace

// The form's pickers offer exactly the dates the reminders file can hold, named in the user's
// language, and the list says when each reminder comes next.
class TestReminderChoices : public QObject {
    Q_OBJECT

private slots:
    void lunarMonthsHaveLeapEntriesWhereTheTableHasThem();
    void gregorianMonthsAreTwelve();
    void dayCounts_data();
    void dayCounts();
    void texts_data();
    void texts();
    void rows_data();
    void rows();
};

// The expected list puts each month from 1 to 12 in order, followed directly by its leap entry
// when lunarMonthEverLeap holds for it, so the whole vector is compared, order included.
void TestReminderChoices::lunarMonthsHaveLeapEntriesWhereTheTableHasThem() {
    const std::vector<MonthChoice> choices = monthChoices(Reminder::Kind::Lunar);
    std::vector<MonthChoice> expected;
    for (int month = 1; month <= 12; ++month) {
        expected.push_back({month, false});
        if (lunarMonthEverLeap(month))
            expected.push_back({month, true});
    }
    QVERIFY(choices == expected);
    // The table's own years: 闰四月 in 2020, 闰六月 in 2025.
    const auto has = [&](int month, bool leap) {
        return std::find(choices.begin(), choices.end(), MonthChoice{month, leap}) != choices.end();
    };
    QVERIFY(has(4, true));
    QVERIFY(has(6, true));
    // More than 12 means at least one leap entry; fewer than 24 means not every month has one.
    QVERIFY(choices.size() > 12u && choices.size() < 24u);
}

// Twelve plain entries, the i-th being month i + 1, with no leap entry.
void TestReminderChoices::gregorianMonthsAreTwelve() {
    const std::vector<MonthChoice> choices = monthChoices(Reminder::Kind::Gregorian);
    QCOMPARE(choices.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(choices[i].month, i + 1);
        QVERIFY(!choices[i].leap);
    }
}

// Gregorian February offers 29 for a yearly date, and every lunar month offers 30 days.
void TestReminderChoices::dayCounts_data() {
    QTest::addColumn<Reminder::Kind>("kind");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("count");
    QTest::newRow("January") << Reminder::Kind::Gregorian << 1 << 31;
    QTest::newRow("February offers the 29th") << Reminder::Kind::Gregorian << 2 << 29;
    QTest::newRow("April") << Reminder::Kind::Gregorian << 4 << 30;
    QTest::newRow("September") << Reminder::Kind::Gregorian << 9 << 30;
    QTest::newRow("December") << Reminder::Kind::Gregorian << 12 << 31;
    QTest::newRow("正月 offers 三十") << Reminder::Kind::Lunar << 1 << 30;
    QTest::newRow("腊月 offers 三十") << Reminder::Kind::Lunar << 12 << 30;
}

// Days 1 and count must parse back from a written line and day count + 1 must not: for April, 30
// is taken and 31 is refused.
void TestReminderChoices::dayCounts() {
    QFETCH(Reminder::Kind, kind);
    QFETCH(int, month);
    QFETCH(int, count);
    QCOMPARE(dayChoiceCount(kind, month), count);
    // Every day offered is one the file takes, and the next one is not.
    for (int day : {1, count, count + 1}) {
        Reminder reminder = reminderOf(kind, month, day, QStringLiteral("x"), 0);
        QCOMPARE(bool(parseReminderLine(reminderLine(reminder), nullptr)), day <= count);
    }
}

// Each row names the texts for one language; QTEST compares a value with the current row's column
// of that name.
void TestReminderChoices::texts_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("leapFourth");
    QTest::addColumn<QString>("lastLunarMonth");
    QTest::addColumn<QString>("february");
    QTest::addColumn<QString>("lunarThird");
    QTest::addColumn<QString>("lunarThirtieth");
    QTest::addColumn<QString>("gregorianThird");
    QTest::addColumn<QString>("onTheDay");
    QTest::addColumn<QString>("oneDay");
    QTest::addColumn<QString>("sevenDays");
    QTest::newRow("simplified") << Language::Simplified << "闰四月"
                                << "腊月"
                                << "2月"
                                << "初三"
                                << "三十"
                                << "3日"
                                << "仅当天"
                                << "提前1天"
                                << "提前7天";
    QTest::newRow("traditional") << Language::Traditional << "閏四月"
                                 << "臘月"
                                 << "2月"
                                 << "初三"
                                 << "三十"
                                 << "3日"
                                 << "僅當天"
                                 << "提前1天"
                                 << "提前7天";
    QTest::newRow("english") << Language::English << "leap 4th month"
                             << "12th month"
                             << "February"
                             << "3"
                             << "30"
                             << "3"
                             << "On the day only"
                             << "1 day before"
                             << "7 days before";
}

void TestReminderChoices::texts() {
    QFETCH(Language, language);
    // {4, true} is the leap fourth month, {12, false} the last plain one.
    QTEST(monthChoiceText(Reminder::Kind::Lunar, {4, true}, language), "leapFourth");
    QTEST(monthChoiceText(Reminder::Kind::Lunar, {12, false}, language), "lastLunarMonth");
    QTEST(monthChoiceText(Reminder::Kind::Gregorian, {2, false}, language), "february");
    QTEST(dayChoiceText(Reminder::Kind::Lunar, 3, language), "lunarThird");
    QTEST(dayChoiceText(Reminder::Kind::Lunar, 30, language), "lunarThirtieth");
    QTEST(dayChoiceText(Reminder::Kind::Gregorian, 3, language), "gregorianThird");
    // A value of 0 days ahead means the reminder comes on the day only.
    QTEST(aheadChoiceText(0, language), "onTheDay");
    QTEST(aheadChoiceText(1, language), "oneDay");
    QTEST(aheadChoiceText(7, language), "sevenDays");
}

// Three reminders: a lunar 8th month day 3 since 1946, a yearly 1 October since 2001, and a single
// date of 1 May 2026.
void TestReminderChoices::rows_data() {
    QTest::addColumn<Reminder>("reminder");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("next");

    const Reminder grandma =
        reminderOf(Reminder::Kind::Lunar, 8, 3, QStringLiteral("奶奶生日"), 1946);
    const Reminder wedding =
        reminderOf(Reminder::Kind::Gregorian, 10, 1, QStringLiteral("结婚纪念日"), 2001);
    const Reminder once = reminderOf(Reminder::Kind::Once, 5, 1, QStringLiteral("搬家"), 2026);
    // From 2026-09-01 the next lunar 八月初三 falls on 2026-09-13, a Sunday.
    QTest::newRow("八月初三 comes on Sunday 2026-09-13")
        << grandma << QDate(2026, 9, 1) << Language::Simplified << "八月初三"
        << "2026年9月13日 周日";
    QTest::newRow("traditional weekday")
        << grandma << QDate(2026, 9, 1) << Language::Traditional << "八月初三"
        << "2026年9月13日 週日";
    QTest::newRow("english") << grandma << QDate(2026, 9, 1) << Language::English
                             << "8th month, day 3"
                             << "Sun 13 Sep 2026";
    // A reminder whose date is today counts today as its next date.
    QTest::newRow("on the day itself: today")
        << grandma << QDate(2026, 9, 13) << Language::English << "8th month, day 3"
        << "Sun 13 Sep 2026";
    // One day after, the next one is the following lunar year's, on 2027-09-03.
    QTest::newRow("the day after: next lunar year's, 2027-09-03")
        << grandma << QDate(2026, 9, 14) << Language::Simplified << "八月初三"
        << "2027年9月3日 周五";
    QTest::newRow("a yearly date gone by this year comes next year")
        << wedding << QDate(2026, 10, 2) << Language::Simplified << "每年10月1日"
        << "2027年10月1日 周五";
    QTest::newRow("yearly in english")
        << wedding << QDate(2026, 9, 30) << Language::English << "every 1 October"
        << "Thu 1 Oct 2026";
    // A single date before today has no next date, and the row says so.
    QTest::newRow("a single date gone by")
        << once << QDate(2026, 5, 2) << Language::Simplified << "2026年5月1日"
        << "不再有";
    QTest::newRow("a single date gone by, english")
        << once << QDate(2026, 5, 2) << Language::English << "1 May 2026"
        << "none to come";
    QTest::newRow("a single date to come")
        << once << QDate(2026, 4, 30) << Language::Traditional << "2026年5月1日"
        << "2026年5月1日 週五";
}

void TestReminderChoices::rows() {
    QFETCH(Reminder, reminder);
    QFETCH(QDate, today);
    QFETCH(Language, language);
    // Today is passed as its year, month and day.
    const ReminderRow row =
        reminderRow(reminder, {today.year(), today.month(), today.day()}, language);
    // The name is shown as the reminder holds it.
    QCOMPARE(row.name, reminder.name);
    QTEST(row.rule, "rule");
    QTEST(row.next, "next");
}

QTEST_APPLESS_MAIN(TestReminderChoices)
#include "tst_reminderchoices.moc"
