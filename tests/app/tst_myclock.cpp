#include "app/myclock.h"
#include "tests/common/clockprocess.h"
#include "tests/common/testskin.h"

#include <QBitmap>
#include <QMetaMethod>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class MyClockProbe {
public:
    static bool calMode(const MyClock& c) { return c.m_calMode; }
    static int calDate(const MyClock& c) { return c.m_calDate; }
    static const QTimer* timer(const MyClock& c) { return c.m_timer; }
    static const QPixmap* buffer(const MyClock& c) { return c.m_buffer; }
    static int ticks(const MyClock& c) { return c.m_ticks; }
    static QPoint hand(const MyClock& c) { return QPoint(c.m_handX, c.m_handY); }
    static void setCalMode(MyClock& c, bool on) { c.m_calMode = on; }
};

namespace {
ClockSeams fakeSeams(const QTemporaryDir& dir) {
    ClockSeams seams = ClockSeams::system();
    seams.now = [] { return time_t(1196745045); }; // 2007-12-04 05:10:45 UTC
    seams.setSystemTime = [](time_t) { return 0; };
    seams.festivalCache = dir.filePath("festival-cache");
    return seams;
}
} // namespace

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
    void missingFaceEndsTheProgram();

private:
    // A fresh working folder for every test, so that skins do not leak between rows.
    QScopedPointer<QTemporaryDir> m_folder;
};

void TestMyClock::init() {
    m_folder.reset(new QTemporaryDir);
    QVERIFY(m_folder->isValid());
    QDir::setCurrent(m_folder->path());
}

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
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
}

void TestMyClock::windowFlagsAndName() {
    MyClock clock(fakeSeams(*m_folder));
    QCOMPARE(clock.objectName(), QStringLiteral("zorviclock"));
    QVERIFY(clock.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(clock.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(clock.isWindow());
    // Constructed: no skin, no tick, no back buffer.
    QVERIFY(!MyClockProbe::timer(clock));
    QVERIFY(!MyClockProbe::buffer(clock));
}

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

    MyClock clock(fakeSeams(*m_folder));
    MyClockProbe::setCalMode(clock, askCalendar);
    clock.setSkin("skin/test", 2);
    QCOMPARE(MyClockProbe::calMode(clock), calendarShown);
    QCOMPARE(clock.size(), windowSize);
    QCOMPARE(MyClockProbe::buffer(clock)->size(), windowSize);
    QVERIFY(MyClockProbe::timer(clock)->isActive());
    QCOMPARE(MyClockProbe::ticks(clock), 1); // the first frame is composed at once
    QCOMPARE(MyClockProbe::calDate(clock), calendarShown ? 1071104 : 0);

    // Switching twice comes back and forces the page to be composed again.
    clock.slotChangeMode();
    clock.slotChangeMode();
    QCOMPARE(MyClockProbe::calMode(clock), calendarShown);
    QCOMPARE(MyClockProbe::ticks(clock), 3);
}

void TestMyClock::sameSkinAndSizeChangesNothing() {
    writeTestSkin("skin/test");
    MyClock clock(fakeSeams(*m_folder));
    clock.setSkin("skin/test", 2);
    const QTimer* timer = MyClockProbe::timer(clock);
    const QPixmap* buffer = MyClockProbe::buffer(clock);
    clock.setSkin("skin/test", 2);
    QCOMPARE(MyClockProbe::timer(clock), timer);
    QCOMPARE(MyClockProbe::buffer(clock), buffer);
    QCOMPARE(MyClockProbe::ticks(clock), 1);

    clock.setSkin("skin/test", 1);
    QCOMPARE(clock.size(), QSize(100, 100));
    QCOMPARE(MyClockProbe::ticks(clock), 2);
}

void TestMyClock::skinWithoutHandsOrDotStillDraws() {
    TestSkinOptions options;
    options.withHands = false;
    options.withDot = false;
    writeTestSkin("skin/bare", options);
    MyClock clock(fakeSeams(*m_folder));
    clock.setSkin("skin/bare", 1);
    QCOMPARE(MyClockProbe::hand(clock), QPoint(0, 0));
    clock.slotTimeout();
    // The window is the face alone: the disc without its corners.
    const QRegion shape = clock.mask();
    QVERIFY(shape.contains(QPoint(50, 50)));
    QVERIFY(!shape.contains(QPoint(1, 1)));
}

void TestMyClock::plainMaskKeepsTheFaceShape() {
    // Hands as large as a face that is smaller than the dot: the hands reach past the face.
    TestSkinOptions options;
    options.face = QSize(60, 60);
    options.dot = QSize(100, 100);
    writeTestSkin("skin/long", options);
    MyClock clock(fakeSeams(*m_folder));
    clock.setSkin("skin/long", 1);
    const QRegion withHands = clock.mask();
    clock.slotChangeClockMask();
    const QRegion faceOnly = clock.mask();
    QVERIFY(faceOnly != withHands);
    QVERIFY(withHands.contains(faceOnly.boundingRect().center()));
    QVERIFY((withHands - faceOnly).rectCount() > 0);
}

void TestMyClock::missingFaceEndsTheProgram() {
    // No settings file and no skin in the working folder: the default skin has no face.
    QProcess clock;
    clock.setWorkingDirectory(m_folder->path());
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment env = privateRuntimeEnvironment(runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    clock.setProcessEnvironment(env);
    clock.start(ZORVI_RUNDIR "/zorviclock", {"none.conf"});
    QVERIFY(clock.waitForFinished(20000));
    QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
    QCOMPARE(clock.exitCode(), 255);
    const QByteArray out = clock.readAllStandardOutput();
    QVERIFY2(out.contains("[assert failed:myclock.cpp@"), out.constData());
    QVERIFY2(out.contains("]m_clock && m_clock->width()\r\n"), out.constData());
}

QTEST_MAIN(TestMyClock)
#include "tst_myclock.moc"
