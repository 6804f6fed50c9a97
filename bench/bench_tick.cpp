#include "app/myclock.h"
#include "tests/common/offscreenscreens.h"
#include "tests/common/testskin.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class MyClockProbe {
public:
    static void tick(MyClock& c, const struct tm& now) {
        c.rebuildHandMatrices(now);
        struct tm copy = now;
        c.drawFrame(&copy);
    }
    static void setPlainMask(MyClock& c, bool on) { c.m_plainMask = on; }
    // The reminders as if read from the file; no file where the bench runs keeps them.
    static void holdReminders(MyClock& c, const QByteArray& text) {
        c.m_reminderBook = ReminderBook::parse(text, QStringLiteral("bench"));
        c.m_reminderFileStamp = QDateTime();
    }
    static void setMonthPage(MyClock& c) {
        c.m_calMode = true;
        c.m_monthPage = true;
    }
};

// One clock-mode tick: the three hand transforms and the frame with the window shape, on a
// widget that is never shown, so the window system is left out. Rows with a ratio draw for a
// screen of that device pixel ratio, at the screen's resolution.
class BenchTick : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tick_data();
    void tick();
    void calendarTickSameDate();
    void wholeTick();
    void wholeTickWith100Reminders();

private:
    QTemporaryDir m_dir;
    QString m_skin;
};

void BenchTick::initTestCase() {
    // The working folder stays where it is: the instruction counter writes its files there.
    QVERIFY(m_dir.isValid());
    // The shipped skin when the build has made it, else a stand-in of the same size.
    const QString shipped = ZORVI_RUNDIR "/skin/flower.png";
    if (!QFile::exists(shipped)) {
        TestSkinOptions options;
        options.face = options.dot = QSize(260, 260);
        options.cal = QSize(260, 320);
        writeTestSkin(m_dir.filePath("skin/flower"), options);
        m_skin = m_dir.filePath("skin/flower");
    } else {
        m_skin = ZORVI_RUNDIR "/skin/flower";
    }
}

void BenchTick::tick_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("plainMask");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 2.0})
        for (int size : {1, 2})
            for (bool plain : {false, true})
                QTest::addRow("size %d, %s%s", size, plain ? "face mask" : "hand mask",
                              ratio == 1.0 ? "" : ", ratio 2")
                    << size << plain << ratio;
}

void BenchTick::tick() {
    QFETCH(int, size);
    QFETCH(bool, plainMask);
    QFETCH(qreal, ratio);
    ClockSeams seams = ClockSeams::system();
    seams.festivalCache = m_dir.filePath("festival-cache");
    MyClock clock(seams);
    QScreen* screen = screenWithRatio(ratio);
    QVERIFY(screen);
    clock.setScreen(screen);
    clock.setSkin(m_skin, size);
    MyClockProbe::setPlainMask(clock, plainMask);
    struct tm now {};
    now.tm_hour = 10;
    now.tm_min = 8;
    // The first frame pays for one-time work (pixmap formats, caches); measure the ones after.
    MyClockProbe::tick(clock, now);
    QBENCHMARK {
        now.tm_sec = (now.tm_sec + 1) % 60;
        MyClockProbe::tick(clock, now);
    }
}

// A calendar-mode tick that finds the page of the same date: no more than the transforms.
void BenchTick::calendarTickSameDate() {
    ClockSeams seams = ClockSeams::system();
    seams.festivalCache = m_dir.filePath("festival-cache");
    MyClock clock(seams);
    MyClockProbe::setMonthPage(clock);
    clock.setSkin(m_skin, 2);
    struct tm now {};
    now.tm_year = 126;
    now.tm_mday = 12;
    MyClockProbe::tick(clock, now);
    QBENCHMARK {
        now.tm_sec = (now.tm_sec + 1) % 60;
        MyClockProbe::tick(clock, now);
    }
}

// The tick slot itself, as the timer calls it: the local time (zone settings included), the
// hands, the frame and the chime's decision; the window is never shown, so nothing is painted.
void BenchTick::wholeTick() {
    time_t now = 1796810400; // 2026-12-09 10:00:00 UTC, far from an hour's last seconds
    ClockSeams seams = ClockSeams::system();
    seams.festivalCache = m_dir.filePath("festival-cache");
    seams.now = [&now] { return now; };
    MyClock clock(seams);
    clock.setSkin(m_skin, 2);
    clock.slotTimeout();
    QBENCHMARK {
        now = 1796810400 + (now + 1) % 60;
        clock.slotTimeout();
    }
}

// The same with a hundred reminders, none of them due within a month: the tick looks at them
// once a minute, and the notices go out once a day.
void BenchTick::wholeTickWith100Reminders() {
    time_t now = 1796810400;
    ClockSeams seams = ClockSeams::system();
    seams.festivalCache = m_dir.filePath("festival-cache");
    seams.now = [&now] { return now; };
    MyClock clock(seams);
    clock.setSkin(m_skin, 2);
    QByteArray text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("%1 %2-%3 since=19%4 ahead=7 Reminder number %5\n")
                    .arg(i % 2 ? "lunar" : "yearly")
                    .arg(5 + i % 2)
                    .arg(1 + i % 28)
                    .arg(40 + i % 50)
                    .arg(i)
                    .toUtf8();
    MyClockProbe::holdReminders(clock, text);
    clock.slotTimeout();
    QBENCHMARK {
        now = 1796810400 + (now + 1) % 60;
        clock.slotTimeout();
    }
}

int main(int argc, char* argv[]) {
    QTemporaryDir screens;
    if (!useOffscreenScreens(screens.path(), {1.0, 2.0}))
        return 1;
    QApplication app(argc, argv);
    BenchTick bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_tick.moc"
