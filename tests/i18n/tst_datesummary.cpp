/*
 * Checks that dateSummary turns one DateFacts record into the multi-line text shown for a day, in
 * each of the three languages. eveOf2026 fills every field for 16 February 2026, with words in the
 * row's language. The expected text fixes the line order: date, lunar line, reminders, events, day
 * off, then the time in the home zone. A second record with only the date fields checks that facts
 * left unset add no lines.
 */
#include "i18n/datesummary.h"

#include <QTest>

// Lets Language serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Language)

// The words of the tooltip and of the window's accessible description, in each language.
class TestDateSummary : public QObject {
    Q_OBJECT

private slots:
    void summary_data();
    void summary();
};

namespace {
// Fills in words a caller would already have in the given language. Stem and branch stay in
// Chinese characters for every language, and the English row expects them in parentheses.
DateFacts eveOf2026(Language language) {
    DateFacts facts;
    facts.year = 2026;
    facts.month = 2;
    facts.day = 16;
    // The expected rows show weekday 1 as Monday (星期一) and homeWeekday 2 as Tuesday.
    facts.weekday = 1;
    facts.stem = QString::fromUtf8("乙");
    facts.branch = QString::fromUtf8("巳");
    const bool english = language == Language::English;
    facts.animal = english ? QStringLiteral("Snake") : QString::fromUtf8("蛇");
    facts.lunarMonthDay =
        english ? QStringLiteral("12th month, day 29")
                : QString::fromUtf8(language == Language::Traditional ? "臘月廿九" : "腊月廿九");
    // The user's own names, "%1" and all, stand as they were typed.
    facts.reminders =
        QStringList{QString::fromUtf8("爷爷忌日（20周年）"), QStringLiteral("50% off %1")};
    facts.events =
        QStringList{english ? QStringLiteral("Lunar New Year's Eve") : QString::fromUtf8("除夕")};
    facts.dayOffWord = english ? QStringLiteral("day off") : QString::fromUtf8("休");
    facts.holidayName =
        english ? QStringLiteral("Spring Festival")
                : QString::fromUtf8(language == Language::Traditional ? "春節" : "春节");
    facts.homeZone = english ? QStringLiteral("China") : QString::fromUtf8("中国");
    // The home date is a day ahead of the local one: 17 Feb at 01:05 against 16 Feb. Hour 1 and
    // minute 5 must print zero-padded as "01:05".
    facts.homeMonth = 2;
    facts.homeDay = 17;
    facts.homeWeekday = 2;
    facts.homeHour = 1;
    facts.homeMinute = 5;
    return facts;
}
} // namespace

void TestDateSummary::summary_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("text");
    // The reminder "50% off %1" must come out exactly as typed, so the summary may not fill the
    // user's text as a template.
    QTest::newRow("simplified") << Language::Simplified
                                << QString::fromUtf8("2026年2月16日 星期一\n"
                                                     "农历乙巳蛇年 腊月廿九\n"
                                                     "爷爷忌日（20周年）\n50% off %1\n"
                                                     "除夕\n"
                                                     "休：春节\n"
                                                     "中国时间 2月17日 星期二 01:05");
    // Only the summary's own words (農曆, 時間) change with the script. Names passed in the facts
    // appear as given, so 中国 keeps its simplified form.
    QTest::newRow("traditional") << Language::Traditional
                                 << QString::fromUtf8("2026年2月16日 星期一\n"
                                                      "農曆乙巳蛇年 臘月廿九\n"
                                                      "爷爷忌日（20周年）\n50% off %1\n"
                                                      "除夕\n"
                                                      "休：春節\n"
                                                      "中国時間 2月17日 星期二 01:05");
    // English reverses the date order, puts the stem and branch after the animal, and writes the
    // home time before a short weekday and day-month.
    QTest::newRow("english") << Language::English
                             << QString::fromUtf8("Monday, 16 February 2026\n"
                                                  "Lunar 12th month, day 29, Year of the Snake "
                                                  "(乙巳)\n"
                                                  "爷爷忌日（20周年）\n50% off %1\n"
                                                  "Lunar New Year's Eve\n"
                                                  "Day off: Spring Festival\n"
                                                  "China time: 01:05, Tue 17 Feb");
}

void TestDateSummary::summary() {
    QFETCH(Language, language);
    // QTEST compares the result with the row's "text" column.
    QTEST(dateSummary(eveOf2026(language), language), "text");
    // A plain day says the date alone; a date outside the lunar table has no lunar line.
    DateFacts plain;
    plain.year = 2101;
    plain.month = 6;
    plain.day = 2;
    plain.weekday = 4;
    // No newline means the summary is a single line: the date alone.
    QVERIFY(!dateSummary(plain, language).contains(QLatin1Char('\n')));
    QVERIFY(dateSummary(plain, language).contains(QStringLiteral("2101")));
}

// Builds a main() that runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestDateSummary)
#include "tst_datesummary.moc"
