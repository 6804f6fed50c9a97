/*
 * Exercises MyClock both in process and as the built program. Each test gets a fresh TestClock
 * from init(), whose make() builds clocks from ClockOptions. writeTestSkin puts skins into the
 * fixture's folder. MyClockProbe reads state the widget does not expose: its tick timer, back
 * buffer, tick count, page date and layout. The checks cover the declared slots, the window flags,
 * how mode and skin changes size the window and compose frames, the mask, and how an unusable skin
 * ends the program.
 */
#include "app/configrecord.h"
#include "app/myclock.h"
#include "tests/common/clockprobe.h"
#include "tests/common/clockprocess.h"
#include "tests/common/testclock.h"

#include <QBitmap>
#include <QMetaMethod>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestMyClock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void metaObject();
    void windowFlagsAndName();
    void modeEntry_data();
    void modeEntry();
    void sameSkinAndSizeChangesNothing();
    void skinWithoutHandsOrDotStillDraws();
    void plainMaskKeepsTheFaceShape();
    void missingFaceEndsTheProgram_data();
    void missingFaceEndsTheProgram();

private:
    // A fresh working folder for every test, so that skins do not leak between rows.
    QScopedPointer<TestClock> m_fixture;
};

// QtTest calls init before each test function and before each data row, so every row starts from a
// new fixture.
void TestMyClock::init() {
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
}

// methodOffset skips the methods inherited from XWidget, so the loop sees only what MyClock
// declares. Each must be a public slot in exactly the listed order, so any new slot, signal or
// reordering breaks the comparison.
void TestMyClock::metaObject() {
    const QMetaObject& meta = MyClock::staticMetaObject;
    QCOMPARE(meta.className(), "MyClock");
    QCOMPARE(meta.superClass()->className(), "XWidget");
    const QList<QByteArray> expected = {"slotTimeout()",
                                        "slotMenuSelect(int)",
                                        "slotQuit()",
                                        "slotShowAbout()",
                                        "slotMode(bool)",
                                        "slotChangeMode()",
                                        "slotShowMenu(QPoint)",
                                        "slotChangeStick()",
                                        "slotChangeOalarm()",
                                        "slotChangeHide()",
                                        "slotHide()",
                                        "slotShow()",
                                        "slotChangeCal()",
                                        "slotHideTop()",
                                        "slotHideRight()",
                                        "slotPlayAnimation()",
                                        "slotSaveConfig()",
                                        "slotRestoreTime()",
                                        "slotChangeClockMask()",
                                        "slotAlarmTrigged(QDateTime,QByteArray,QByteArray,int)"};
    QList<QByteArray> slotNames;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        QCOMPARE(method.methodType(), QMetaMethod::Slot);
        QCOMPARE(method.access(), QMetaMethod::Public);
        slotNames << method.methodSignature();
    }
    QCOMPARE(slotNames, expected);
    // Equal counts mean MyClock declares no property of its own.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
}

void TestMyClock::windowFlagsAndName() {
    MyClock& clock = m_fixture->make(ClockOptions::bare());
    QCOMPARE(clock.objectName(), QStringLiteral("zorviclock"));
    QVERIFY(clock.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(clock.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(clock.isWindow());
    // Constructed: no skin, no tick, no back buffer.
    QVERIFY(!MyClockProbe::tickTimer(clock));
    QVERIFY(!MyClockProbe::frame(clock));
}

// withCal decides whether the test skin carries a calendar image, askCalendar starts on the day
// page, and calendarShown is the expected outcome; the last row asks for the page without an image
// and gets the face's 50 by 50 window.
void TestMyClock::modeEntry_data() {
    QTest::addColumn<bool>("withCal");
    QTest::addColumn<bool>("askCalendar");
    QTest::addColumn<bool>("calendarShown");
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("clock mode takes the face's size") << true << false << false << QSize(50, 50);
    QTest::newRow("calendar mode takes the page's size") << true << true << true << QSize(50, 40);
    QTest::newRow("no calendar image ends in clock mode")
        << false << true << false << QSize(50, 50);
}

void TestMyClock::modeEntry() {
    QFETCH(bool, withCal);
    QFETCH(bool, askCalendar);
    QFETCH(bool, calendarShown);
    QFETCH(QSize, windowSize);
    TestSkinOptions options;
    options.withCal = withCal;
    writeTestSkin("skin/test", options);

    ClockOptions clockOptions;
    clockOptions.skin = QStringLiteral("skin/test");
    // With the test skin, size 2 gives a 50 by 50 face and size 1 gives 100 by 100, as
    // sameSkinAndSizeChangesNothing also asserts.
    clockOptions.size = 2;
    clockOptions.face = askCalendar ? ClockFace::DayPage : ClockFace::Clock;
    MyClock& clock = m_fixture->make(clockOptions);
    QCOMPARE(clock.size(), windowSize); // the face and the page differ in height
    QCOMPARE(MyClockProbe::frame(clock)->size(), windowSize);
    QVERIFY(MyClockProbe::tickTimer(clock)->isActive());
    QCOMPARE(MyClockProbe::ticks(clock), 1); // the first frame is composed at once
    // The page date reads zero whenever no page is shown.
    QCOMPARE(MyClockProbe::pageDate(clock), calendarShown ? 1071104 : 0);

    // Switching twice comes back and forces the page to be composed again.
    clock.slotChangeMode();
    // The two switches add two to the tick count, 1 to 3, in every row, even when the skin has no
    // calendar image.
    clock.slotChangeMode();
    QCOMPARE(clock.size(), windowSize);
    QCOMPARE(MyClockProbe::ticks(clock), 3);
}

void TestMyClock::sameSkinAndSizeChangesNothing() {
    writeTestSkin("skin/test");
    MyClock& clock = m_fixture->make(ClockOptions::bare());
    // The timer and buffer pointers are kept to prove that an identical second call reuses both
    // objects and composes nothing.
    clock.setSkin("skin/test", 2);
    const QTimer* timer = MyClockProbe::tickTimer(clock);
    const QPixmap* buffer = MyClockProbe::frame(clock);
    clock.setSkin("skin/test", 2);
    QCOMPARE(MyClockProbe::tickTimer(clock), timer);
    QCOMPARE(MyClockProbe::frame(clock), buffer);
    QCOMPARE(MyClockProbe::ticks(clock), 1);

    // Changing only the size rebuilds: the window becomes 100 by 100 and one more frame is
    // composed.
    clock.setSkin("skin/test", 1);
    QCOMPARE(clock.size(), QSize(100, 100));
    QCOMPARE(MyClockProbe::ticks(clock), 2);
}

void TestMyClock::skinWithoutHandsOrDotStillDraws() {
    TestSkinOptions options;
    options.withHands = false;
    options.withDot = false;
    writeTestSkin("skin/bare", options);
    MyClock& clock = m_fixture->make(ClockOptions::bare());
    clock.setSkin("skin/bare", 1);
    // For a skin with neither hands nor dot, the probe's first two layout values are zero.
    QCOMPARE(MyClockProbe::layout(clock).mid(0, 2), (QList<int>{0, 0}));
    clock.slotTimeout();
    // The window is the face alone: the disc without its corners.
    const QRegion shape = clock.mask();
    QVERIFY(shape.contains(QPoint(50, 50)));
    // The point (1,1) lies in a corner of the 100 by 100 window, outside the disc around (50,50).
    QVERIFY(!shape.contains(QPoint(1, 1)));
}

void TestMyClock::plainMaskKeepsTheFaceShape() {
    // Hands as large as a face that is smaller than the dot: the hands reach past the face.
    TestSkinOptions options;
    options.face = QSize(60, 60);
    options.dot = QSize(100, 100);
    writeTestSkin("skin/long", options);
    MyClock& clock = m_fixture->make(ClockOptions::bare());
    clock.setSkin("skin/long", 1);
    const QRegion withHands = clock.mask();
    // Switching to the face-only mask lets the two regions be compared, isolating what the hands
    // add.
    clock.slotChangeClockMask();
    const QRegion faceOnly = clock.mask();
    QVERIFY(faceOnly != withHands);
    QVERIFY(withHands.contains(faceOnly.boundingRect().center()));
    QVERIFY((withHands - faceOnly).rectCount() > 0);
}

void TestMyClock::missingFaceEndsTheProgram_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("skinLink"); // skin/flower as a link to this, when not empty
    QTest::newRow("no settings file and no skin") << QByteArray() << QString();
    // The saved skin and the default one both link into data that moved away.
    ConfigRecord record;
    record.skin = "skin/own";
    record.size = 1;
    // The record names skin/own, and the test links both skin/own and skin/flower to the same
    // missing path.
    QTest::newRow("dangling skin link") << encodeConfigRecord(record) << "/nonexistent/skin";
}

void TestMyClock::missingFaceEndsTheProgram() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, skinLink);
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // An empty row writes no file at all, so the program finds no settings file rather than an
    // empty one.
    if (!settings.isEmpty()) {
        QFile file(empty.filePath("none.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    if (!skinLink.isEmpty()) {
        QVERIFY(QDir(empty.path()).mkdir("skin"));
        QVERIFY(QFile::link(skinLink, empty.filePath("skin/own")));
        QVERIFY(QFile::link(skinLink, empty.filePath("skin/flower")));
    }
    QProcess clock;
    clock.setWorkingDirectory(empty.path());
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // The offscreen platform lets the program start without a display, and LANG pins the English
    // error text matched below.
    QProcessEnvironment env = privateRuntimeEnvironment(runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LANG", "en_US.UTF-8");
    clock.setProcessEnvironment(env);
    clock.start(ZORVI_RUNDIR "/zorviclock", {"none.conf"});
    QVERIFY(clock.waitForFinished(20000));
    QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
    // A normal exit with code 1 tells an orderly stop apart from a crash.
    QCOMPARE(clock.exitCode(), 1);
    const QByteArray out = clock.readAllStandardOutput();
    QVERIFY2(!out.contains("[assert failed"), out.constData());
    // Both rows end on skin/flower, so its log line, with its CRLF ending, appears in each.
    QVERIFY2(out.contains("[log]no usable skin skin/flower\r\n"), out.constData());
    const QByteArray errors = clock.readAllStandardError();
    // QFile::encodeName gives the absolute path as the bytes the program writes.
    QVERIFY2(errors.contains("The skin " + QFile::encodeName(empty.filePath("skin/flower")) +
                             " could not be loaded"),
             errors.constData());
}

QTEST_MAIN(TestMyClock)
#include "tst_myclock.moc"
