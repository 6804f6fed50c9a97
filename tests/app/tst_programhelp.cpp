/*
 * Runs both programs as child processes with help, version and other arguments, each in an empty
 * temporary folder. Every row checks the exit code and how each output stream begins. It also
 * checks that the folder is still empty afterwards. Rows show that help is found after a settings
 * name, a Qt option or a date, that an unknown option exits with 2 and prints usage on the error
 * stream, and that a negative number still reaches the lunar program as a value.
 */
#include "tests/common/clockprocess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestProgramHelp : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void TestProgramHelp::answers_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outStart");
    QTest::addColumn<QString>("errStart");

    const QString clock = QStringLiteral("zorviclock");
    const QString lunar = QStringLiteral("zorviclock-lunar");
    const QString clockUsage = QStringLiteral("usage: zorviclock ");
    // The settings name after --help must not stop help from being printed.
    QTest::newRow("clock help, as the launcher passes it")
        << clock << QStringList{"--help", "clock.conf"} << 0 << clockUsage << "";
    QTest::newRow("clock short help after a Qt option")
        << clock << QStringList{"-platform", "xcb", "-h"} << 0 << clockUsage << "";
    // ZORVI_VERSION is pasted by string literal concatenation, so the version line must match it
    // exactly, newline included.
    QTest::newRow("clock version")
        << clock << QStringList{"--version"} << 0 << "zorviclock " ZORVI_VERSION "\n"
        << "";
    QTest::newRow("clock refuses an unknown option")
        << clock << QStringList{"--bogus", "clock.conf"} << 2 << ""
        << "zorviclock: unknown option '--bogus'\nusage: zorviclock ";
    QTest::newRow("lunar help") << lunar << QStringList{"--help"} << 0 << "usage: zorviclock-lunar "
                                << "";
    QTest::newRow("lunar help among dates")
        << lunar << QStringList{"2026-09-25", "-h"} << 0 << "usage: zorviclock-lunar "
        << "";
    QTest::newRow("lunar version")
        << lunar << QStringList{"--version"} << 0 << "zorviclock-lunar " ZORVI_VERSION "\n"
        << "";
    // A minus sign followed by digits is read as a number, and the output begins with it and a
    // tab.
    QTest::newRow("lunar still takes negative seconds")
        << lunar << QStringList{"-86400"} << 0 << "-86400\t"
        << "";
}

void TestProgramHelp::answers() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, outStart);
    QFETCH(QString, errStart);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const ProgramRun run = runWithoutDisplay(program, arguments, folder.path());
    QCOMPARE(run.exitCode, exitCode);
    // An empty expectation means nothing at all on that stream.
    QVERIFY2(outStart.isEmpty() ? run.out.isEmpty() : run.out.startsWith(outStart),
             qPrintable(run.out));
    QVERIFY2(errStart.isEmpty() ? run.err.isEmpty() : run.err.startsWith(errStart),
             qPrintable(run.err));
    // Nothing is written where it ran: no settings file, no copy of one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// No application object is needed, since all the work happens in the child processes.
QTEST_APPLESS_MAIN(TestProgramHelp)
#include "tst_programhelp.moc"
