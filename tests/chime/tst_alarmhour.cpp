/*
 * Pins how alarmHour reads an hour from the alarm's first text. It skips leading blanks, takes an
 * optional sign and decimal digits, and stops at the first other byte. It gives 0 when no digit
 * follows, and clamps the result to the range of int.
 */
#include "chime/alarmhour.h"

#include <QTest>
#include <climits>

class TestAlarmHour : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
};

void TestAlarmHour::read_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<int>("hour");
    QTest::newRow("a plain hour") << QByteArray("7") << 7;
    QTest::newRow("a time gives its hour") << QByteArray("13:00") << 13;
    QTest::newRow("no digits give 0") << QByteArray("abc") << 0;
    QTest::newRow("empty gives 0") << QByteArray("") << 0;
    QTest::newRow("null gives 0") << QByteArray() << 0;
    QTest::newRow("leading blanks are skipped") << QByteArray(" \t\n\v\f\r9") << 9;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("plus sign") << QByteArray("+5") << 5;
    QTest::newRow("minus sign") << QByteArray("-5") << -5;
    QTest::newRow("a sign alone is no number") << QByteArray("-x") << 0;
    // Blanks are skipped only before the sign, so "- 5" reads no number.
    QTest::newRow("a blank after the sign ends the number") << QByteArray("- 5") << 0;
    QTest::newRow("digits after text do not count") << QByteArray("at 7") << 0;
    // The literal is split and given a length of 3 so the QByteArray really holds the zero byte;
    // reading must stop before the "2".
    QTest::newRow("a zero byte ends the text") << QByteArray("1\0"
                                                             "2",
                                                             3)
                                               << 1;
    // Overflow saturates instead of wrapping: twenty nines give INT_MAX.
    QTest::newRow("too large stops at the top of int")
        << QByteArray("99999999999999999999") << INT_MAX;
    QTest::newRow("too small stops at the bottom of int")
        << QByteArray("-99999999999999999999") << INT_MIN;
    // Exactly -2147483648 fits in an int, so it must come back as INT_MIN and not be treated as
    // overflow.
    QTest::newRow("the bottom of int itself") << QByteArray("-2147483648") << INT_MIN;
}

void TestAlarmHour::read() {
    QFETCH(QByteArray, first);
    QFETCH(int, hour);
    QCOMPARE(alarmHour(first), hour);
}

QTEST_GUILESS_MAIN(TestAlarmHour)
#include "tst_alarmhour.moc"
