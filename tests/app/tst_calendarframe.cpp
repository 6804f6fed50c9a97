#include "app/myclock.h"
#include "tests/common/testskin.h"

#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

class MyClockProbe {
public:
    static void setCalendar(MyClock& c, bool month) {
        c.m_calMode = true;
        c.m_monthPage = month;
    }
    static void mark(MyClock& c) { c.m_buffer->fill(Qt::magenta); }
    static bool marked(const MyClock& c) {
        return c.m_buffer->toImage().pixelColor(c.width() / 2, c.height() / 2) ==
               QColor(Qt::magenta);
    }
    static int ticks(const MyClock& c) { return c.m_ticks; }
};

// The calendar page is composed only when the date moves on or a redraw is asked for, and a
// new day throws away the festival text of the day before.
class TestCalendarFrame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageDrawnOncePerDate();
    void translationsRedrawThePage();

private:
    MyClock* newClock(bool monthPage);
    bool cachePresent() const { return QFile::exists(m_folder->filePath("festival-cache")); }
    void fillCache() { QFile(m_folder->filePath("festival-cache")).open(QIODevice::WriteOnly); }
    QScopedPointer<QTemporaryDir> m_folder;
    QScopedPointer<MyClock> m_clock;
    time_t m_now = 0;
};

void TestCalendarFrame::init() {
    qputenv("TZ", "UTC");
    tzset();
    m_now = 1196810000; // 2007-12-04 23:13:20 UTC
    m_folder.reset(new QTemporaryDir);
    QVERIFY(m_folder->isValid());
    QDir::setCurrent(m_folder->path());
    writeTestSkin("skin/flower");
}

void TestCalendarFrame::cleanup() {
    m_clock.reset();
}

MyClock* TestCalendarFrame::newClock(bool monthPage) {
    ClockSeams seams = ClockSeams::system();
    seams.now = [this] { return m_now; };
    seams.setSystemTime = [](time_t) { return 0; };
    seams.festivalCache = m_folder->filePath("festival-cache");
    m_clock.reset(new MyClock(seams));
    MyClockProbe::setCalendar(*m_clock, monthPage);
    m_clock->setSkin("skin/flower", 1);
    return m_clock.get();
}

void TestCalendarFrame::pageDrawnOncePerDate() {
    MyClock* clock = newClock(true);
    fillCache(); // as if the day page had looked up today's text
    MyClockProbe::mark(*clock);
    m_now += 60;
    clock->slotTimeout();
    QVERIFY(MyClockProbe::marked(*clock)); // same date: the buffer is left alone
    QVERIFY(cachePresent());

    clock->slotChangeMode();
    clock->slotChangeMode(); // a mode switch redraws but keeps the day's text
    QVERIFY(!MyClockProbe::marked(*clock));
    QVERIFY(cachePresent());

    MyClockProbe::mark(*clock);
    m_now += 3600; // past midnight
    clock->slotTimeout();
    QVERIFY(!MyClockProbe::marked(*clock));
    QVERIFY(!cachePresent());
}

void TestCalendarFrame::translationsRedrawThePage() {
    MyClock* clock = newClock(true);
    MyClockProbe::mark(*clock);
    clock->redrawPageWithTranslations();
    QVERIFY(!MyClockProbe::marked(*clock));

    clock->slotChangeMode(); // clock mode: nothing to redraw
    const int ticks = MyClockProbe::ticks(*clock);
    clock->redrawPageWithTranslations();
    QCOMPARE(MyClockProbe::ticks(*clock), ticks);
}

QTEST_MAIN(TestCalendarFrame)
#include "tst_calendarframe.moc"
