/*
 * Drives MyClock through its menu, mouse, keyboard and slot entry points, with a TestClock fixture
 * that fixes the current time and records the times set and the URLs opened. Each test gets a
 * fresh clock from newClock, which writes a test skin and makes the clock at size 2 at (100, 100);
 * init and cleanup empty the fixture so no state carries from one test to the next. MyClockProbe
 * reads and changes the clock's private state (settings, ticks, slide flags, the menu), so results
 * are checked without looking at pixels. Calls that block in a modal dialog or menu are answered
 * by timers posted before the call, and captureStdout collects the clock's log lines.
 */
#include "app/myclock.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"
#include "ui/menuids.h"
#include "ui/remindersdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {
// The fixture's current time. Rows derive other times from it: kNow + 60 is a save time one minute
// in the future, which the restore entry reads as the clock having gone back.
constexpr time_t kNow = 1196745045; // 2007-12-04 05:10:45 UTC
// The test skin at half size: the window takes the face's size in clock mode and the lower
// page's in calendar mode.
constexpr QSize kFaceSize(50, 50);
// The page keeps this size even when the face is drawn at quarter size, as sizeAndSkinCommands
// checks.
constexpr QSize kPageSize(50, 40);

// Where the clock goes back to after a slide, and where a drag leaves it when the position is
// locked.
QPoint home(const MyClock& clock) {
    // A clock placed through the options and never dragged reports (0, 0) here, which is what
    // dragging expects when nothing moved.
    const ConfigRecord settings = MyClockProbe::settings(clock);
    return QPoint(settings.homeX, settings.homeY);
}

// Writes the lock straight into the settings instead of going through menu id 9, which flips it,
// so a test starts from a known value.
void setSticky(MyClock& clock, bool sticky) {
    MyClockProbe::changeSettings(clock,
                                 [sticky](ConfigRecord& settings) { settings.sticky = sticky; });
}

// Lists one level only: a separator becomes "--" so the expected lists show where groups break,
// and a submenu entry gives its own label, not its contents.
QStringList entryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

// Separators and submenu holders are skipped, so this list is shorter than entryTexts: the main
// menu's eleven texts give five ids.
QList<int> entryIds(const QMenu* menu) {
    QList<int> ids;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && !action->menu())
            ids << action->data().toInt();
    return ids;
}

// Depth first: each action is checked before its submenu is searched, and the first match wins;
// nullptr when no level has the id.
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

// Captures what the clock prints on standard output while the function runs.
QByteArray captureStdout(const std::function<void()>& run) {
    // Flushed before the redirect so text buffered earlier is not caught in the capture.
    std::fflush(stdout);
    // mkstemp replaces the XXXXXX in this array in place, so path then names the file that is read
    // and unlinked below.
    char path[] = "/tmp/zorviclock-stdout-XXXXXX";
    const int file = mkstemp(path);
    // The original stdout is kept in a duplicate, and fd 1 then points at the temporary file, so
    // anything written to fd 1 during run lands there.
    const int saved = dup(STDOUT_FILENO);
    dup2(file, STDOUT_FILENO);
    run();
    // Flushed again so run's buffered output reaches the file before fd 1 goes back to the saved
    // descriptor.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    // Reopened by path, so reading starts at the beginning whatever offset the shared descriptor
    // has reached.
    QFile captured(path);
    captured.open(QIODevice::ReadOnly);
    const QByteArray text = captured.readAll();
    close(file);
    unlink(path);
    return text;
}
} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it; a slot
// ending in _data supplies the rows for the test of the same name.
class TestClockCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuStructure();
    void restoreEntryDecidedAtBuild_data();
    void restoreEntryDecidedAtBuild();
    void restoreAsksFirst_data();
    void restoreAsksFirst();
    void openingRefreshesModeAndChecks();
    void sizeAndSkinCommands();
    void skinWithoutFaceKeepsTheCurrent_data();
    void skinWithoutFaceKeepsTheCurrent();
    void skinsOfTheSkinsFolders();
    void chosenSkinFolderVanished();
    void openSkinsFolder();
    void skinsListIsCapped();
    void everyCommandResetsTicks();
    void hideRequestsWhileHiddenOrShowing();
    void showDuringHideReturnsHome();
    void hideUsesTheLastEdge();
    void pageCornerTap_data();
    void pageCornerTap();
    void rightPress_data();
    void rightPress();
    void dragging_data();
    void dragging();
    void dragStopsSlide();
    void keysShownAndHidden();
    void unhandledKeyIsLogged();
    void menuDoesNothingDuringSlide();
    void remindersFromTheMenu();
    void exportToCalendar();

private:
    MyClock* newClock(bool withCal = true);
    // Holds the running test's fixture; newClock replaces it, and init and cleanup empty it.
    QScopedPointer<TestClock> m_fixture;
};

// The same skin options go to the fixture and to the diner skin written here, so withCal decides
// whether that skin has a calendar image.
MyClock* TestClockCommands::newClock(bool withCal) {
    TestSkinOptions skin;
    skin.withCal = withCal;
    m_fixture.reset(new TestClock(skin));
    writeTestSkin("skin/diner", skin);
    // Set before make so the clock's first reading of the time is kNow.
    m_fixture->now = kNow;
    ClockOptions options;
    // Size 2 is half size, which gives the 50 x 50 window of kFaceSize.
    options.size = 2;
    options.position = QPoint(100, 100);
    return &m_fixture->make(options);
}

void TestClockCommands::init() {
    m_fixture.reset();
}

void TestClockCommands::cleanup() {
    m_fixture.reset();
}

void TestClockCommands::menuStructure() {
    MyClock* clock = newClock();
    MyClockProbe::buildMenu(*clock);
    QMenu* main = MyClockProbe::menu(*clock);
    QCOMPARE(entryTexts(main),
             (QStringList{"MenuSkin", "--", "MenuSize", "--", "MenuMode", "MenuReminders",
                          "MenuExportCalendar", "MenuConfig", "--", "MenuAbout", "MenuQuit"}));
    // Mode, reminders, export, about and quit, in menu order; the three submenus carry no id of
    // their own.
    QCOMPARE(entryIds(main), (QList<int>{7, 60, 61, 8, 1}));
    // Index 0 is the "MenuSkin" holder in the text list above.
    QMenu* skins = main->actions()[0]->menu();
    // Without a table the menu speaks simplified Chinese, the clock's own language.
    QCOMPARE(entryTexts(skins), (QStringList{"花朵", "现代", "彩色", "方形", "餐馆", "镂空"}));
    // Ids do not follow position: the fifth entry has 14 and the last 18.
    QCOMPARE(entryIds(skins), (QList<int>{13, 15, 17, 16, 14, 18}));
    // Each opening lists the skins folders' skins, none here, and offers to open the folder.
    MyClockProbe::refreshSkinMenu(*clock);
    QCOMPARE(entryTexts(skins),
             (QStringList{"花朵", "现代", "彩色", "方形", "餐馆", "镂空", "--", "MenuOpenSkins"}));
    QCOMPARE(entryIds(skins), (QList<int>{13, 15, 17, 16, 14, 18, 70}));
    // Tooltips must be shown because a user skin that cannot be used carries its reason as a
    // tooltip, as skinsOfTheSkinsFolders checks.
    QVERIFY(skins->toolTipsVisible());
    QMenu* sizes = main->actions()[2]->menu();
    QCOMPARE(entryTexts(sizes), (QStringList{"×2", "×1", "×½", "×¼"}));
    QCOMPARE(entryIds(sizes), (QList<int>{5, 4, 2, 3}));
    // Index 7 is "MenuConfig" in the main text list.
    QMenu* settings = main->actions()[7]->menu();
    QCOMPARE(entryTexts(settings),
             (QStringList{"MenuAlarm", "MenuQuietNight", "MenuSticky", "MenuHide", "MenuHout",
                          "MenuAutostart", "MenuAllWorkspaces", "MenuWeekMonday", "MenuHomeZone",
                          "MenuVolume"}));
    // Ten texts but eight ids: "MenuHomeZone" and "MenuVolume" hold submenus.
    QCOMPARE(entryIds(settings), (QList<int>{6, 33, 9, 10, 12, 30, 31, 32}));
    // Home time zones: none, then China first; one checked, none at a first start.
    QMenu* zones = settings->actions()[8]->menu();
    QCOMPARE(entryTexts(zones).mid(0, 3), (QStringList{"无", "中国", "台北"}));
    QCOMPARE(entryIds(zones).mid(0, 2), (QList<int>{40, 41}));
    // Every menu is parented to the clock and drawn with an 11 pixel font.
    for (QMenu* menu : {main, skins, sizes, settings}) {
        QCOMPARE(menu->parent(), clock);
        QCOMPARE(menu->font().pixelSize(), 11);
    }
    // Built once, kept for the widget's lifetime.
    MyClockProbe::buildMenu(*clock);
    QCOMPARE(MyClockProbe::menu(*clock), main);
}

void TestClockCommands::restoreEntryDecidedAtBuild_data() {
    QTest::addColumn<qint32>("savedTime");
    QTest::addColumn<bool>("maySetTime");
    QTest::addColumn<bool>("offered");
    // A savedTime of 0 is the value for no settings file; the entry is offered only when the save
    // time is later than now.
    QTest::newRow("no settings file saved nothing") << qint32(0) << true << false;
    QTest::newRow("clock went back before the last save") << qint32(kNow + 60) << true << true;
    QTest::newRow("greyed without the right to set the clock")
        << qint32(kNow + 60) << false << true;
    // Equal to now is not later, so the entry is not offered: the comparison is strict.
    QTest::newRow("saved at this very second") << qint32(kNow) << true << false;
    // The record's 32 bits hold save times up to 2106.
    QTest::newRow("saved after 2038") << qint32(quint32(2240000000u)) << true << true;
}

void TestClockCommands::restoreEntryDecidedAtBuild() {
    QFETCH(qint32, savedTime);
    QFETCH(bool, maySetTime);
    QFETCH(bool, offered);
    MyClock* clock = newClock();
    // Set after the clock is made but before buildMenu, because the enabled state is decided when
    // the menu is built.
    m_fixture->maySetTime = maySetTime;
    MyClockProbe::changeSettings(
        *clock, [savedTime](ConfigRecord& settings) { settings.savedTime = savedTime; });
    MyClockProbe::buildMenu(*clock);
    QCOMPARE(entry(MyClockProbe::menu(*clock), MenuIdRestore) != nullptr, offered);
    if (offered) {
        // The restore entry takes index 9 of the main text list, just before "MenuAbout".
        QCOMPARE(entryTexts(MyClockProbe::menu(*clock)).at(9), QStringLiteral("MenuRestore"));
        QCOMPARE(entry(MyClockProbe::menu(*clock), MenuIdRestore)->isEnabled(), maySetTime);
    }
    // What was decided stays, whatever the clock does later.
    m_fixture->now += 3600 * 24;
    MyClockProbe::buildMenu(*clock);
    QCOMPARE(entry(MyClockProbe::menu(*clock), MenuIdRestore) != nullptr, offered);
}

void TestClockCommands::restoreAsksFirst_data() {
    QTest::addColumn<int>("setResult");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("boxes"); // what each box shown says, in order
    // kNow + 60 formatted in UTC, one minute after kNow; the test forces UTC through TZ so the
    // text does not depend on the machine's zone.
    const QString when = QStringLiteral("2007-12-04 05:11:45");
    QTest::newRow("accepted") << 0 << true << QStringList{when};
    QTest::newRow("cancelled") << 0 << false << QStringList{when};
    // A setResult of -1 makes the system refuse, and a second box is expected whose text contains
    // the system's message for EPERM.
    QTest::newRow("refused by the system")
        << -1 << true << QStringList{when, QString::fromLocal8Bit(std::strerror(EPERM))};
}

// The menu's restore shows the time it would set and sets it only when the user agrees; a
// failure is shown, not only printed.
void TestClockCommands::restoreAsksFirst() {
    QFETCH(int, setResult);
    QFETCH(bool, accept);
    QFETCH(QStringList, boxes);
    // qgetenv gives a null array when TZ is unset, so the guard unsets it in that case instead of
    // setting it empty; tzset makes the C library pick up each change.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC");
    tzset();
    const auto restoreZone = qScopeGuard([&zone] {
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
    });
    MyClock* clock = newClock();
    m_fixture->setResult = setResult;
    MyClockProbe::changeSettings(
        *clock, [](ConfigRecord& settings) { settings.savedTime = qint32(kNow + 60); });
    QStringList shown;
    // Each box is answered as it opens: the first as the row says, a failure with its OK.
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, answer);
            return;
        }
        shown << box->text();
        const bool first = shown.size() == 1;
        for (QAbstractButton* button : box->buttons()) {
            // Only the first box of the cancelled row gets its reject button; every other box is
            // accepted.
            const bool wanted =
                box->buttonRole(button) ==
                (first && !accept ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
            if (wanted) {
                button->click();
                break;
            }
        }
        // After an accepted first box a refusal opens a second box, so answer must run once more
        // to close it.
        if (first && accept && setResult != 0)
            QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(10, answer);
    // Returns only after every box has been answered.
    clock->slotMenuSelect(MenuIdRestore);
    QCOMPARE(shown.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(shown[i].contains(boxes[i]), qPrintable(shown[i]));
    // timesSet records each attempt, including one the system refuses, so the refused row still
    // expects kNow + 60 there.
    QCOMPARE(m_fixture->timesSet, accept ? QList<time_t>{kNow + 60} : QList<time_t>{});
}

void TestClockCommands::openingRefreshesModeAndChecks() {
    MyClock* clock = newClock();
    QStringList checked;
    QString modeText;
    bool modeEnabled = false;
    const auto inspectAndClose = [&] {
        QMenu* menu = MyClockProbe::menu(*clock);
        // Ids 2 to 5 are the size entries and 6, 9, 10, 12 the alarm, lock, hide and hout toggles.
        for (int id : {int(MenuIdFlower), int(MenuIdSquare), 2, 3, 4, 5, 6, 9, 10, 12})
            if (entry(menu, id)->isChecked())
                checked << entry(menu, id)->text();
        modeText = entry(menu, MenuIdMode)->text();
        modeEnabled = entry(menu, MenuIdMode)->isEnabled();
        menu->close();
    };

    // A zero timer runs inside the menu's exec loop, so the checks see the state set as the menu
    // opened, and closing the menu lets slotShowMenu return.
    QTimer::singleShot(0, inspectAndClose);
    clock->slotShowMenu(QPoint(0, 0));
    QCOMPARE(checked,
             (QStringList{"花朵", "×½", "MenuAlarm", "MenuSticky", "MenuHide", "MenuHout"}));
    QCOMPARE(modeText, QStringLiteral("CalMode"));
    QVERIFY(modeEnabled);

    // Calendar mode, then the two toggles; the second opening expects the label "ClockMode" and no
    // check on "MenuAlarm" or "MenuHout".
    clock->slotChangeMode();
    clock->slotChangeClockMask();
    clock->slotChangeOalarm();
    checked.clear();
    QTimer::singleShot(0, inspectAndClose);
    clock->slotShowMenu(QPoint(0, 0));
    QCOMPARE(checked, (QStringList{"花朵", "×½", "MenuSticky", "MenuHide"}));
    QCOMPARE(modeText, QStringLiteral("ClockMode"));

    // A skin without calendar image greys the entry out and leaves its label.
    TestSkinOptions noCal;
    noCal.withCal = false;
    // The square skin is rewritten here without a calendar image, after the clock was made.
    writeTestSkin("skin/square", noCal);
    clock->slotMenuSelect(MenuIdSquare);
    checked.clear();
    QTimer::singleShot(0, inspectAndClose);
    clock->slotShowMenu(QPoint(0, 0));
    QVERIFY(!modeEnabled);
    QVERIFY(checked.contains("方形") && !checked.contains("花朵")); // one skin checked
    QCOMPARE(modeText, QStringLiteral("ClockMode"));
    // And a skin with one makes it selectable again.
    clock->slotMenuSelect(MenuIdFlower);
    QTimer::singleShot(0, inspectAndClose);
    clock->slotShowMenu(QPoint(0, 0));
    QVERIFY(modeEnabled);
    QCOMPARE(modeText, QStringLiteral("CalMode"));
}

void TestClockCommands::sizeAndSkinCommands() {
    MyClock* clock = newClock();
    clock->setSkin("skin/diner", 4);
    // Size 4 is a quarter of the full 100 pixel face; read with the other checks here, a positive
    // size divides that face (2 gives 50, 4 gives 25) and -2 doubles it to 200.
    QCOMPARE(clock->size(), QSize(25, 25));
    // A quarter-size page would be unreadable: the page keeps half size beside the face.
    clock->slotMenuSelect(MenuIdMode);
    // Calendar mode still gives the half-size page although the face is at quarter size.
    QCOMPARE(clock->size(), kPageSize);
    clock->slotMenuSelect(MenuIdMode);
    QCOMPARE(clock->size(), QSize(25, 25));
    // MenuIdDouble keeps the diner skin and stores size -2, giving 200 x 200.
    clock->slotMenuSelect(MenuIdDouble);
    QCOMPARE(MyClockProbe::settings(*clock).skin, QByteArray("skin/diner"));
    QCOMPARE(MyClockProbe::settings(*clock).size, -2);
    QCOMPARE(clock->size(), QSize(200, 200));
    // Nonzero ticks before a selection that changes nothing, to show the reset happens anyway.
    MyClockProbe::setTicks(*clock, 5);
    clock->slotMenuSelect(MenuIdDiner); // the current skin at the current size: nothing
    QCOMPARE(clock->size(), QSize(200, 200));
    QCOMPARE(MyClockProbe::ticks(*clock), 0);
    clock->slotMenuSelect(MenuIdFlower);
    QCOMPARE(MyClockProbe::settings(*clock).skin, QByteArray("skin/flower"));
    // Changing the skin keeps the size chosen before.
    QCOMPARE(MyClockProbe::settings(*clock).size, -2);
}

void TestClockCommands::skinWithoutFaceKeepsTheCurrent_data() {
    QTest::addColumn<int>("id");
    // Applied to the chosen skin's .png after it is written.
    QTest::addColumn<QString>("damage"); // "none", "garbage" or "removed": done to the face
    QTest::addColumn<QSize>("face");     // of the chosen skin, when it is written
    QTest::addColumn<QByteArray>("log");
    // An invalid face size means no skin is written, so the skin's files do not exist.
    QTest::newRow("skin folder not there")
        << int(MenuIdModern) << "none" << QSize() << QByteArray("skin/modern at size 2");
    QTest::newRow("face image damaged")
        << int(MenuIdColor) << "garbage" << QSize(100, 100) << QByteArray("skin/color at size 2");
    QTest::newRow("face shrinks to nothing at the current size")
        << int(MenuIdSquare) << "none" << QSize(1, 1) << QByteArray("skin/square at size 2");
    // The fixture's flower skin loses its face, and the natural size then asks for size 1 of it.
    QTest::newRow("current skin's face removed, then a size chosen")
        << int(MenuIdNatural) << "removed" << QSize() << QByteArray("skin/flower at size 1");
}

void TestClockCommands::skinWithoutFaceKeepsTheCurrent() {
    QFETCH(int, id);
    QFETCH(QString, damage);
    QFETCH(QSize, face);
    QFETCH(QByteArray, log);
    MyClock* clock = newClock();
    // The log's first word is the skin path, for example "skin/color" in the damaged-image row.
    const QString chosen = QString::fromUtf8(log.left(log.indexOf(' ')));
    if (face.isValid()) {
        TestSkinOptions options;
        options.face = face;
        writeTestSkin(chosen, options);
    }
    if (damage == "garbage") {
        QFile image(chosen + ".png");
        QVERIFY(image.open(QIODevice::WriteOnly | QIODevice::Truncate));
        image.write("not a picture");
    } else if (damage == "removed") {
        QVERIFY(QFile::remove(chosen + ".png"));
    }

    MyClockProbe::setTicks(*clock, 3);
    const QByteArray out = captureStdout([clock, id] { clock->slotMenuSelect(id); });
    // One exact line, ending in "\r\n", naming the refused skin and size and the kept skin.
    QCOMPARE(out, "[log]no usable skin " + log + ", keeping skin/flower\r\n");
    QCOMPARE(MyClockProbe::settings(*clock).skin, QByteArray("skin/flower"));
    // Size stays 2 even in the row that asked for size 1.
    QCOMPARE(MyClockProbe::settings(*clock).size, 2);
    QCOMPARE(clock->size(), QSize(50, 50));
    QCOMPARE(MyClockProbe::ticks(*clock), 0);
    // The clock goes on: both modes still enter, and a usable skin is still taken.
    clock->slotChangeMode();
    QCOMPARE(clock->size(), kPageSize);
    clock->slotChangeMode();
    QCOMPARE(clock->size(), kFaceSize);
    clock->slotMenuSelect(MenuIdDiner);
    QCOMPARE(MyClockProbe::settings(*clock).skin, QByteArray("skin/diner"));
}

// The user's skins and the system's follow the shipped ones, under their own names; one that
// cannot be used is greyed with the reason.
void TestClockCommands::skinsOfTheSkinsFolders() {
    MyClock* clock = newClock();
    const QString user = m_fixture->filePath("skins");
    // Each user skin lives in a folder, with its pictures under the base name skin; skin.ini gives
    // display names and an author.
    writeTestSkin(user + "/meadow/skin");
    QFile ini(user + "/meadow/skin.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The zh_CN name is used over the plain name in the menu, as the expected list shows.
    ini.write("[skin]\nname=Meadow\nname[zh_CN]=草地\nauthor=Ann\n");
    ini.close();
    TestSkinOptions noDot;
    noDot.withDot = false;
    // Without its dot image this skin stays listed but greyed.
    writeTestSkin(user + "/broken/skin", noDot);
    writeTestSkin(m_fixture->filePath("system-skins/harbour/skin"));

    MyClockProbe::refreshSkinMenu(*clock);
    QMenu* skins = MyClockProbe::menu(*clock)->actions()[0]->menu();
    // User and system skins are listed together after a separator, ordered by folder name: broken,
    // harbour, then meadow under its display name.
    QCOMPARE(entryTexts(skins).mid(6),
             (QStringList{"--", "broken", "harbour", "草地", "--", "MenuOpenSkins"}));
    // Listed skins get ids from 71 in list order; the folder entry keeps 70.
    QCOMPARE(entryIds(skins).mid(6), (QList<int>{71, 72, 73, 70}));
    QAction* broken = entry(skins, 71);
    QVERIFY(!broken->isEnabled());
    // The tooltip names the missing picture and the reason.
    QCOMPARE(broken->toolTip(), QStringLiteral("skin_dot.png：缺少这张图片"));
    QAction* meadow = entry(skins, 73);
    QVERIFY(meadow->isEnabled());
    // An enabled skin's tooltip is the ini's author, a newline, then the skin's folder.
    QCOMPARE(meadow->toolTip(), "Ann\n" + user + "/meadow");

    // Chosen, its pictures' base path is the setting, as for a shipped skin.
    clock->slotMenuSelect(73);
    // The setting is the full base path with "/skin", the same form as the shipped "skin/diner".
    QCOMPARE(MyClockProbe::settings(*clock).skin, (user + "/meadow/skin").toUtf8());
    QCOMPARE(MyClockProbe::settings(*clock).size, 2);
    QCOMPARE(clock->size(), kFaceSize);
    // The check marks are set when the menu is refreshed, so the new skin is checked and the
    // shipped one is not.
    MyClockProbe::refreshSkinMenu(*clock);
    QVERIFY(entry(skins, 73)->isChecked());
    QVERIFY(!entry(skins, MenuIdFlower)->isChecked());
    // Listed afresh at each opening: the same entries, not twice.
    QCOMPARE(entryIds(skins).mid(6), (QList<int>{71, 72, 73, 70}));
}

// A folder removed after the menu listed it: the clock keeps its skin and says so in one line.
void TestClockCommands::chosenSkinFolderVanished() {
    MyClock* clock = newClock();
    const QString folder = m_fixture->filePath("skins/meadow");
    writeTestSkin(folder + "/skin");
    // The listing gives the meadow folder id 71; the folder is removed only afterwards.
    MyClockProbe::refreshSkinMenu(*clock);
    QVERIFY(QDir(folder).removeRecursively());
    const QByteArray out = captureStdout([clock] { clock->slotMenuSelect(71); });
    QCOMPARE(out, "[log]no usable skin " + (folder + "/skin").toUtf8() +
                      " at size 2, keeping skin/flower\r\n");
    QCOMPARE(MyClockProbe::settings(*clock).skin, QByteArray("skin/flower"));
    QCOMPARE(clock->size(), kFaceSize);
}

void TestClockCommands::openSkinsFolder() {
    MyClock* clock = newClock();
    const QString folder = m_fixture->filePath("skins");
    // The folder does not exist beforehand; triggering the entry creates it and then opens it.
    QVERIFY(!QFileInfo::exists(folder));
    MyClockProbe::refreshSkinMenu(*clock);
    // Through the menu's own dispatch, as a click reaches it.
    entry(MyClockProbe::menu(*clock), MenuIdOpenSkins)->trigger();
    QVERIFY(QFileInfo(folder).isDir());
    // The fixture records the opened URL instead of starting a file manager.
    QCOMPARE(m_fixture->urlsOpened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    QCOMPARE(entry(MyClockProbe::menu(*clock), MenuIdOpenSkins)->toolTip(), folder);
}

void TestClockCommands::skinsListIsCapped() {
    MyClock* clock = newClock();
    for (int i = 0; i < kUserSkinLimit + 5; ++i)
        QVERIFY(QDir().mkpath(m_fixture->filePath(QString("skins/s%1").arg(i, 3, 10, QChar('0')))));
    const QByteArray first = captureStdout([clock] { MyClockProbe::refreshSkinMenu(*clock); });
    // With 55 folders and 50 shown, kUserSkinLimit is 50, as the log states; empty folders are
    // still counted.
    QCOMPARE(first, "[log]55 skins in the skins folders: the menu lists the first 50\r\n");
    QMenu* skins = MyClockProbe::menu(*clock)->actions()[0]->menu();
    const QList<int> ids = entryIds(skins);
    // Six shipped skins, the capped user skins and the open-folder entry.
    QCOMPARE(ids.size(), 6 + kUserSkinLimit + 1);
    QCOMPARE(ids.at(6), int(MenuIdUserSkinFirst));
    // The last listed skin gets MenuIdUserSkinLast, so ids for user skins never go past it.
    QCOMPARE(ids.at(6 + kUserSkinLimit - 1), int(MenuIdUserSkinLast));
    // Told once, not at every opening.
    QCOMPARE(captureStdout([clock] { MyClockProbe::refreshSkinMenu(*clock); }), QByteArray());
}

void TestClockCommands::everyCommandResetsTicks() {
    MyClock* clock = newClock();
    // 71: a skin of the skins folders, none listed yet; 121: past them.
    for (int id : {0, -1, 6, 9, 10, 12, 19, 71, 99, 121}) {
        // Ticks are set nonzero before each id so the reset is seen for every id on its own.
        MyClockProbe::setTicks(*clock, 7);
        clock->slotMenuSelect(id);
        QCOMPARE(MyClockProbe::ticks(*clock), 0);
    }
    // Id 9 flipped the position lock; nothing else reacted to the unknown ids.
    QVERIFY(!MyClockProbe::settings(*clock).sticky);
    QCOMPARE(clock->size(), QSize(50, 50));
}

void TestClockCommands::hideRequestsWhileHiddenOrShowing() {
    MyClock* clock = newClock();
    const QRect screen = clock->screen()->geometry();
    // The hidden, hiding and sliding flags are set at once, before any step moves the window.
    clock->slotHideRight();
    QVERIFY(MyClockProbe::hidden(*clock) && MyClockProbe::hiding(*clock) &&
            MyClockProbe::sliding(*clock));
    QCOMPARE(clock->pos(), QPoint(100, 100)); // nothing moves before the first step
    MyClockProbe::finishSlide(*clock);
    // Hidden at the right, the window's left edge sits at screen.right() - 7, leaving 8 pixel
    // columns on screen.
    QCOMPARE(clock->pos(), QPoint(screen.right() - 7, 100));
    QVERIFY(!MyClockProbe::sliding(*clock));

    clock->slotHideTop(); // hidden: ignored
    // hideEdge 0 is the right edge, 1 the top, as keysShownAndHidden also shows.
    QCOMPARE(MyClockProbe::settings(*clock).hideEdge, 0);
    QVERIFY(!MyClockProbe::sliding(*clock));

    clock->slotShow();
    // One step of the slide back, so the clock is now showing and not yet home.
    clock->slotPlayAnimation();
    clock->slotHideTop(); // showing: ignored
    QVERIFY(!MyClockProbe::hiding(*clock));
    // finishSlide runs the rest of the slide; it returns the number of steps it took.
    MyClockProbe::finishSlide(*clock);
    QCOMPARE(clock->pos(), QPoint(100, 100));
    QVERIFY(!MyClockProbe::hidden(*clock));
}

void TestClockCommands::showDuringHideReturnsHome() {
    MyClock* clock = newClock();
    clock->slotHideTop();
    // Two steps of the upward slide, so the clock is part way out.
    clock->slotPlayAnimation();
    clock->slotPlayAnimation();
    QVERIFY(clock->y() < 100);
    clock->slotShow();
    // Reversing starts a slide home; hidden stays true until it arrives.
    QVERIFY(MyClockProbe::hidden(*clock) && !MyClockProbe::hiding(*clock));
    MyClockProbe::finishSlide(*clock);
    QCOMPARE(clock->pos(), QPoint(100, 100));
    QVERIFY(!MyClockProbe::hidden(*clock));
}

void TestClockCommands::hideUsesTheLastEdge() {
    MyClock* clock = newClock();
    clock->slotHide();
    MyClockProbe::finishSlide(*clock);
    // With no edge chosen before, the hide goes right, so y does not change.
    QCOMPARE(clock->y(), 100); // the right edge by default
    clock->slotShow();
    MyClockProbe::finishSlide(*clock);

    clock->slotHideTop();
    MyClockProbe::finishSlide(*clock);
    // Hidden at the top, 18 pixels stay on screen: for a 50 pixel high face y is -32.
    QCOMPARE(clock->pos(), QPoint(100, 18 - clock->height()));
    clock->slotShow();
    MyClockProbe::finishSlide(*clock);
    // slotHide reuses the last edge stored in hideEdge, here the top.
    clock->slotHide();
    MyClockProbe::finishSlide(*clock);
    QCOMPARE(clock->pos(), QPoint(100, 18 - clock->height()));
}

void TestClockCommands::pageCornerTap_data() {
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("flips");
    QTest::addColumn<QPoint>("releasedAt"); // null: where it was pressed
    // The calendar page of the test skin is 50 x 40 at half size: the corner starts at 38, 31.
    QTest::newRow("corner, quick tap") << true << QPoint(38, 31) << 0 << true << QPoint();
    // A press held over three timer ticks still counts as a tap; at four ticks it no longer does.
    QTest::newRow("corner, after three ticks") << true << QPoint(45, 35) << 3 << true << QPoint();
    QTest::newRow("corner, after four ticks") << true << QPoint(45, 35) << 4 << false << QPoint();
    // One pixel left of or above the corner's start is outside it.
    QTest::newRow("left of the corner") << true << QPoint(37, 35) << 0 << false << QPoint();
    QTest::newRow("above the corner") << true << QPoint(45, 30) << 0 << false << QPoint();
    QTest::newRow("clock mode has no corner") << false << QPoint(45, 45) << 0 << false << QPoint();
    // The clock is locked, so a drag leaves it in place: only the pointer moved.
    QTest::newRow("a drag into the corner")
        << true << QPoint(10, 10) << 0 << false << QPoint(45, 35);
    QTest::newRow("a drag out of the window below-right")
        << true << QPoint(45, 35) << 0 << false << QPoint(80, 70);
}

void TestClockCommands::pageCornerTap() {
    QFETCH(bool, calendar);
    QFETCH(QPoint, at);
    QFETCH(int, ticks);
    QFETCH(bool, flips);
    MyClock* clock = newClock();
    if (calendar)
        clock->slotChangeMode();
    QTest::mousePress(clock, Qt::LeftButton, {}, at);
    // Each slotTimeout call adds one tick to the press's age.
    for (int i = 0; i < ticks; ++i)
        clock->slotTimeout();
    QFETCH(QPoint, releasedAt);
    QTest::mouseRelease(clock, Qt::LeftButton, {}, releasedAt.isNull() ? at : releasedAt);
    // monthPage starts unset here, so its value after the release is the flip itself.
    QCOMPARE(bool(MyClockProbe::settings(*clock).monthPage), flips);
}

void TestClockCommands::rightPress_data() {
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("shows");
    QTest::addColumn<bool>("flips");
    // The calendar page of the test skin is 50 x 40 at half size: the corner starts at 38, 31.
    QTest::newRow("shown clock: the menu")
        << false << false << QPoint(10, 10) << true << false << false;
    QTest::newRow("shown page away from the corner: the menu")
        << true << false << QPoint(10, 10) << true << false << false;
    QTest::newRow("page corner: flips like a left tap")
        << true << false << QPoint(45, 35) << false << false << true;
    QTest::newRow("hidden clock: comes back")
        << false << true << QPoint(3, 10) << false << true << false;
    QTest::newRow("hidden page, corner: comes back, no flip")
        << true << true << QPoint(45, 35) << false << true << false;
}

// A right press goes through the window as on a desktop, where the toolkit asks for the menu
// right after the press and before the release.
void TestClockCommands::rightPress() {
    QFETCH(bool, calendar);
    QFETCH(bool, hidden);
    QFETCH(QPoint, at);
    QFETCH(bool, menu);
    QFETCH(bool, shows);
    QFETCH(bool, flips);
    MyClock* clock = newClock();
    MyClockProbe::changeSettings(*clock, [](ConfigRecord& settings) { settings.autoHide = 0; });
    clock->show();
    QVERIFY(QTest::qWaitForWindowExposed(clock));
    if (calendar)
        clock->slotChangeMode();
    if (hidden) {
        clock->slotHideRight();
        MyClockProbe::finishSlide(*clock);
    }
    const bool monthPage = MyClockProbe::settings(*clock).monthPage;

    bool menuOpened = false;
    // The timer has the clock as context; if the menu opens it runs inside the menu's loop and
    // closes it, otherwise it runs in processEvents after the release.
    QTimer::singleShot(0, clock, [&] {
        if (MyClockProbe::menu(*clock) && MyClockProbe::menu(*clock)->isVisible()) {
            menuOpened = true;
            MyClockProbe::menu(*clock)->close();
        }
    });
    // Through the window handle, so the press goes the platform way and the menu request comes
    // between press and release.
    QTest::mousePress(clock->windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(clock->windowHandle(), Qt::RightButton, {}, at);
    QCoreApplication::processEvents();

    QCOMPARE(menuOpened, menu);
    // A showing slide is a slide that is not a hide.
    QCOMPARE(MyClockProbe::sliding(*clock) && !MyClockProbe::hiding(*clock), shows);
    QCOMPARE(MyClockProbe::settings(*clock).monthPage != monthPage, flips);
}

void TestClockCommands::dragging_data() {
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<bool>("moves");
    QTest::newRow("unlocked clock") << false << false << QPoint(10, 10) << true;
    QTest::newRow("locked") << true << false << QPoint(10, 10) << false;
    // In clock mode the lower-right area is only part of the handle.
    QTest::newRow("clock corner is a handle") << false << false << QPoint(45, 45) << true;
    QTest::newRow("calendar corner is a button") << false << true << QPoint(45, 35) << false;
    QTest::newRow("calendar elsewhere is a handle") << false << true << QPoint(10, 10) << true;
}

void TestClockCommands::dragging() {
    QFETCH(bool, sticky);
    QFETCH(bool, calendar);
    QFETCH(QPoint, from);
    QFETCH(bool, moves);
    MyClock* clock = newClock();
    setSticky(*clock, sticky);
    if (calendar)
        clock->slotChangeMode();
    QTest::mousePress(clock, Qt::LeftButton, {}, from);
    // The window follows the move's global point minus the press's local point: (100, 100) + from
    // + (25, -15) - from gives (125, 85); the move's local point does not enter into it.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(5, 5)),
                     QPointF(QPoint(100, 100) + from + QPoint(25, -15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(clock, &move);
    const QPoint expected = moves ? QPoint(125, 85) : QPoint(100, 100);
    QCOMPARE(clock->pos(), expected);
    // A drag that moved the clock also stores the drop point as home.
    QCOMPARE(home(*clock), moves ? expected : QPoint(0, 0));
    // A drag that the lock stops says why, with the menu's own words; others say nothing.
    const bool hinted = QToolTip::isVisible() && QToolTip::text().contains("MenuSticky");
    // The lock's hint shows for a locked press anywhere but the calendar corner, which acts as a
    // button.
    QCOMPARE(hinted, sticky && !(calendar && from == QPoint(45, 35)));
    QToolTip::hideText();
}

void TestClockCommands::dragStopsSlide() {
    MyClock* clock = newClock();
    setSticky(*clock, false);
    clock->slotHideRight();
    // One step into the hide, so the drag starts mid-slide.
    clock->slotPlayAnimation();
    QTest::mousePress(clock, Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), QPointF(300, 200), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(clock, &move);
    QVERIFY(!MyClockProbe::sliding(*clock));
    // Global (300, 200) minus the press's local (10, 10) gives (290, 190).
    QCOMPARE(clock->pos(), QPoint(290, 190));
    // The drag ends the slide but leaves the clock marked hidden.
    QVERIFY(MyClockProbe::hidden(*clock));
    // The release brings it home, which is where it was dragged: it arrives at once.
    QTest::mouseRelease(clock, Qt::LeftButton, {}, QPoint(10, 10));
    // Home is now where the clock was dropped, so the slide back takes one step.
    QCOMPARE(MyClockProbe::finishSlide(*clock), 1);
    QCOMPARE(clock->pos(), QPoint(290, 190));
    QVERIFY(!MyClockProbe::hidden(*clock));
}

void TestClockCommands::keysShownAndHidden() {
    MyClock* clock = newClock();
    // Down flips the lock, from on to off here, while the clock is shown.
    QTest::keyClick(clock, Qt::Key_Down);
    QVERIFY(!MyClockProbe::settings(*clock).sticky);
    QTest::keyClick(clock, Qt::Key_Return);
    QCOMPARE(clock->size(), kPageSize);
    // Up hides at the top and stores edge 1.
    QTest::keyClick(clock, Qt::Key_Up);
    QVERIFY(MyClockProbe::hidden(*clock));
    QCOMPARE(MyClockProbe::settings(*clock).hideEdge, 1);
    MyClockProbe::finishSlide(*clock);
    const QPoint hiddenAt = clock->pos();

    // While hidden, Right and Up start no slide and the clock stays put.
    QTest::keyClick(clock, Qt::Key_Right); // hidden: nothing
    QTest::keyClick(clock, Qt::Key_Up);
    QVERIFY(!MyClockProbe::sliding(*clock));
    QCOMPARE(clock->pos(), hiddenAt);
    QTest::keyClick(clock, Qt::Key_Enter); // still switches the mode, and stays hidden
    QCOMPARE(clock->size(), kFaceSize);
    QVERIFY(MyClockProbe::hidden(*clock));
    QTest::keyClick(clock, Qt::Key_Down); // shows instead of locking
    QVERIFY(!MyClockProbe::settings(*clock).sticky);
    MyClockProbe::finishSlide(*clock);
    QCOMPARE(clock->pos(), QPoint(100, 100));

    // Right hides at the right and stores edge 0.
    QTest::keyClick(clock, Qt::Key_Right);
    QCOMPARE(MyClockProbe::settings(*clock).hideEdge, 0);
    MyClockProbe::finishSlide(*clock);
    QTest::keyClick(clock, Qt::Key_Left); // hidden: shows
    QVERIFY(MyClockProbe::sliding(*clock) && !MyClockProbe::hiding(*clock));
}

void TestClockCommands::unhandledKeyIsLogged() {
    MyClock* clock = newClock();
    const QByteArray out = captureStdout([clock] { QTest::keyClick(clock, Qt::Key_Space); });
    // The log gives the key's Qt code; Qt::Key_Space is 32.
    QCOMPARE(out, QByteArray("[log]unhandled key 32\r\n"));
}

void TestClockCommands::menuDoesNothingDuringSlide() {
    MyClock* clock = newClock();
    clock->slotHideRight();
    clock->slotShowMenu(QPoint(0, 0)); // would block if it opened
    // The menu is never built when a slide is under way, so the pointer stays null.
    QVERIFY(!MyClockProbe::menu(*clock));
}

namespace {
void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file closes when it goes out of scope, so the text is on disk before the clock reads it.
    file.write(text);
}
} // namespace

// The menu's dialog edits the file the clock reads, and the clock shows what it saved.
void TestClockCommands::remindersFromTheMenu() {
    MyClock* clock = newClock(); // the file is read when it is first needed
    writeText(m_fixture->filePath("reminders.txt"),
              "# ours\nyearly 12-04 Party\nyearly 12-05 Tomorrow\n");
    // The first summary reads the file written just above.
    QVERIFY(clock->dateSummaryAt(QPoint(-1, -1)).contains(QStringLiteral("Party")));
    bool seen = false;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<RemindersDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, answer);
            return;
        }
        // The comment line is not a reminder, so the file's two yearly lines give two.
        seen = dialog->book().reminders().size() == 2;
        dialog->deleteReminder(); // the first, selected as the dialog opens
        dialog->accept();
    };
    QTimer::singleShot(10, answer);
    // Blocks in the dialog until answer accepts it.
    clock->slotMenuSelect(MenuIdReminders);
    QVERIFY(seen);
    QFile file(m_fixture->filePath("reminders.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The comment line is kept and only the deleted reminder's line is gone.
    QCOMPARE(file.readAll(), QByteArray("# ours\nyearly 12-05 Tomorrow\n"));
    // After the dialog saves, the clock's summaries come from the new file.
    QVERIFY(!clock->dateSummaryAt(QPoint(-1, -1)).contains(QStringLiteral("Party")));
}

void TestClockCommands::exportToCalendar() {
    MyClock* clock = newClock();
    writeText(m_fixture->filePath("reminders.txt"), "lunar 08-03 since=1946 奶奶生日\n");
    int count = 0;
    QString error;
    const QString path = m_fixture->filePath("family.ics");
    // count returns the number of events written, which matches the VEVENT blocks counted below.
    QVERIFY(clock->exportReminders(path, &count, &error));
    QCOMPARE(count, 30);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray calendar = file.readAll();
    QVERIFY(calendar.startsWith("BEGIN:VCALENDAR\r\n"));
    QCOMPARE(int(calendar.count("BEGIN:VEVENT")), 30);
    // 2008-09-02 is 八月初三 of the year after the fixture's today, 2007-12-04: the 62nd.
    QVERIFY(calendar.contains("DTSTART;VALUE=DATE:20080902"));
    // The summary adds the anniversary count, counted from the since year, to the reminder's text.
    QVERIFY(calendar.contains(QString::fromUtf8("奶奶生日（62周年）").toUtf8()));

    // A path in a folder that does not exist makes the export return false and fill error.
    QVERIFY(
        !clock->exportReminders(m_fixture->filePath("no/such/folder/family.ics"), &count, &error));
    QVERIFY(!error.isEmpty());
}

// QTEST_MAIN creates the application object, here a QApplication since widgets are used, and runs
// every test slot; the moc include is needed because the Q_OBJECT class is in this .cpp.
QTEST_MAIN(TestClockCommands)
#include "tst_clockcommands.moc"
