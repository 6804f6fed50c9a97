#include "app/myclock.h"
#include "calendar/lunar.h"
#include "calendar/solarterms.h"
#include "i18n/translations.h"
#include "render/daypage.h"
#include "render/daytexts.h"
#include "render/monthpage.h"
#include "tests/common/clockprobe.h"
#include "tests/common/testclock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QWheelEvent>

namespace {
bool browsing(const MyClock& clock) {
    return MyClockProbe::browsedDay(clock).has_value();
}

// The browsed day; none while the page shows today.
QDate shownDay(const MyClock& clock) {
    return MyClockProbe::browsedDay(clock).value_or(QDate());
}

QImage shownPage(const MyClock& clock) {
    return MyClockProbe::frame(clock)->toImage();
}

// Caption colours apart, so that a browsed page can be told from today's.
const char translationTable[] = "CalYM = %1-%2\n"
                                "MonthYM = %1/%2\n"
                                "CalYMColor = #000000\n"
                                "MonthYMColor = #000000\n"
                                "CalColorBrowse = #ff0000\n"
                                "MonthColorToday = #00ff00\n"
                                "MonthColorNor = #0000ff\n"
                                "MonthColorHol = #0000ff\n";

// One notch of the wheel, or a part of one, over the middle of the window.
void turnWheel(QWidget* widget, int angle) {
    const QPointF at(widget->width() / 2, widget->height() / 2);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

time_t noonUtc(QDate date) {
    return time_t(QDateTime(date, QTime(12, 0), Qt::UTC).toSecsSinceEpoch());
}

// Counts the window's paint events.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The date as the page draws it: year, month, day and weekday.
struct tm brokenDown(QDate date) {
    struct tm time = {};
    time.tm_year = date.year() - 1900;
    time.tm_mon = date.month() - 1;
    time.tm_mday = date.day();
    time.tm_wday = date.dayOfWeek() % 7;
    return time;
}
} // namespace

// The wheel and PageUp/PageDown turn the calendar page to other days and months; the page
// then shows that date's lunar date, festival and solar term, says that it is not today, and
// goes back to today by itself.
class TestCalendarBrowse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void wheel_data();
    void wheel();
    void pageKeys();
    void shownDateTexts_data();
    void shownDateTexts();
    void festivalFollowsThePage();
    void monthPageMarksToday();
    void backToTodayWhenIdle();
    void backToTodayOnTap();
    void backToTodayOnNewDate();
    void clockModeIgnoresTheWheel();
    void oneRepaintPerNotch();

private:
    MyClock* newClock(bool monthPage);
    void writeArchive();
    QString cachedFestival() const;
    QScopedPointer<TestClock> m_fixture;
    QTemporaryDir m_tableDir;
};

void TestCalendarBrowse::initTestCase() {
    QVERIFY(m_tableDir.isValid());
    QFile table(m_tableDir.filePath("clock.i18n"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(translationTable);
    table.close();
    loadTranslations(QFile::encodeName(table.fileName()));
}

void TestCalendarBrowse::cleanupTestCase() {
    freeTranslations();
}

void TestCalendarBrowse::init() {
    qputenv("TZ", "UTC");
    tzset();
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
    m_fixture->now = noonUtc(QDate(2026, 9, 24));
    m_fixture->sinceBoot = std::chrono::hours(3);
}

void TestCalendarBrowse::cleanup() {
    m_fixture.reset();
}

MyClock* TestCalendarBrowse::newClock(bool monthPage) {
    m_fixture->forget();
    ClockOptions options;
    options.face = monthPage ? ClockFace::MonthPage : ClockFace::DayPage;
    return &m_fixture->make(options);
}

// Members for the browsed days and for today, so a page of the wrong day shows another text.
void TestCalendarBrowse::writeArchive() {
    const QStringList names = {"days/L8D14.txt", "days/L8D15.txt", "days/M4D5.txt",
                               "days/M4D4.txt"};
    const QStringList texts = {"八月十四\n", "中秋节\n", "清明节\n", "四月四日\n"};
    QVERIFY(QDir().mkpath(m_fixture->filePath("src/days")));
    QStringEncoder gb2312("GB2312");
    for (int i = 0; i < names.size(); ++i) {
        QFile member(m_fixture->filePath("src/" + names[i]));
        QVERIFY(member.open(QIODevice::WriteOnly));
        member.write(gb2312.encode(texts[i]));
    }
    QCOMPARE(QProcess::execute("tar", QStringList{"-czf", m_fixture->filePath("data.tgz"), "-C",
                                                  m_fixture->filePath("src")} +
                                          names),
             0);
}

QString TestCalendarBrowse::cachedFestival() const {
    QFile cache(m_fixture->filePath("festival-cache"));
    if (!cache.open(QIODevice::ReadOnly))
        return QStringLiteral("(no cache)");
    QStringDecoder decoder("GB2312");
    return decoder.decode(cache.readLine());
}

// The wheel turns the day page a day and the month page a month per notch of 120; a fine
// wheel's parts add up to a notch, and turning back onto today ends browsing.
void TestCalendarBrowse::wheel_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<bool>("monthPage");
    QTest::newRow("day page: down: the next day")
        << QDate(2026, 9, 24) << QList<int>{-120} << QDate(2026, 9, 25) << false;
    QTest::newRow("day page: up: the day before")
        << QDate(2026, 9, 24) << QList<int>{120} << QDate(2026, 9, 23) << false;
    QTest::newRow("day page: across a month end")
        << QDate(2026, 4, 30) << QList<int>{-120} << QDate(2026, 5, 1) << false;
    QTest::newRow("day page: back across a year start")
        << QDate(2027, 1, 1) << QList<int>{120} << QDate(2026, 12, 31) << false;
    QTest::newRow("day page: across a year end, two notches")
        << QDate(2026, 12, 31) << QList<int>{-120, -120} << QDate(2027, 1, 2) << false;
    QTest::newRow("day page: a fine wheel's notch in four parts")
        << QDate(2026, 9, 24) << QList<int>{-30, -30, -30, -30} << QDate(2026, 9, 25) << false;
    QTest::newRow("day page: three parts are no notch yet")
        << QDate(2026, 9, 24) << QList<int>{-30, -30, -30} << QDate(2026, 9, 24) << false;
    QTest::newRow("day page: down and up again: today")
        << QDate(2026, 9, 24) << QList<int>{-120, 120} << QDate(2026, 9, 24) << false;
    QTest::newRow("month page: down: the next month")
        << QDate(2026, 9, 24) << QList<int>{-120} << QDate(2026, 10, 24) << true;
    QTest::newRow("month page: 31 January to 28 February")
        << QDate(2027, 1, 31) << QList<int>{-120} << QDate(2027, 2, 28) << true;
    QTest::newRow("month page: 31 January to 29 February in a leap year")
        << QDate(2028, 1, 31) << QList<int>{-120} << QDate(2028, 2, 29) << true;
    QTest::newRow("month page: 31 January, through February, to 31 March")
        << QDate(2027, 1, 31) << QList<int>{-120, -120} << QDate(2027, 3, 31) << true;
    QTest::newRow("month page: up across a year start")
        << QDate(2026, 1, 15) << QList<int>{120} << QDate(2025, 12, 15) << true;
    QTest::newRow("month page: across a year end")
        << QDate(2026, 12, 15) << QList<int>{-120} << QDate(2027, 1, 15) << true;
    QTest::newRow("month page: 31 March back to 28 February and forth again: today")
        << QDate(2027, 3, 31) << QList<int>{120, -120} << QDate(2027, 3, 31) << true;
}

void TestCalendarBrowse::wheel() {
    QFETCH(QDate, today);
    QFETCH(QList<int>, angles);
    QFETCH(QDate, shown);
    QFETCH(bool, monthPage);
    m_fixture->now = noonUtc(today);
    MyClock* clock = newClock(monthPage);
    for (int angle : angles)
        turnWheel(clock, angle);
    QCOMPARE(browsing(*clock), shown != today);
    if (shown != today)
        QCOMPARE(shownDay(*clock), shown);
}

// PageDown turns like the wheel turned down, PageUp like it turned up, on both pages.
void TestCalendarBrowse::pageKeys() {
    MyClock* clock = newClock(false);
    QTest::keyClick(clock, Qt::Key_PageDown);
    QTest::keyClick(clock, Qt::Key_PageDown);
    QCOMPARE(shownDay(*clock), QDate(2026, 9, 26));
    QTest::keyClick(clock, Qt::Key_PageUp);
    QCOMPARE(shownDay(*clock), QDate(2026, 9, 25));

    clock = newClock(true);
    const QImage todaysPage = shownPage(*clock);
    QTest::keyClick(clock, Qt::Key_PageUp);
    QCOMPARE(shownDay(*clock), QDate(2026, 8, 24));
    QTest::keyClick(clock, Qt::Key_PageDown);
    QVERIFY(!browsing(*clock)); // back in today's month on today

    // Home, or Escape, is today's page again at once.
    for (const Qt::Key home : {Qt::Key_Home, Qt::Key_Escape}) {
        QTest::keyClick(clock, Qt::Key_PageDown);
        QTest::keyClick(clock, Qt::Key_PageDown);
        QVERIFY(browsing(*clock));
        QTest::keyClick(clock, home);
        QVERIFY(!browsing(*clock));
        QCOMPARE(shownPage(*clock), todaysPage);
    }
}

// The day page of the browsed date: its lunar date, its festival from the archive and its
// solar term, with the caption in the browsing colour.
void TestCalendarBrowse::shownDateTexts_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("monthDay");
    QTest::addColumn<QString>("festival");
    QTest::addColumn<QString>("term");
    QTest::newRow("to mid-autumn") << QDate(2026, 9, 24) << -120 << QDate(2026, 9, 25) << "八月十五"
                                   << "中秋节\n"
                                   << "";
    QTest::newRow("back to the day before mid-autumn")
        << QDate(2026, 9, 25) << 120 << QDate(2026, 9, 24) << "八月十四"
        << "八月十四\n"
        << "";
    QTest::newRow("to the clear-and-bright term")
        << QDate(2026, 4, 4) << -120 << QDate(2026, 4, 5) << "二月十八"
        << "清明节\n"
        << "清明";
}

void TestCalendarBrowse::shownDateTexts() {
    QFETCH(QDate, today);
    QFETCH(int, angle);
    QFETCH(QDate, shown);
    QFETCH(QString, monthDay);
    QFETCH(QString, festival);
    QFETCH(QString, term);
    writeArchive();
    if (QTest::currentTestFailed())
        return;

    m_fixture->now = noonUtc(today);
    MyClock* clock = newClock(false);
    turnWheel(clock, angle);

    QTRY_COMPARE(cachedFestival(), festival);

    const LunarTexts lunar = lunarTextsOfDate(shown.year(), shown.month(), shown.day());
    QCOMPARE(lunar.monthDay, monthDay);
    QCOMPARE(solarTermName(solarTermOn(shown.year(), shown.month(), shown.day())), term);
    const auto expectedPage = [&](bool browsing) {
        QPixmap page(shownPage(*clock).size());
        page.fill(Qt::transparent);
        DayPageTexts expected;
        expected.lunarCaption = lunar.caption;
        expected.lunarMonthDay = monthDay;
        expected.festivals = QStringList{festival};
        expected.solarTerm = term;
        expected.browsing = browsing;
        // The official mark of the shipped table (a mainland clock, no file of the user's).
        addDayOffMark(&expected,
                      HolidayTable::shipped().mark(shown.year(), shown.month(), shown.day()),
                      Language::Simplified);
        const struct tm date = brokenDown(shown);
        QPainter painter(&page);
        ::drawDayPage(painter, MyClockProbe::calendarPicture(*clock), date, expected);
        painter.end();
        return page.toImage();
    };
    QTRY_COMPARE(shownPage(*clock), expectedPage(true));
    QVERIFY(shownPage(*clock) != expectedPage(false)); // the caption says "not today"
}

// The festival cache follows the page: filled for the browsed day, then for today again.
void TestCalendarBrowse::festivalFollowsThePage() {
    writeArchive();
    if (QTest::currentTestFailed())
        return;
    MyClock* clock = newClock(false);
    QTRY_COMPARE(cachedFestival(), QStringLiteral("八月十四\n"));
    turnWheel(clock, -120);
    QTRY_COMPARE(cachedFestival(), QStringLiteral("中秋节\n"));
    QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!browsing(*clock));
    QTRY_COMPARE(cachedFestival(), QStringLiteral("八月十四\n"));
}

// The month page of a browsed date marks today only in today's own month.
void TestCalendarBrowse::monthPageMarksToday() {
    MyClock* clock = newClock(false);
    turnWheel(clock, -120); // the day page shows 25 September
    QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(clock->width() - 1, clock->height() - 1));
    QVERIFY(MyClockProbe::settings(*clock).monthPage);
    QVERIFY(browsing(*clock)); // the corner flips the page and keeps the date

    const auto expectedPage = [&](QDate shown, const MonthPageBrowse& browse) {
        QPixmap page(shownPage(*clock).size());
        page.fill(Qt::transparent);
        const struct tm date = brokenDown(shown);
        QPainter painter(&page);
        ::drawMonthPage(painter, MyClockProbe::calendarPicture(*clock), date, browse);
        painter.end();
        return page.toImage();
    };
    QCOMPARE(shownPage(*clock), expectedPage(QDate(2026, 9, 25), {true, 24}));
    QVERIFY(shownPage(*clock) != expectedPage(QDate(2026, 9, 25), {true, 25}));
    QVERIFY(shownPage(*clock) != expectedPage(QDate(2026, 9, 24), {}));

    turnWheel(clock, -120);
    QCOMPARE(shownDay(*clock), QDate(2026, 10, 25));
    QCOMPARE(shownPage(*clock), expectedPage(QDate(2026, 10, 25), {true, 0}));
}

// Thirty seconds without input bring today back; every input starts the thirty seconds anew.
void TestCalendarBrowse::backToTodayWhenIdle() {
    using std::chrono::seconds;
    MyClock* clock = newClock(false);
    turnWheel(clock, -120);
    m_fixture->sinceBoot += seconds(29);
    m_fixture->now += 29;
    clock->slotTimeout();
    QVERIFY(browsing(*clock));

    QTest::keyClick(clock, Qt::Key_Down); // any key counts as input, here the position lock
    m_fixture->sinceBoot += seconds(29);
    m_fixture->now += 29;
    clock->slotTimeout();
    QVERIFY(browsing(*clock));
    m_fixture->sinceBoot += seconds(1);
    m_fixture->now += 1;
    markFrame(*clock);
    clock->slotTimeout();
    QVERIFY(!browsing(*clock));
    QVERIFY(!frameMarked(*clock)); // today's page drawn again

    // A press and a wheel report too.
    turnWheel(clock, 120);
    m_fixture->sinceBoot += seconds(20);
    QTest::mousePress(clock, Qt::LeftButton, {}, QPoint(5, 5));
    m_fixture->sinceBoot += seconds(20);
    clock->slotTimeout();
    QVERIFY(browsing(*clock));
    turnWheel(clock, -30); // part of a notch: no step, but input
    m_fixture->sinceBoot += seconds(29);
    clock->slotTimeout();
    QVERIFY(browsing(*clock));
    m_fixture->sinceBoot += seconds(1);
    clock->slotTimeout();
    QVERIFY(!browsing(*clock));
}

// A tap outside the page corner brings today back; the corner still flips the page.
void TestCalendarBrowse::backToTodayOnTap() {
    MyClock* clock = newClock(false);
    turnWheel(clock, 120);
    QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(clock->width() - 1, clock->height() - 1));
    QVERIFY(MyClockProbe::settings(*clock).monthPage);
    QVERIFY(browsing(*clock));
    markFrame(*clock);
    QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!browsing(*clock));
    QVERIFY(MyClockProbe::settings(*clock).monthPage);
    QVERIFY(!frameMarked(*clock));
}

// When the real date moves on, the page shows the new today.
void TestCalendarBrowse::backToTodayOnNewDate() {
    MyClock* clock = newClock(false);
    turnWheel(clock, -120);      // tomorrow, 25 September
    m_fixture->now += 12 * 3600; // midnight: the 25th is today now
    m_fixture->sinceBoot += std::chrono::seconds(5);
    markFrame(*clock);
    clock->slotTimeout();
    QVERIFY(!browsing(*clock));
    // The same date, drawn again as today's page.
    QVERIFY(!frameMarked(*clock));
    turnWheel(clock, -120);
    QCOMPARE(shownDay(*clock), QDate(2026, 9, 26));
}

void TestCalendarBrowse::clockModeIgnoresTheWheel() {
    MyClock* clock = newClock(false);
    turnWheel(clock, -120);
    QVERIFY(browsing(*clock));
    clock->slotChangeMode();
    QCOMPARE(clock->size(), QSize(100, 100)); // the face
    QVERIFY(!browsing(*clock));               // the clock face ends the browsing
    turnWheel(clock, -120);
    QTest::keyClick(clock, Qt::Key_PageDown);
    QVERIFY(!browsing(*clock));
    clock->slotChangeMode();
    QCOMPARE(clock->size(), QSize(100, 80)); // the page
    QVERIFY(!browsing(*clock));
}

// A fine-grained wheel's parts of a notch repaint nothing until the notch is complete.
void TestCalendarBrowse::oneRepaintPerNotch() {
    MyClock* clock = newClock(false);
    clock->show();
    QVERIFY(QTest::qWaitForWindowExposed(clock));
    QCoreApplication::processEvents();
    PaintCounter counter;
    clock->installEventFilter(&counter);
    for (int part = 0; part < 3; ++part)
        turnWheel(clock, -30);
    QCOMPARE(counter.paints, 0);
    turnWheel(clock, -30);
    QCOMPARE(counter.paints, 1);
    turnWheel(clock, -120);
    QCOMPARE(counter.paints, 2);
    QCOMPARE(shownDay(*clock), QDate(2026, 9, 26));
    clock->removeEventFilter(&counter);
}

QTEST_MAIN(TestCalendarBrowse)
#include "tst_calendarbrowse.moc"
