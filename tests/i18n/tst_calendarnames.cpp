/*
 * Checks each calendar name table: calendarNameCount must give the listed size, and in all three
 * languages every index below it must give a non-empty name, while -1 and the count itself give an
 * empty string.
 */
#include "i18n/calendarnames.h"

#include <QTest>

// Lets NameTable serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(NameTable)

// Every name table answers every index it holds in every language, and nothing outside it.
class TestCalendarNames : public QObject {
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
};

void TestCalendarNames::tables_data() {
    QTest::addColumn<NameTable>("table");
    QTest::addColumn<int>("count");
    QTest::newRow("stems") << NameTable::Stem << 10;
    QTest::newRow("branches") << NameTable::Branch << 12;
    QTest::newRow("animals") << NameTable::Animal << 12;
    QTest::newRow("lunar months") << NameTable::LunarMonth << 12;
    QTest::newRow("lunar days") << NameTable::LunarDay << 30;
    QTest::newRow("leap mark") << NameTable::LeapMark << 1;
    QTest::newRow("lunar caption forms") << NameTable::LunarCaptionForm << 2;
    QTest::newRow("lunar month and day forms") << NameTable::LunarMonthDayForm << 2;
    QTest::newRow("solar terms") << NameTable::SolarTerm << 24;
    QTest::newRow("weekdays") << NameTable::Weekday << 7;
    QTest::newRow("weekday letters") << NameTable::WeekdayLetter << 7;
    QTest::newRow("months") << NameTable::Month << 12;
}

void TestCalendarNames::tables() {
    QFETCH(NameTable, table);
    QFETCH(int, count);
    QCOMPARE(calendarNameCount(table), count);
    for (const Language language :
         {Language::Simplified, Language::Traditional, Language::English}) {
        for (int index = 0; index < count; ++index)
            QVERIFY2(!calendarName(table, index, language).isEmpty(),
                     qPrintable(QString::number(index)));
        // Both bounds are probed, the index just below zero and the one just past the end.
        QCOMPARE(calendarName(table, -1, language), QString());
        QCOMPARE(calendarName(table, count, language), QString());
    }
}

QTEST_APPLESS_MAIN(TestCalendarNames)
#include "tst_calendarnames.moc"
