/*
 * Checks that one settings file allows one running clock. SingleClock::busName must give one name
 * for every spelling of the same file, including a path through a linked folder, and a different
 * name for another file. With real X11 clocks, a second start on the same file exits with 0 and
 * brings the first window back from the right edge. A start on another file keeps running beside
 * it. Visible windows are counted with xdotool.
 */
#include "app/singleclock.h"
#include "tests/common/x11clock.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// xdotool prints one window id per line, and the anchored pattern matches only windows named
// exactly so; empty output counts as none.
int visibleClocks() {
    const QString found = runTool("xdotool", {"search", "--onlyvisible", "--name", "^zorviclock$"});
    return found.isEmpty() ? 0 : int(found.split('\n').size());
}
} // namespace

// A second start on the same settings file brings the running clock forward and ends; a clock
// on other settings runs beside it.
class TestSingleClock : public QObject {
    Q_OBJECT
private slots:
    void oneNameForEveryWayOfNamingTheFile();
    void secondStartShowsTheFirst_data();
    void secondStartShowsTheFirst();
    void otherSettingsRunBeside();
};

void TestSingleClock::oneNameForEveryWayOfNamingTheFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QDir().mkdir("conf"));
    // Naming the file through this link must still give the same bus name, so busName resolves the
    // link.
    QVERIFY(QFile::link(dir.filePath("conf"), dir.filePath("link")));
    const QString name = SingleClock::busName("conf/clock.conf");
    QVERIFY(name.startsWith("org.zorviclock.Clock.f"));
    QCOMPARE(SingleClock::busName("./conf/clock.conf"), name);
    QCOMPARE(SingleClock::busName(dir.filePath("conf/clock.conf")), name);
    QCOMPARE(SingleClock::busName("link/clock.conf"), name);
    QVERIFY(SingleClock::busName("conf/other.conf") != name);
}

void TestSingleClock::secondStartShowsTheFirst_data() {
    QTest::addColumn<QString>("path"); // "@" stands for the clock's folder
    QTest::newRow("same name") << "clock.conf";
    QTest::newRow("dot path") << "./clock.conf";
    QTest::newRow("absolute path") << "@/clock.conf";
}

void TestSingleClock::secondStartShowsTheFirst() {
    QFETCH(QString, path);
    X11Clock first;
    const QString window = first.start();
    QVERIFY(!window.isEmpty());
    const QPoint home = windowPosition(window);
    // Slid away to the right edge, as auto-hide would.
    runTool("xdotool", {"windowactivate", "--sync", window, "key", "Right"});
    QTRY_VERIFY_WITH_TIMEOUT(windowPosition(window).x() > home.x(), 10000);

    QProcess second;
    // '@' is replaced by the first clock's folder, so the absolute-path row names the same file.
    first.startAgain(second, {path.replace('@', first.folder())});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(windowPosition(window), home, 10000);
    QCOMPARE(visibleClocks(), 1);
    QCOMPARE(first.process().state(), QProcess::Running);
}

void TestSingleClock::otherSettingsRunBeside() {
    X11Clock first;
    QVERIFY(!first.start().isEmpty());
    QProcess second;
    first.startAgain(second, {"other.conf"});
    // A separate settings file gets its own name, so two windows show and the second process keeps
    // running.
    QTRY_COMPARE_WITH_TIMEOUT(visibleClocks(), 2, 15000);
    QCOMPARE(second.state(), QProcess::Running);
    second.kill();
    second.waitForFinished(5000);
}

// The test itself shows no windows, so a core application object is enough.
QTEST_GUILESS_MAIN(TestSingleClock)
#include "tst_singleclock.moc"
