/*
 * Checks what lunarTextsOfDate and solarTermName give in Simplified, Traditional and English. Data
 * rows pair chosen dates with expected captions and month-day texts, covering a year's eve, a leap
 * month, the first month and day forms such as 廿. One test walks every day of 2020 and requires
 * the key and lastDayOfYear to match across languages. Another checks the placeholder texts for a
 * day the table cannot place. Calls without a language are treated as the Simplified reference.
 */
#include "calendar/lunar.h"
#include "calendar/solarterms.h"

#include <QDate>
#include <QTest>

// Registers Language with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Language)

// The lunar texts and solar-term names in each of the clock's languages.
class TestLunarLanguages : public QObject {
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void keyDoesNotDependOnLanguage();
    void termNames_data();
    void termNames();
    void outsideTheTable_data();
    void outsideTheTable();
};

void TestLunarLanguages::texts_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("monthDay");

    const QDate eve(2020, 1, 24);
    const QDate leap(2020, 5, 23);
    const QDate dragon(2024, 2, 10);
    const QDate midAutumn(2026, 9, 25);
    // Chinese captions stack one item per line with CRLF: stem, branch, a " *" line, then the
    // animal. English gives one "Year of the …" phrase instead.
    QTest::newRow("simplified eve of lunar 2020, 腊月 day 30")
        << eve << Language::Simplified << "己\r\n亥\r\n *\r\n猪\r\n"
        << "腊月三十";
    // Only characters with traditional forms change, here 臘 and 豬; the stem and branch stay as in
    // Simplified.
    QTest::newRow("traditional eve: 臘 and 豬")
        << eve << Language::Traditional << "己\r\n亥\r\n *\r\n豬\r\n"
        << "臘月三十";
    QTest::newRow("english eve: twelfth month, day 30")
        << eve << Language::English << "Year of the Pig"
        << "12th month, day 30";
    // The leap marker is put before the month name, as 闰 in Simplified, 閏 in Traditional and
    // "leap" in English, and the month number stays 4.
    QTest::newRow("simplified leap month")
        << leap << Language::Simplified << "庚\r\n子\r\n *\r\n鼠\r\n"
        << "闰四月初一";
    QTest::newRow("traditional leap month takes 閏")
        << leap << Language::Traditional << "庚\r\n子\r\n *\r\n鼠\r\n"
        << "閏四月初一";
    QTest::newRow("english leap month") << leap << Language::English << "Year of the Rat"
                                        << "leap 4th month, day 1";
    // The first month has its own name 正月 rather than a numbered one, while English still calls it
    // the 1st month.
    QTest::newRow("traditional dragon year, 正月")
        << dragon << Language::Traditional << "甲\r\n辰\r\n *\r\n龍\r\n"
        << "正月初一";
    QTest::newRow("english first month is 1st")
        << dragon << Language::English << "Year of the Dragon"
        << "1st month, day 1";
    QTest::newRow("traditional horse year")
        << midAutumn << Language::Traditional << "丙\r\n午\r\n *\r\n馬\r\n"
        << "八月十五";
    QTest::newRow("english mid-autumn") << midAutumn << Language::English << "Year of the Horse"
                                        << "8th month, day 15";
    // Chinese writes day 23 as 廿三, but English keeps plain digits with no ordinal suffix, unlike
    // the month.
    QTest::newRow("english day 23 is a plain number")
        << QDate(2026, 3, 11) << Language::English << "Year of the Horse"
        << "1st month, day 23";
    // 冬月 is the eleventh month's name and 廿 stands for twenty in days 21 to 29, so day 22 reads
    // 廿二.
    QTest::newRow("traditional 冬月 and 廿")
        << QDate(2026, 12, 30) << Language::Traditional << "丙\r\n午\r\n *\r\n馬\r\n"
        << "冬月廿二";
    QTest::newRow("english 11th month")
        << QDate(2026, 12, 30) << Language::English << "Year of the Horse"
        << "11th month, day 22";
    QTest::newRow("traditional rooster year")
        << QDate(2029, 2, 13) << Language::Traditional << "己\r\n酉\r\n *\r\n雞\r\n"
        << "正月初一";
}

void TestLunarLanguages::texts() {
    QFETCH(QDate, date);
    QFETCH(Language, language);
    QFETCH(QString, caption);
    QFETCH(QString, monthDay);
    // The language is passed explicitly here; keys are compared separately, in
    // keyDoesNotDependOnLanguage.
    const LunarTexts texts = lunarTextsOfDate(date.year(), date.month(), date.day(), language);
    QCOMPARE(texts.caption, caption);
    QCOMPARE(texts.monthDay, monthDay);
}

void TestLunarLanguages::keyDoesNotDependOnLanguage() {
    // The festival members are named by the key in every archive.
    for (QDate date(2020, 1, 1); date < QDate(2021, 1, 1); date = date.addDays(1)) {
        // The call without a language is the reference the other two must equal on every day of
        // the year.
        const LunarTexts simplified = lunarTextsOfDate(date.year(), date.month(), date.day());
        for (Language language : {Language::Traditional, Language::English}) {
            const LunarTexts other =
                lunarTextsOfDate(date.year(), date.month(), date.day(), language);
            QCOMPARE(other.key, simplified.key);
            // lastDayOfYear is a fact of the calendar, not of wording, so it must not change with
            // the language.
            QCOMPARE(other.lastDayOfYear, simplified.lastDayOfYear);
        }
    }
}

// Indices run in year order from 小寒 at 0 to 冬至 at 23; index 24 is outside and must give an empty
// string in every language.
void TestLunarLanguages::termNames_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("simplified");
    QTest::addColumn<QString>("traditional");
    QTest::addColumn<QString>("english");
    QTest::newRow("小寒 first of the year") << 0 << "小寒"
                                            << "小寒"
                                            << "Minor Cold";
    QTest::newRow("驚蟄 differs") << 4 << "惊蛰"
                                  << "驚蟄"
                                  << "Awakening of Insects";
    // English keeps the name Qingming rather than translating it, and both Chinese forms share the
    // same characters.
    QTest::newRow("qingming keeps its name") << 6 << "清明"
                                             << "清明"
                                             << "Qingming";
    QTest::newRow("穀雨 differs") << 7 << "谷雨"
                                  << "穀雨"
                                  << "Grain Rain";
    QTest::newRow("小滿 differs") << 9 << "小满"
                                  << "小滿"
                                  << "Grain Buds";
    QTest::newRow("芒種 differs") << 10 << "芒种"
                                  << "芒種"
                                  << "Grain in Ear";
    QTest::newRow("處暑 differs") << 15 << "处暑"
                                  << "處暑"
                                  << "End of Heat";
    QTest::newRow("冬至 last of the year") << 23 << "冬至"
                                           << "冬至"
                                           << "Winter Solstice";
    // An index past the last term gives empty names, not a placeholder text.
    QTest::newRow("outside the table") << 24 << ""
                                       << ""
                                       << "";
}

void TestLunarLanguages::termNames() {
    QFETCH(int, index);
    QFETCH(QString, simplified);
    QFETCH(QString, traditional);
    QFETCH(QString, english);
    QCOMPARE(solarTermName(index), simplified);
    QCOMPARE(solarTermName(index, Language::Traditional), traditional);
    QCOMPARE(solarTermName(index, Language::English), english);
}

void TestLunarLanguages::outsideTheTable_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("monthDay");
    // Outside the table every slot gets 未知. The Chinese caption keeps its four-line layout and the
    // month-day text keeps its day, month and 月 pattern, while English collapses each to one word.
    QTest::newRow("simplified") << Language::Simplified << "未知\r\n未知\r\n *\r\n未知\r\n"
                                << "未知未知月未知";
    QTest::newRow("english") << Language::English << "unknown"
                             << "unknown";
}

void TestLunarLanguages::outsideTheTable() {
    QFETCH(Language, language);
    QFETCH(QString, caption);
    QFETCH(QString, monthDay);
    // 1999-12-31 is a day the table cannot place, so every text falls back to the placeholder.
    const LunarTexts texts = lunarTextsOfDate(1999, 12, 31, language);
    QCOMPARE(texts.caption, caption);
    QCOMPARE(texts.monthDay, monthDay);
    // An empty key means no lunar member can be named for the day.
    QVERIFY(texts.key.isEmpty());
}

QTEST_APPLESS_MAIN(TestLunarLanguages)
#include "tst_lunarlanguages.moc"
