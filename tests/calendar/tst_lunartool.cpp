#include <QProcess>
#include <QTest>

namespace {
QProcessEnvironment eastEightEnvironment() {
    // Dates at noon UTC+8 whatever the machine's zone; POSIX writes UTC+8 as "UTC-8".
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC-8"));
    return environment;
}
} // namespace

class TestLunarTool : public QObject {
    Q_OBJECT

private slots:
    void linesAndErrors();
    void noArgument();
};

void TestLunarTool::linesAndErrors() {
    QProcess tool;
    tool.setProcessEnvironment(eastEightEnvironment());
    tool.start(QStringLiteral(ZORVI_RUNDIR "/zorviclock-lunar"),
               {"2007-12-04", "1590163200", "2020-02-30", "2101-01-29", "tomorrow"});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    const QStringList lines =
        QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QStringList expected = {
        "2007-12-04\tL10D25\t十月廿五\t丁亥猪\tdays/M12W1D2.txt\tdays/M12D4.txt\tdays/L10D25.txt",
        "1590163200\tL4D1\t闰四月初一\t庚子鼠\tdays/M5W4D6.txt\tdays/M5D23.txt\tdays/L4D1.txt",
        "2101-01-29\t\t未知未知月未知\t未知未知未知\tdays/M1W5D6.txt\tdays/M1D29.txt\t",
    };
    QCOMPARE(lines, expected);
    const QStringList errors =
        QString::fromUtf8(tool.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].contains(QStringLiteral("'2020-02-30'")), qPrintable(errors[0]));
    QVERIFY2(errors[1].contains(QStringLiteral("'tomorrow'")), qPrintable(errors[1]));
}

void TestLunarTool::noArgument() {
    QProcess tool;
    tool.start(QStringLiteral(ZORVI_RUNDIR "/zorviclock-lunar"), QStringList());
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY(tool.readAllStandardOutput().isEmpty());
    QVERIFY(tool.readAllStandardError().startsWith("usage: zorviclock-lunar"));
}

QTEST_APPLESS_MAIN(TestLunarTool)
#include "tst_lunartool.moc"
