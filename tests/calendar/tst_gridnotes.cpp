/*
 * Table-driven checks of gridNoteOf: the short text and festive flag that the month grid shows
 * under a day, in simplified, traditional and English text, for the mainland, Taiwan and Hong
 * Kong/Macau. Each row turns a QDate into a struct tm with brokenDownDate and gives the expected
 * note. The rows fix the precedence between lunar day numbers, month names, solar terms and
 * festivals, the holidays of each region, English numbering, and dates beyond the lunar table.
 * englishNames checks gridFestivalOf on its own, because the English grid prints a number where
 * the tooltip needs the festival's name.
 */
#include "calendar/gridnotes.h"
#include "tests/common/brokendate.h"

#include <QDate>
#include <QTest>

// Registering the enums with the metatype system lets addColumn and QFETCH carry them in data
// rows.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Region)

// What the month grid prints under a day, in each language and region.
class TestGridNotes : public QObject {
    Q_OBJECT

private slots:
    void notes_data();
    void notes();
    void englishNames();
};

void TestGridNotes::notes_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Language>("language");
    QTest::addColumn<Region>("region");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("festive");

    const auto zh = Language::Simplified;
    const auto hant = Language::Traditional;
    const auto en = Language::English;
    const auto cn = Region::Mainland;
    const auto tw = Region::Taiwan;
    const auto hk = Region::HongKongMacau;
    QTest::newRow("an ordinary lunar day") << QDate(2026, 2, 19) << zh << cn << "初三" << false;
    QTest::newRow("the first of a lunar month: its name")
        << QDate(2026, 3, 19) << zh << cn << "二月" << false;
    QTest::newRow("the first of a leap month")
        << QDate(2025, 7, 25) << zh << cn << "闰六月" << false;
    // The eve is chosen as the lunar year's last day, not by day number 30: in this row the month
    // ends on its 29th.
    QTest::newRow("Lunar New Year's Eve on a 29th")
        << QDate(2026, 2, 16) << zh << cn << "除夕" << true;
    // On a month's first day the month's name would print, but the festival takes its place.
    QTest::newRow("Spring Festival over the month's name")
        << QDate(2026, 2, 17) << zh << cn << "春节" << true;
    QTest::newRow("a solar term") << QDate(2026, 2, 4) << zh << cn << "立春" << true;
    // This row and the next fix the order when a solar term and a festival share a day: the term
    // wins over a lesser festival, and a major festival wins over the term.
    QTest::newRow("the term before a lesser festival")
        << QDate(2026, 6, 21) << zh << cn << "夏至" << true;
    QTest::newRow("a major festival before the term")
        << QDate(2026, 4, 5) << zh << cn << "清明" << true;
    // A festival tied to a lunar date matches only the ordinary month, so the fifth day of a leap
    // month shows just its number.
    QTest::newRow("a leap month's fifth day is no Dragon Boat day")
        << QDate(2028, 6, 27) << zh << cn << "初五" << false;
    QTest::newRow("mainland National Day") << QDate(2026, 10, 1) << zh << cn << "国庆节" << true;
    QTest::newRow("mainland in traditional script")
        << QDate(2026, 10, 1) << hant << cn << "國慶節" << true;
    // The region picks the holiday set independently of the script: traditional text for Taiwan
    // shows the plain lunar day here.
    QTest::newRow("Taiwan: no National Day on 10-1")
        << QDate(2026, 10, 1) << hant << tw << "廿一" << false;
    QTest::newRow("Taiwan: 國慶日 on 10-10")
        << QDate(2026, 10, 10) << hant << tw << "國慶日" << true;
    QTest::newRow("Taiwan: 2-28") << QDate(2026, 2, 28) << hant << tw << "和平紀念" << true;
    QTest::newRow("Hong Kong: 7-1") << QDate(2026, 7, 1) << hant << hk << "回歸紀念" << true;
    QTest::newRow("Hong Kong: the Buddha's birthday")
        << QDate(2026, 5, 24) << hant << hk << "佛誕" << true;
    QTest::newRow("English: the lunar day's number")
        << QDate(2026, 2, 19) << en << cn << "3" << false;
    // In English a term or festival day keeps its number (or month name), and only the festive
    // flag marks it.
    QTest::newRow("English: a term day keeps its number, in colour")
        << QDate(2026, 2, 18) << en << cn << "2" << true;
    QTest::newRow("English: the month on its first day")
        << QDate(2026, 3, 19) << en << cn << "2nd mo" << false;
    QTest::newRow("English: a leap month") << QDate(2025, 7, 25) << en << cn << "leap 6" << false;
    QTest::newRow("English: a festival keeps its number, in colour")
        << QDate(2026, 2, 17) << en << cn << "1st mo" << true;
    // Past the lunar table the lunar part is empty. The next row shows that fixed Gregorian
    // festivals are still found there, since they need no lunar data.
    QTest::newRow("outside the lunar table: nothing")
        << QDate(2101, 6, 2) << zh << cn << "" << false;
    QTest::newRow("a fixed date past the lunar table still has its festival")
        << QDate(2101, 6, 1) << zh << cn << "儿童节" << true;
}

void TestGridNotes::notes() {
    QFETCH(QDate, date);
    QFETCH(Language, language);
    QFETCH(Region, region);
    // brokenDownDate turns the QDate into the struct tm form that the grid code takes.
    const GridNote note = gridNoteOf(brokenDownDate(date), language, region);
    QTEST(note.text, "text");
    QTEST(note.festive, "festive");
}

// The tooltip's names: English ones where the grid prints none.
void TestGridNotes::englishNames() {
    struct tm day = brokenDownDate(QDate(2026, 2, 17));
    // The lunar texts are built for the same day as the struct tm passed beside them in the call
    // below.
    const LunarTexts lunar = lunarTextsOfDate(2026, 2, 17, Language::English);
    QCOMPARE(gridFestivalOf(day, lunar, Language::English, Region::Mainland).name,
             QStringLiteral("Spring Festival"));
    // day is reused for the second case; the call builds fresh lunar texts for the new date
    // inline.
    day = brokenDownDate(QDate(2026, 7, 1));
    QCOMPARE(gridFestivalOf(day, lunarTextsOfDate(2026, 7, 1, Language::English), Language::English,
                            Region::HongKongMacau)
                 .name,
             QStringLiteral("HKSAR Establishment Day"));
}

QTEST_APPLESS_MAIN(TestGridNotes)
#include "tst_gridnotes.moc"
