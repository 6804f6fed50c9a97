/*
 * Checks fillTemplate, where each call fills one placeholder with one value; fill() applies the
 * values one after another, as a caller with several values would.
 */
#include "platform/textemplate.h"

#include <QTest>

class TestTemplate : public QObject {
    Q_OBJECT
private slots:
    void fill_data();
    void fill();
};

void TestTemplate::fill_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");

    // Each call takes only the leftmost of the lowest-numbered placeholders, so the three %1 get
    // three different values in turn.
    QTest::newRow("alert player takes three values left to right")
        << "%1 -playvol %1 -playfile %1" << QStringList{"/bin/alertprocess", "8", "07.mp3"}
        << "/bin/alertprocess -playvol 8 -playfile 07.mp3";
    QTest::newRow("null file name leaves nothing after the option")
        << "%1 -playvol %1 -playfile %1" << QStringList{"/bin/alertprocess", "8", QString()}
        << "/bin/alertprocess -playvol 8 -playfile ";
    // The first call turns %2/%1 into %2/2007; then %2 is the lowest placeholder left and becomes
    // 12.
    QTest::newRow("lowest number first, wherever it stands")
        << "%2/%1" << QStringList{"2007", "12"} << "12/2007";
    QTest::newRow("year then month in a heading")
        << "%1年%2月" << QStringList{"2007", "12"} << "2007年12月";
    QTest::newRow("no placeholder leaves the text")
        << "MonthYM" << QStringList{"2007", "12"} << "MonthYM";
    QTest::newRow("more placeholders than values stay")
        << "%1-%2-%3" << QStringList{"a"} << "a-%2-%3";
    // The first call gives "%2 %2", and the second fills only the leftmost of those, leaving "x
    // %2".
    QTest::newRow("successive fills see placeholders that values brought in")
        << "%1 %2" << QStringList{"%2", "x"} << "x %2";
    // %0 is left as text while %1 is filled.
    QTest::newRow("percent without digit is text") << "100% %1%0" << QStringList{"v"} << "100% v%0";
}

void TestTemplate::fill() {
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QString result = text;
    for (const QString& value : values)
        result = fillTemplate(result, value);
    QCOMPARE(result, expected);
}

QTEST_APPLESS_MAIN(TestTemplate)
#include "tst_textemplate.moc"
