/*
 * Tests the autostart helpers and the clock's start-at-login menu entry built on them. init points
 * XDG_CONFIG_HOME into each test's fresh TestClock folder and clears ZORVICLOCK_LAUNCHER, so
 * entries land in that folder and no launcher is known until a test sets one; cleanup undoes both.
 * Data-driven rows pin down the path choice, the Exec quoting and which launcher from the
 * environment is accepted. The remaining tests write and remove real files and read the menu entry
 * through openAndRead.
 */
#include "app/autostart.h"
#include "app/myclock.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"
#include "ui/menuids.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {
// Searches depth first through submenus and returns the first non-separator action whose data
// equals id, or nullptr when none matches.
QAction* entry(QMenu* menu, int id) {
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toInt() == id)
            return action;
        if (action->menu())
            if (QAction* found = entry(action->menu(), id))
                return found;
    }
    return nullptr;
}

// Gives an empty array when the file cannot be opened, so a missing entry never equals a non-empty
// expected text.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestAutostart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entryPath_data();
    void entryPath();
    void execArgument_data();
    void execArgument();
    void entryText();
    void launcherFromEnvironment_data();
    void launcherFromEnvironment();
    void writeAndRemove();
    void writeFailsWithoutFolder();
    void menuEntry();
    void menuEntryWithoutLauncher();

private:
    QString makeLauncher(const QString& name);
    MyClock& newClock();
    // Made fresh in init and dropped in cleanup, so no file or clock carries over from one test to
    // the next.
    QScopedPointer<TestClock> m_fixture;
};

void TestAutostart::init() {
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
    // Set before any clock is made, so the clock's own entry goes to the fixture's
    // "config/autostart" folder that menuEntry reads.
    qputenv("XDG_CONFIG_HOME", m_fixture->filePath("config").toLocal8Bit());
    qunsetenv("ZORVICLOCK_LAUNCHER");
}

void TestAutostart::cleanup() {
    m_fixture.reset();
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("ZORVICLOCK_LAUNCHER");
}

// Writes a one-line shell script and adds owner execute permission; that bit is what separates it
// from the "plain" file in launcherFromEnvironment.
QString TestAutostart::makeLauncher(const QString& name) {
    const QString path = m_fixture->filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

void TestAutostart::entryPath_data() {
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("path");
    // An absolute XDG_CONFIG_HOME wins; an empty or relative one falls back to HOME/.config; when
    // HOME is empty or relative too, the result is empty, meaning no folder.
    QTest::newRow("XDG_CONFIG_HOME names the folder")
        << "/home/u/cfg"
        << "/home/u"
        << "/home/u/cfg/autostart/org.zorviclock.Clock.desktop";
    QTest::newRow("unset falls back to HOME/.config")
        << ""
        << "/home/u"
        << "/home/u/.config/autostart/org.zorviclock.Clock.desktop";
    QTest::newRow("a relative XDG_CONFIG_HOME is ignored")
        << "cfg"
        << "/home/u"
        << "/home/u/.config/autostart/org.zorviclock.Clock.desktop";
    QTest::newRow("a trailing slash is tidied")
        << "/home/u/cfg/"
        << ""
        << "/home/u/cfg/autostart/org.zorviclock.Clock.desktop";
    QTest::newRow("no folder without either") << ""
                                              << ""
                                              << "";
    QTest::newRow("no folder from a relative HOME") << ""
                                                    << "home/u"
                                                    << "";
}

void TestAutostart::entryPath() {
    QFETCH(QString, configHome);
    QFETCH(QString, home);
    QFETCH(QString, path);
    QCOMPARE(autostartEntryPath(configHome, home), path);
}

void TestAutostart::execArgument_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("written");
    // Read through the C++ escapes: "/a$b/z" is written as "/a\\$b/z" in double quotes, with two
    // backslashes before the dollar. One backslash becomes four, a percent is doubled with no
    // quotes added, and a line feed or empty input gives an empty string.
    QTest::newRow("a plain path stands as it is") << "/usr/bin/zorviclock"
                                                  << "/usr/bin/zorviclock";
    QTest::newRow("a blank needs quotes") << "/opt/my clock/bin/zorviclock"
                                          << "\"/opt/my clock/bin/zorviclock\"";
    QTest::newRow("a dollar takes an escaped backslash") << "/a$b/z"
                                                         << "\"/a\\\\$b/z\"";
    QTest::newRow("a double quote takes an escaped backslash") << "/a\"b"
                                                               << "\"/a\\\\\"b\"";
    QTest::newRow("a backslash becomes four") << "/a\\b"
                                              << "\"/a\\\\\\\\b\"";
    QTest::newRow("a percent sign is doubled, not a field code") << "/a%fb"
                                                                 << "/a%%fb";
    QTest::newRow("Chinese letters stand as they are") << "/家/zorviclock"
                                                       << "/家/zorviclock";
    QTest::newRow("a line feed cannot be written") << "/a\nb"
                                                   << "";
    QTest::newRow("nothing cannot be written") << ""
                                               << "";
}

void TestAutostart::execArgument() {
    QFETCH(QString, argument);
    QFETCH(QString, written);
    QCOMPARE(desktopExecArgument(argument), written);
}

// Lines may come in any order; only the header must come first and the text must end with a
// newline. The Exec value is the quoted form from desktopExecArgument.
void TestAutostart::entryText() {
    const QByteArray text = autostartEntryText(QStringLiteral("/opt/z clock/bin/zorviclock"));
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.first(), QByteArray("[Desktop Entry]"));
    QVERIFY(text.endsWith('\n'));
    for (const char* line : {"Type=Application", "Name=zorviclock",
                             "Exec=\"/opt/z clock/bin/zorviclock\"", "Icon=org.zorviclock.Clock"})
        QVERIFY2(lines.contains(line), line);
    // Only a launcher named by an absolute path can be started at login.
    QVERIFY(autostartEntryText(QStringLiteral("bin/zorviclock")).isEmpty());
    // A line feed makes the text empty, just as it makes desktopExecArgument give an empty string.
    QVERIFY(autostartEntryText(QStringLiteral("/bin/zorvi\nclock")).isEmpty());
}

void TestAutostart::launcherFromEnvironment_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("known");
    QTest::newRow("an executable launcher") << "bin/zorviclock" << true;
    QTest::newRow("a launcher in a folder with a blank") << "my bin/zorviclock" << true;
    QTest::newRow("a file that is not executable") << "plain" << false;
    QTest::newRow("a file that is not there") << "missing" << false;
    QTest::newRow("a folder") << "." << false;
    QTest::newRow("unset") << "" << false;
}

// Each row makes the same three files, then names the row's file by its fixture path. Only the
// executable regular files are returned unchanged; "." names the fixture folder itself and must be
// refused.
void TestAutostart::launcherFromEnvironment() {
    QFETCH(QString, value);
    QFETCH(bool, known);
    makeLauncher(QStringLiteral("bin/zorviclock"));
    makeLauncher(QStringLiteral("my bin/zorviclock"));
    QFile plain(m_fixture->filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // An empty row leaves the variable unset, as init left it, rather than setting it to an empty
    // value.
    const QString path = value.isEmpty() ? QString() : m_fixture->filePath(value);
    if (!path.isEmpty())
        qputenv("ZORVICLOCK_LAUNCHER", path.toLocal8Bit());
    QCOMPARE(installedLauncher(), known ? path : QString());
    // The same file named relative to the working folder does not count.
    if (!value.isEmpty()) {
        qputenv("ZORVICLOCK_LAUNCHER", value.toLocal8Bit());
        QCOMPARE(installedLauncher(), QString());
    }
}

// Nothing here creates cfg/autostart, so writeAutostartEntry must create the missing folders
// itself. The written file must carry no group or other write bit.
void TestAutostart::writeAndRemove() {
    const QString path = m_fixture->filePath(QStringLiteral("cfg/autostart/entry.desktop"));
    const QString launcher = makeLauncher(QStringLiteral("bin/zorviclock"));
    QVERIFY(writeAutostartEntry(path, launcher));
    QCOMPARE(readAll(path), autostartEntryText(launcher));
    QCOMPARE(QFile(path).permissions() & (QFile::WriteOther | QFile::WriteGroup),
             QFile::Permissions());
    // Written again, the entry is replaced whole.
    const QString other = makeLauncher(QStringLiteral("other/zorviclock"));
    QVERIFY(writeAutostartEntry(path, other));
    QCOMPARE(readAll(path), autostartEntryText(other));
    QVERIFY(removeAutostartEntry(path));
    QVERIFY(!QFile::exists(path));
    // Removing what is not there is no failure.
    QVERIFY(removeAutostartEntry(path));
}

// A plain file named "autostart" stops the folder from being created, so the write must fail. An
// empty path and a relative launcher fail too, and the relative one leaves no file behind.
void TestAutostart::writeFailsWithoutFolder() {
    const QString launcher = makeLauncher(QStringLiteral("bin/zorviclock"));
    // A file where the autostart folder should be.
    QFile blocker(m_fixture->filePath(QStringLiteral("autostart")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(
        !writeAutostartEntry(m_fixture->filePath(QStringLiteral("autostart/e.desktop")), launcher));
    QVERIFY(!writeAutostartEntry(QString(), launcher));
    QVERIFY(!writeAutostartEntry(m_fixture->filePath(QStringLiteral("e.desktop")),
                                 QStringLiteral("relative/zorviclock")));
    QVERIFY(!QFile::exists(m_fixture->filePath(QStringLiteral("e.desktop"))));
}

MyClock& TestAutostart::newClock() {
    ClockOptions options;
    options.size = 2;
    return m_fixture->make(options);
}

namespace {
struct MenuState {
    bool checked = false;
    bool enabled = false;
    QString text;
};

// Opens the clock's menu and reads the start-at-login entry before closing it.
MenuState openAndRead(MyClock& clock) {
    MenuState state;
    // Queued before slotShowMenu, so it fires while the menu is shown. Closing the menu lets
    // slotShowMenu return with state filled in.
    QTimer::singleShot(0, [&] {
        QMenu* menu = MyClockProbe::menu(clock);
        QAction* action = entry(menu, MenuIdAutostart);
        state = {action->isChecked(), action->isEnabled(), action->text()};
        menu->close();
    });
    clock.slotShowMenu(QPoint(0, 0));
    return state;
}
} // namespace

// The launcher's folder has a blank, so the entry's Exec line needs quotes. The first choice
// writes the exact text autostartEntryText gives, and the entry then reads as checked; the second
// choice deletes the file and clears the check.
void TestAutostart::menuEntry() {
    const QString launcher = makeLauncher(QStringLiteral("prefix dir/bin/zorviclock"));
    qputenv("ZORVICLOCK_LAUNCHER", launcher.toLocal8Bit());
    const QString path =
        m_fixture->filePath(QStringLiteral("config/autostart/org.zorviclock.Clock.desktop"));
    MyClock& clock = newClock();

    MenuState state = openAndRead(clock);
    QCOMPARE(state.text, QStringLiteral("MenuAutostart"));
    QVERIFY(state.enabled);
    QVERIFY(!state.checked);

    clock.slotMenuSelect(MenuIdAutostart);
    QCOMPARE(readAll(path), autostartEntryText(launcher));
    state = openAndRead(clock);
    QVERIFY(state.checked);

    clock.slotMenuSelect(MenuIdAutostart);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!openAndRead(clock).checked);
}

// With no launcher known, the entry is disabled and choosing it writes nothing. Once a file
// exists, the entry reads as checked while still disabled, so the check follows the file and not
// the launcher.
void TestAutostart::menuEntryWithoutLauncher() {
    MyClock& clock = newClock();
    const QString path =
        m_fixture->filePath(QStringLiteral("config/autostart/org.zorviclock.Clock.desktop"));
    MenuState state = openAndRead(clock);
    QVERIFY(!state.enabled);
    QVERIFY(!state.checked);
    // Chosen all the same (a key or an old menu), it writes nothing it could not start.
    clock.slotMenuSelect(MenuIdAutostart);
    QVERIFY(!QFile::exists(path));

    // An entry left by an installed clock still shows, and can still be seen to be on.
    QVERIFY(writeAutostartEntry(path, makeLauncher(QStringLiteral("bin/zorviclock"))));
    state = openAndRead(clock);
    QVERIFY(state.checked);
    QVERIFY(!state.enabled);
}

QTEST_MAIN(TestAutostart)
#include "tst_autostart.moc"
