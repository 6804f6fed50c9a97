#include "app/myclock.h"
#include "calendar/holidays.h"
#include "calendar/solarterms.h"
#include "render/daypage.h"
#include "render/daytexts.h"
#include "render/pagelayout.h"
#include "tests/common/clockprobe.h"
#include "tests/common/logcapture.h"
#include "tests/common/testclock.h"
#include "ui/menuids.h"

#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimeZone>
#include <cstdio>
#include <unistd.h>

namespace {
QImage shownPage(const MyClock& clock) {
    return MyClockProbe::frame(clock)->toImage();
}
} // namespace

// The calendar page is composed only when the date moves on or a redraw is asked for, and a
// new day throws away the festival text of the day before.
class TestCalendarFrame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageDrawnOncePerDate();
    void translationsRedrawThePage();
    void dayPageInEveryZone_data();
    void dayPageInEveryZone();
    void noRuntimeFolder();
    void dateOnHover();
    void yearPastTheHolidaysToldOnce();

private:
    MyClock* newClock(bool monthPage);
    bool cachePresent() const { return QFile::exists(m_fixture->festivalCache()); }
    void fillCache() { QFile(m_fixture->festivalCache()).open(QIODevice::WriteOnly); }
    QScopedPointer<TestClock> m_fixture;
};

void TestCalendarFrame::init() {
    qputenv("TZ", "UTC");
    tzset();
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
    m_fixture->now = 1196810000; // 2007-12-04 23:13:20 UTC
}

void TestCalendarFrame::cleanup() {
    m_fixture.reset();
}

MyClock* TestCalendarFrame::newClock(bool monthPage) {
    ClockOptions options;
    options.face = monthPage ? ClockFace::MonthPage : ClockFace::DayPage;
    return &m_fixture->make(options);
}

void TestCalendarFrame::pageDrawnOncePerDate() {
    MyClock* clock = newClock(true);
    fillCache(); // as if the day page had looked up today's text
    markFrame(*clock);
    m_fixture->now += 60;
    clock->slotTimeout();
    QVERIFY(frameMarked(*clock)); // same date: the buffer is left alone
    QVERIFY(cachePresent());

    clock->slotChangeMode();
    clock->slotChangeMode(); // a mode switch redraws but keeps the day's text
    QVERIFY(!frameMarked(*clock));
    QVERIFY(cachePresent());

    markFrame(*clock);
    m_fixture->now += 3600; // past midnight
    clock->slotTimeout();
    QVERIFY(!frameMarked(*clock));
    QVERIFY(!cachePresent());
}

void TestCalendarFrame::translationsRedrawThePage() {
    MyClock* clock = newClock(true);
    markFrame(*clock);
    clock->redrawPageWithTranslations();
    QVERIFY(!frameMarked(*clock));

    clock->slotChangeMode(); // clock mode: nothing to redraw
    const int ticks = MyClockProbe::ticks(*clock);
    clock->redrawPageWithTranslations();
    QCOMPARE(MyClockProbe::ticks(*clock), ticks);
}

// The day page shows the lunar date and the festival of the civil date it shows, in the
// clock's own time zone: at 20:00 in New York on 2026-09-25 (already the 26th in China) the
// page says 八月十五 and asks the archive for days/L8D15.txt.
void TestCalendarFrame::dayPageInEveryZone_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("monthDay");
    QTest::addColumn<QString>("festival");
    QTest::newRow("New York, mid-autumn evening")
        << QByteArray("America/New_York") << QDate(2026, 9, 25) << QTime(20, 0) << "丙午马"
        << "八月十五"
        << "中秋节\n";
    QTest::newRow("Los Angeles, spring festival evening")
        << QByteArray("America/Los_Angeles") << QDate(2030, 2, 3) << QTime(18, 0) << "庚戌狗"
        << "正月初一"
        << "春节\n";
    QTest::newRow("Tokyo, spring festival midnight")
        << QByteArray("Asia/Tokyo") << QDate(2026, 2, 17) << QTime(0, 0) << "丙午马"
        << "正月初一"
        << "春节\n";
    QTest::newRow("Sydney, spring festival midnight")
        << QByteArray("Australia/Sydney") << QDate(2026, 2, 17) << QTime(0, 0) << "丙午马"
        << "正月初一"
        << "春节\n";
    QTest::newRow("Pago Pago, last second of a 29-day eve")
        << QByteArray("Pacific/Pago_Pago") << QDate(2027, 2, 5) << QTime(23, 59, 59) << "丙午马"
        << "腊月廿九"
        << "除夕\n";
    QTest::newRow("Kiritimati, first second of the new year")
        << QByteArray("Pacific/Kiritimati") << QDate(2027, 2, 6) << QTime(0, 0) << "丁未羊"
        << "正月初一"
        << "春节\n";
    QTest::newRow("Shanghai, mid-autumn noon")
        << QByteArray("Asia/Shanghai") << QDate(2026, 9, 25) << QTime(12, 0) << "丙午马"
        << "八月十五"
        << "中秋节\n";
}

void TestCalendarFrame::dayPageInEveryZone() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, year);
    QFETCH(QString, monthDay);
    QFETCH(QString, festival);
    // The days around each festival have members of their own, so a page a day off shows
    // another text; 除夕 is only under the thirtieth, as in the shipped archive.
    const QStringList names = {"days/L8D14.txt", "days/L8D15.txt", "days/L8D16.txt",
                               "days/L1D1.txt",  "days/L1D2.txt",  "days/L12D28.txt",
                               "days/L12D30.txt"};
    const QStringList texts = {"八月十四\n", "中秋节\n",   "八月十六\n", "春节\n",
                               "正月初二\n", "腊月廿八\n", "除夕\n"};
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

    qputenv("TZ", zone);
    tzset();
    const time_t instant = time_t(QDateTime(date, time, QTimeZone(zone)).toSecsSinceEpoch());
    m_fixture->now = instant - 3 * 86400;
    MyClock* clock = newClock(false);
    markFrame(*clock);
    m_fixture->now = instant;
    clock->slotTimeout();

    // tar runs beside the clock; the page is drawn again when the text has come.
    QTRY_VERIFY(QFile::exists(m_fixture->filePath("festival-cache")));
    QFile cache(m_fixture->filePath("festival-cache"));
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QStringDecoder decoder("GB2312");
    QCOMPARE(QString(decoder.decode(cache.readLine())), festival);

    // The page as drawn from the expected texts of that local date.
    struct tm local = {};
    QVERIFY(localtime_r(&instant, &local));
    QCOMPARE(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), date);
    const auto expectedPage = [&](const QString& lunarMonthDay) {
        QPixmap page(shownPage(*clock).size());
        // The page is drawn on a cleared frame, its soft edges keeping their alpha.
        page.fill(Qt::transparent);
        DayPageTexts expected;
        expected.lunarCaption =
            year.left(1) + "\r\n" + year.mid(1, 1) + "\r\n *\r\n" + year.mid(2, 1) + "\r\n";
        expected.lunarMonthDay = lunarMonthDay;
        expected.festivals = QStringList{festival};
        expected.solarTerm = solarTermName(solarTermOn(date.year(), date.month(), date.day()));
        // The official mark of the shipped table (a mainland clock, no file of the user's).
        addDayOffMark(&expected,
                      HolidayTable::shipped().mark(date.year(), date.month(), date.day()),
                      Language::Simplified);
        QPainter painter(&page);
        ::drawDayPage(painter, MyClockProbe::calendarPicture(*clock), local, expected);
        painter.end();
        return page.toImage();
    };
    QTRY_COMPARE(shownPage(*clock), expectedPage(monthDay));
    // The comparison sees the month and day.
    QVERIFY(shownPage(*clock) != expectedPage(QStringLiteral("九月初一")));
}

// Without a runtime folder from the session (su, ssh, cron) the clock keeps its festival cache
// in the private folder the toolkit makes in the temporary folder, and the day page shows the
// festival as anywhere else; nothing is written beside the clock and nothing is logged.
void TestCalendarFrame::noRuntimeFolder() {
    QVERIFY(QDir().mkpath(m_fixture->filePath("src/days")));
    QFile member(m_fixture->filePath("src/days/M12D4.txt"));
    QVERIFY(member.open(QIODevice::WriteOnly));
    member.write(QStringEncoder("GB2312").encode(QStringLiteral("国家宪法日\n")));
    member.close();
    QCOMPARE(QProcess::execute("tar", {"-czf", m_fixture->filePath("data.tgz"), "-C",
                                       m_fixture->filePath("src"), "days/M12D4.txt"}),
             0);
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    ClockSeams seams = m_fixture->seams();
    seams.festivalCache = ClockSeams::system().festivalCache;
    if (!runtime.isNull())
        qputenv("XDG_RUNTIME_DIR", runtime);
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    QVERIFY2(seams.festivalCache.startsWith(temporary.path() + "/runtime-") &&
                 seams.festivalCache.endsWith("/zorviclock/calendar"),
             qPrintable(seams.festivalCache));
    const QStringList before = QDir(m_fixture->path()).entryList(QDir::Files);

    QTemporaryFile output;
    QVERIFY(output.open());
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(output.handle(), STDOUT_FILENO);
    ClockOptions options;
    options.face = ClockFace::DayPage;
    MyClock& clock = m_fixture->make(seams, options);
    const bool cached = QTest::qWaitFor([&] { return QFile::exists(seams.festivalCache); });
    QFile cache(seams.festivalCache);
    cache.open(QIODevice::ReadOnly);
    const QString text = QStringDecoder("GB2312").decode(cache.readLine());
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);

    QVERIFY(cached);
    QCOMPARE(text, QStringLiteral("国家宪法日\n"));
    QCOMPARE(MyClockProbe::pageDate(clock), 1071104);
    output.seek(0);
    QVERIFY(!output.readAll().contains("[log]no festival text"));
    QCOMPARE(QDir(m_fixture->path()).entryList(QDir::Files), before);
}

// Resting on the clock tells the whole date, built when asked; the month grid tells the day
// under the pointer; a home time zone adds the time there; a screen reader hears the same.
void TestCalendarFrame::dateOnHover() {
    qputenv("LC_TIME", "C"); // weeks from Sunday, as the C library's C locale has them
    MyClock* clock = newClock(true);
    qunsetenv("LC_TIME");
    const QString today = QString::fromUtf8("2007年12月4日 星期二\n农历丁亥猪年 十月廿五");
    QCOMPARE(clock->dateSummaryAt(QPoint(-1, -1)), today);

    // The grid's cell of Christmas Day, weeks from Sunday as the test's locale has it.
    const QSize size = MyClockProbe::calendarPicture(*clock).size();
    const MonthPageLayout layout = monthPageLayout(size.width(), size.height());
    const QPoint christmas = layout.cellRect(monthCells(31, 4, 2, 0)[24]).center();
    QCOMPARE(clock->dateSummaryAt(christmas),
             QString::fromUtf8("2007年12月25日 星期二\n农历丁亥猪年 冬月十六\n圣诞节"));

    clock->slotMenuSelect(MenuIdHomeZoneFirst + 1); // China
    QCOMPARE(clock->dateSummaryAt(QPoint(-1, -1)),
             today + QString::fromUtf8("\n中国时间 12月5日 星期三 07:13"));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(clock);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("23:13"));
    QCOMPARE(accessible->text(QAccessible::Description), clock->dateSummaryAt(QPoint(-1, -1)));
}

// A page of a year the shipped table does not reach says so once; its other days and pages
// say nothing more.
void TestCalendarFrame::yearPastTheHolidaysToldOnce() {
    const int last = HolidayTable::shipped().lastYear();
    m_fixture->now = QDateTime(QDate(last + 1, 3, 1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    QStringList lines;
    {
        LogCapture capture;
        MyClock* clock = newClock(true);
        m_fixture->now += 86400;
        clock->slotTimeout();
        clock->slotChangeCal(); // the day page of the same day
        lines = capture.lines();
    }
    const QString told = QStringLiteral("no official holidays known for %1").arg(last + 1);
    QCOMPARE(lines.filter(told).size(), 1);
    QVERIFY2(lines.filter(told).first().contains(QStringLiteral("holidays.txt")),
             qPrintable(lines.join('|')));
}

QTEST_MAIN(TestCalendarFrame)
#include "tst_calendarframe.moc"
