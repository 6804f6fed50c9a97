/*
 * Checks the chime volume submenu of the clock's settings menu, with a fresh clock for each test.
 * init builds a TestClock fixture in UTC with a fixed time and three empty sound files. newClock
 * can write a fake alert player that logs its calls, then makes the clock with the default
 * settings file, and cleanup drops both. The tests reach into the clock through MyClockProbe, find
 * actions by the id stored in their data, and read back what the clock stored through
 * savedSettings.
 */
#include "app/myclock.h"
#include "tests/chime/fakeplayer.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"
#include "ui/menuids.h"

#include <QActionGroup>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {
// The one name both the clock, through ClockOptions::settingsFile, and savedSettings are given, so
// the tests read the file the clock writes.
const QString kSettingsFile = QStringLiteral("clock.conf");

// The volume as the clock stores it.
int savedVolume(MyClock& clock) {
    return savedSettings(clock, kSettingsFile).volume;
}

// Depth-first search in menu order for the first action whose data equals id and that is neither a
// separator nor a submenu's own action. Returns null when nothing matches, and the callers
// dereference the result directly.
QAction* entry(QMenu* menu, int id) {
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && !action->menu() && action->data().toInt() == id)
            return action;
        // A submenu's own action is excluded by the test above, so its data can never match; its
        // entries are searched instead.
        if (action->menu())
            if (QAction* found = entry(action->menu(), id))
                return found;
    }
    return nullptr;
}

// Looks one level deep only and matches the action's text exactly; null when no submenu has that
// label.
QMenu* submenu(QMenu* menu, const QString& label) {
    for (QAction* action : menu->actions())
        if (action->menu() && action->text() == label)
            return action->menu();
    return nullptr;
}
} // namespace

// The chime volume is chosen in a submenu of the settings: five levels, one checked, and a
// level chosen is kept and played once.
class TestVolumeMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void levels();
    void nearestLevelChecked_data();
    void nearestLevelChecked();
    void choosingPlaysAndKeeps_data();
    void choosingPlaysAndKeeps();
    void noPlayerNoSound();

private:
    MyClock* newClock(bool withPlayer = true);
    QList<int> checkedAtOpening();
    QScopedPointer<TestClock> m_fixture;
    MyClock* m_clock = nullptr;
    QString m_log;
};

// Setting TZ and then calling tzset makes the C library reread the zone, so the fixed now falls on
// a known local hour. The three sound files are the ones the chime rows expect.
void TestVolumeMenu::init() {
    qputenv("TZ", "UTC");
    tzset();
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
    m_fixture->now = 1196745045; // 2007-12-04 05:10:45 UTC
    m_log = m_fixture->filePath("calls.log");
    // Empty files are enough, because the fake player only logs the path it is handed.
    for (const char* name : {"sound/05.mp3", "sound/24.mp3", "sound/06.mp3"})
        QVERIFY(touchFile(m_fixture->filePath(name)));
}

void TestVolumeMenu::cleanup() {
    m_clock = nullptr;
    m_fixture.reset();
}

// The QVERIFY sits in a lambda because QVERIFY returns from its enclosing function on failure,
// which needs a void function. If it fails, the test is marked failed but newClock still makes the
// clock.
MyClock* TestVolumeMenu::newClock(bool withPlayer) {
    if (withPlayer)
        [&] { QVERIFY(writeFakePlayer(m_fixture->filePath("bin/alertprocess"), m_log)); }();
    // The local player is absent: the alert player is used. No settings file yet: the
    // defaults, with the sound folder beside it.
    ClockOptions options;
    options.settingsFile = kSettingsFile;
    m_clock = &m_fixture->make(options);
    return m_clock;
}

// The list is filled only if slotShowMenu runs events until the menu closes: the zero-delay timer
// fires inside that call, reads each level's check mark and then closes the menu so the call
// returns.
QList<int> TestVolumeMenu::checkedAtOpening() {
    QList<int> checked;
    QTimer::singleShot(0, [&] {
        QMenu* menu = MyClockProbe::menu(*m_clock);
        for (const VolumeEntry& level : kVolumeEntries)
            if (entry(menu, level.id)->isChecked())
                checked << level.id;
        menu->close();
    });
    m_clock->slotShowMenu(QPoint(0, 0));
    return checked;
}

// Expects five checkable actions in one exclusive group, with ids 20 to 24 mapped by menuVolume to
// 3, 6, 8, 11 and 15. Ids outside the group, such as the colour id or 25, map to 0.
void TestVolumeMenu::levels() {
    MyClock* clock = newClock();
    MyClockProbe::buildMenu(*clock);
    QMenu* settings = submenu(MyClockProbe::menu(*clock), "MenuConfig");
    QVERIFY(settings);
    QMenu* volumes = submenu(settings, "MenuVolume");
    QVERIFY(volumes);
    QStringList labels;
    QList<int> ids;
    QList<int> volumesHanded;
    for (QAction* action : volumes->actions()) {
        labels << action->text();
        ids << action->data().toInt();
        volumesHanded << menuVolume(action->data().toInt());
        QVERIFY(action->isCheckable());
        QVERIFY(action->actionGroup() && action->actionGroup()->isExclusive());
        QCOMPARE(action->actionGroup(), volumes->actions().first()->actionGroup());
    }
    QCOMPARE(labels, (QStringList{"MenuVolume1", "MenuVolume2", "MenuVolume3", "MenuVolume4",
                                  "MenuVolume5"}));
    QCOMPARE(ids, (QList<int>{20, 21, 22, 23, 24}));
    QCOMPARE(volumesHanded, (QList<int>{3, 6, 8, 11, 15}));
    QCOMPARE(menuVolume(MenuIdColor), 0);
    QCOMPARE(menuVolume(25), 0);
}

// Each row traces the rounding. 9 is 1 from 8 and 2 from 11, so Volume3 is checked. 10 is 2 from 8
// and 1 from 11, so Volume4. 13 is 2 from both 11 and 15, and the tie goes to the quieter Volume4.
// 1 and 99 fall to the two ends.
void TestVolumeMenu::nearestLevelChecked_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("checked");
    QTest::newRow("the default 8 is a level") << 8 << int(MenuIdVolume3);
    QTest::newRow("9 is nearest to 8") << 9 << int(MenuIdVolume3);
    QTest::newRow("10 is nearest to 11") << 10 << int(MenuIdVolume4);
    QTest::newRow("1 is below the quietest") << 1 << int(MenuIdVolume1);
    QTest::newRow("13 lies between 11 and 15: the quieter") << 13 << int(MenuIdVolume4);
    QTest::newRow("beyond the scale") << 99 << int(MenuIdVolume5);
}

// The stored value need not be a level; opening the menu only picks which entry to check.
void TestVolumeMenu::nearestLevelChecked() {
    QFETCH(int, stored);
    QFETCH(int, checked);
    MyClock* clock = newClock();
    MyClockProbe::changeSettings(*clock,
                                 [stored](ConfigRecord& settings) { settings.volume = stored; });
    QCOMPARE(checkedAtOpening(), QList<int>{checked});
    QCOMPARE(savedVolume(*clock), stored); // opening changes nothing
}

// The hour of now picks the sound. 1196745045 is 05:10:45 UTC, 1196727000 is 00:10:00, chimed as
// hour 24, and 1196748000 is exactly 06:00:00.
void TestVolumeMenu::choosingPlaysAndKeeps_data() {
    QTest::addColumn<time_t>("now");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("volume");
    QTest::addColumn<QString>("sound");
    QTest::newRow("loud at five") << time_t(1196745045) << int(MenuIdVolume4) << 11 << "05.mp3";
    QTest::newRow("quietest at midnight: hour 24")
        << time_t(1196727000) << int(MenuIdVolume1) << 3 << "24.mp3";
    QTest::newRow("loudest at 06:00:00")
        << time_t(1196748000) << int(MenuIdVolume5) << 15 << "06.mp3";
}

// Triggering an entry stores its volume and starts one chime. The fake player logs it as a single
// call carrying -playvol and the current hour's file, and QTRY_COMPARE waits for that log. Saving,
// forgetting and making a new clock then checks that the level is read back without a second call.
void TestVolumeMenu::choosingPlaysAndKeeps() {
    QFETCH(time_t, now);
    QFETCH(int, id);
    QFETCH(int, volume);
    QFETCH(QString, sound);
    m_fixture->now = now;
    MyClock* clock = newClock();
    MyClockProbe::buildMenu(*clock);
    entry(MyClockProbe::menu(*clock), id)->trigger(); // as a choice in the submenu
    QCOMPARE(savedVolume(*clock), volume);
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 1);
    QTRY_COMPARE(loggedCalls(m_log),
                 QStringList{m_fixture->filePath("bin/alertprocess") + " -playvol " +
                             QString::number(volume) + " -playfile " +
                             m_fixture->filePath("sound/" + sound)});
    QCOMPARE(checkedAtOpening(), QList<int>{id});

    // Kept like the other settings: written when the clock ends, read at the next start.
    clock->saveConfig();
    m_fixture->forget();
    clock = newClock();
    QCOMPARE(savedVolume(*clock), volume);
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 0); // starting plays nothing
    QCOMPARE(loggedCalls(m_log).size(), 1);
}

// With no fake player, choosing Volume2 still stores 6 but starts no chime and leaves the log
// empty.
void TestVolumeMenu::noPlayerNoSound() {
    MyClock* clock = newClock(false);
    clock->slotMenuSelect(MenuIdVolume2);
    QCOMPARE(savedVolume(*clock), 6);
    QCOMPARE(MyClockProbe::chimesStarted(*clock), 0);
    QVERIFY(loggedCalls(m_log).isEmpty());
}

QTEST_MAIN(TestVolumeMenu)
#include "tst_volumemenu.moc"
