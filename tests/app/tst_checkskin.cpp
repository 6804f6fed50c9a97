/*
 * Runs the clock program to check a skin and compares its exit code, its report lines on standard
 * output and its error output. Each data row names a kind of damage, the arguments, the expected
 * exit code and the expected lines. exitStatus writes a test skin with a skin.ini under a
 * temporary folder and damages it as the row says. It then runs the check with that folder as the
 * working folder and confirms that no new entry appeared there.
 */
#include "tests/common/clockprocess.h"
#include "tests/common/testskin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// One run of the check: exit code, standard output split into lines, and error output.
struct Run {
    int exitCode = -1;
    QStringList lines;
    QString err;
};

// The clock as a user runs it to check a skin: without any display, in English.
Run checkSkin(const QStringList& arguments, const QString& folder) {
    const ProgramRun program =
        runWithoutDisplay(QStringLiteral("zorviclock"), arguments, folder, "en_GB.UTF-8");
    // Empty lines are dropped, so a trailing newline adds no entry and a run that prints nothing
    // gives an empty list, as the "no folder named" row expects.
    return {program.exitCode, program.out.split('\n', Qt::SkipEmptyParts), program.err};
}
} // namespace

class TestCheckSkin : public QObject {
    Q_OBJECT
private slots:
    void exitStatus_data();
    void exitStatus();
};

void TestCheckSkin::exitStatus_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    // Each report ends with a line of the skin's name from skin.ini, or of the path given when no
    // skin is found, followed by one of these verdicts.
    const QString usable =
        QStringLiteral("the clock can use this skin at every size the menu offers");
    const QString unusable = QStringLiteral("the clock cannot use this skin");
    QTest::newRow("a good skin folder")
        << "" << QStringList{"--check-skin", "mine"} << 0 << QStringList{"Meadow: " + usable};
    QTest::newRow("the launcher's settings file after the folder")
        << "" << QStringList{"--check-skin", "mine", "clock.conf"} << 0
        << QStringList{"Meadow: " + usable};
    QTest::newRow("warnings only: still usable")
        << "no calendar" << QStringList{"--check-skin=mine"} << 0
        << QStringList{"warning: skin_cal.png: no calendar page: calendar mode is not offered",
                       "Meadow: " + usable};
    QTest::newRow("a broken skin: every problem on its own line")
        << "no hands" << QStringList{"--check-skin", "mine"} << 1
        << QStringList{"error: skin_h.png: missing", "error: skin_m.png: missing",
                       "error: skin_s.png: no opaque pixel at size ×2: it would not show",
                       "warning: skin_s@2x.png: 199×200 pixels, not exactly 200×200: the clock "
                       "enlarges the plain picture instead",
                       "Meadow: " + unusable};
    QTest::newRow("nothing there") << "" << QStringList{"--check-skin", "nothing"} << 1
                                   << QStringList{"error: nothing: no skin here: neither a folder "
                                                  "nor the face picture of a skin",
                                                  "nothing: " + unusable};
    QTest::newRow("a shipped skin by its base path")
        << "" << QStringList{"--check-skin", ZORVI_RUNDIR "/skin/skeleton"} << 0
        << QStringList{ZORVI_RUNDIR "/skin/skeleton: " + usable};
    // Exit code 2 with no report lines; exitStatus checks the usage message on error output
    // instead.
    QTest::newRow("no folder named") << "" << QStringList{"--check-skin"} << 2 << QStringList{};
}

void TestCheckSkin::exitStatus() {
    QFETCH(QString, damage);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestSkinOptions options;
    options.withDouble = true;
    // Only the "no calendar" row leaves out the calendar page.
    options.withCal = damage != "no calendar";
    const QString base = dir.filePath("mine/skin");
    writeTestSkin(base, options);
    // The double-size calendar picture is removed too, so no calendar page is left at either size.
    if (!options.withCal)
        QFile::remove(base + "_cal@2x.png");
    QFile ini(dir.filePath("mine/skin.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // With the English locale the report uses the plain name, not the zh_CN one.
    ini.write("[skin]\nname=Meadow\nname[zh_CN]=草地\n");
    ini.close();
    // Hour and minute pictures go at both sizes. The plain second hand becomes fully transparent,
    // and its double picture is shrunk to 199×200. These produce the row's three errors and one
    // warning.
    if (damage == "no hands") {
        for (const char* suffix : {"_h.png", "_h@2x.png", "_m.png", "_m@2x.png"})
            QVERIFY(QFile::remove(base + suffix));
        QImage clear(100, 100, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QVERIFY(clear.save(base + "_s.png"));
        QVERIFY(QImage(base + "_s@2x.png").scaled(199, 200).save(base + "_s@2x.png"));
    }
    const Run run = checkSkin(arguments, dir.path());
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.lines, lines);
    // Only exit code 2 may write to error output; every other run must leave it empty.
    if (exitCode == 2)
        QVERIFY(run.err.startsWith("zorviclock: option '--check-skin' needs a skin folder\n"));
    else
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    // Nothing is written where it ran.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"mine"});
}

QTEST_GUILESS_MAIN(TestCheckSkin)
#include "tst_checkskin.moc"
