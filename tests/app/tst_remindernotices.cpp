#include "app/myclock.h"
#include "platform/desktopnotice.h"
#include "tests/common/logcapture.h"
#include "tests/common/testclock.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {
// The desktop's notification service as the test plays it, on a connection of its own to the
// private session bus: it answers, refuses, or never answers.
class FakeNotifications : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    enum class Mode { Answer, Refuse, Hang };
    Mode mode = Mode::Answer;
    QStringList summaries;
    QStringList bodies;
    QStringList icons;

public slots:
    Q_SCRIPTABLE uint Notify(const QString&, uint, const QString& icon, const QString& summary,
                             const QString& body, const QStringList&, const QVariantMap&, int) {
        summaries << summary;
        bodies << body;
        icons << icon;
        if (mode == Mode::Refuse)
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not now"));
        else if (mode == Mode::Hang)
            setDelayedReply(true); // and never answered
        return uint(summaries.size());
    }
};

time_t at(const char* zone, const QDateTime& local) {
    return QDateTime(local.date(), local.time(), QTimeZone(zone)).toSecsSinceEpoch();
}

void writeReminders(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

// A reminder's notice reaches the desktop once, from nine in the morning of its day and of its
// days ahead, whatever the clocks and restarts, and a service that fails never holds the clock.
class TestReminderNotices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oncePerOccasion_data();
    void oncePerOccasion();
    void twoClocksAndARestart();
    void speaksTheLanguageOfTheProcess();
    void failingService_data();
    void failingService();
    void missingService();

private:
    void tick(MyClock& clock, const char* zone, const QDateTime& local);
    QScopedPointer<TestClock> m_fixture;
    FakeNotifications m_service;
    QDBusConnection m_serviceBus{QString()};
};

void TestReminderNotices::initTestCase() {
    m_serviceBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "service");
    QVERIFY(m_serviceBus.isConnected());
    QVERIFY(m_serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                        &m_service, QDBusConnection::ExportScriptableSlots));
}

void TestReminderNotices::init() {
    QVERIFY(m_serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    m_service.mode = FakeNotifications::Mode::Answer;
    m_service.summaries.clear();
    m_service.bodies.clear();
    m_service.icons.clear();
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
    // 奶奶's 80th birthday on 八月初三 falls on 2026-09-13; 结婚纪念日 on 10-01.
    writeReminders(m_fixture->filePath(reminderFileName()),
                   "lunar 08-03 since=1946 ahead=7 奶奶生日\n"
                   "yearly 10-01 since=2001 ahead=1 结婚纪念日\n"
                   "once 2026-09-13 Dentist\n");
}

void TestReminderNotices::cleanup() {
    m_fixture.reset();
    m_serviceBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    qunsetenv("TZ");
    tzset();
}

void TestReminderNotices::tick(MyClock& clock, const char* zone, const QDateTime& local) {
    m_fixture->now = at(zone, local);
    m_fixture->sinceBoot += std::chrono::seconds(61);
    clock.slotTimeout();
}

void TestReminderNotices::oncePerOccasion_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<QStringList>("told"); // what each summary holds, in order

    for (const char* zone : {"Asia/Shanghai", "America/New_York"}) {
        const auto row = [zone](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", zone, name) << QByteArray(zone);
        };
        row("8:59 a week before: not yet")
            << QDateTime(QDate(2026, 9, 6), QTime(8, 59, 30)) << QStringList();
        row("9:00 a week before: the days ahead")
            << QDateTime(QDate(2026, 9, 6), QTime(9, 0, 5)) << QStringList{"7", "奶奶生日", "80"};
        row("six days before: nothing")
            << QDateTime(QDate(2026, 9, 7), QTime(12, 0)) << QStringList();
        row("the day itself, started at 15:00: both of the day")
            << QDateTime(QDate(2026, 9, 13), QTime(15, 0))
            << QStringList{"奶奶生日", "80", "Dentist"};
        row("the day before an anniversary")
            << QDateTime(QDate(2026, 9, 30), QTime(23, 59)) << QStringList{"结婚纪念日", "25"};
    }
}

void TestReminderNotices::oncePerOccasion() {
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, local);
    QFETCH(QStringList, told);
    qputenv("TZ", zone);
    tzset();
    MyClock& clock = m_fixture->make();
    tick(clock, zone.constData(), local);
    // The words the notices must hold, spread over the summaries in order.
    if (told.isEmpty()) {
        QTest::qWait(100);
        QCOMPARE(m_service.summaries, QStringList());
        return;
    }
    QTRY_VERIFY(!m_service.summaries.isEmpty());
    QTest::qWait(100);
    const QString all = m_service.summaries.join(QLatin1Char('|'));
    qsizetype from = 0;
    for (const QString& word : told) {
        const qsizetype found = all.indexOf(word, from);
        QVERIFY2(found >= 0, qPrintable(all + " lacks " + word));
        from = found;
    }
    QCOMPARE(m_service.icons.first(), QStringLiteral("zorviclock"));
    QVERIFY(!m_service.bodies.first().isEmpty());
    // Later in the day and a second later again: no second notice.
    const int count = m_service.summaries.size();
    tick(clock, zone.constData(), local.addSecs(60));
    tick(clock, zone.constData(),
         local.addSecs(3 * 3600).time() > local.time() ? local.addSecs(3 * 3600)
                                                       : local.addSecs(30));
    QTest::qWait(100);
    QCOMPARE(m_service.summaries.size(), count);
}

void TestReminderNotices::twoClocksAndARestart() {
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    ClockOptions first;
    first.settingsFile = QStringLiteral("first.conf");
    ClockOptions second;
    second.settingsFile = QStringLiteral("second.conf");
    MyClock& one = m_fixture->make(first);
    MyClock& other = m_fixture->make(second);
    const QDateTime nine(QDate(2026, 9, 13), QTime(9, 0, 1));
    tick(one, "Asia/Shanghai", nine);
    tick(other, "Asia/Shanghai", nine);
    QTRY_COMPARE(m_service.summaries.size(), 2); // 奶奶生日 and Dentist, once
    m_fixture->forget();
    MyClock& again = m_fixture->make(first);
    tick(again, "Asia/Shanghai", nine.addSecs(3600));
    QTest::qWait(100);
    QCOMPARE(m_service.summaries.size(), 2);

    // A reminder added that day is told that day, within a minute.
    writeReminders(m_fixture->filePath(reminderFileName()),
                   "lunar 08-03 since=1946 ahead=7 奶奶生日\nonce 2026-09-13 Dentist\n"
                   "yearly 09-13 Call the bank\n");
    QFile edited(m_fixture->filePath(reminderFileName()));
    QVERIFY(edited.open(QIODevice::ReadWrite));
    QVERIFY(edited.setFileTime(QDateTime::currentDateTime().addSecs(5),
                               QFileDevice::FileModificationTime));
    edited.close();
    tick(again, "Asia/Shanghai", nine.addSecs(3700));
    QTRY_COMPARE(m_service.summaries.size(), 3);
    QCOMPARE(m_service.summaries.last(), QStringLiteral("Call the bank"));
}

// The first notices go out before the translation table is loaded, in the language it will
// have.
void TestReminderNotices::speaksTheLanguageOfTheProcess() {
    qputenv("TZ", "America/New_York");
    tzset();
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "en_US.UTF-8");
    const auto restore = qScopeGuard([&] { qputenv("LC_ALL", saved); });
    MyClock& clock = m_fixture->make();
    tick(clock, "America/New_York", QDateTime(QDate(2026, 9, 6), QTime(9, 0)));
    QTRY_COMPARE(m_service.summaries,
                 QStringList{QString::fromUtf8("In 7 days: 奶奶生日 (80 years)")});
    QCOMPARE(m_service.bodies, QStringList{"13 September 2026 · 8th month, day 3"});
}

void TestReminderNotices::failingService_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("refuses") << int(FakeNotifications::Mode::Refuse);
    QTest::newRow("hangs") << int(FakeNotifications::Mode::Hang);
}

// The tick returns at once whatever the service does; a refusal is logged once, and the
// occasion counts as told.
void TestReminderNotices::failingService() {
    QFETCH(int, mode);
    m_service.mode = FakeNotifications::Mode(mode);
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    MyClock& clock = m_fixture->make();
    QSignalSpy answers(clock.findChild<DesktopNotices*>(), &DesktopNotices::answered);
    LogCapture log;
    tick(clock, "Asia/Shanghai", QDateTime(QDate(2026, 9, 13), QTime(9, 30)));
    // The tick came back before the service, in this same thread, even saw the calls.
    QCOMPARE(m_service.summaries.size(), 0);
    QTRY_COMPARE(m_service.summaries.size(), 2);
    if (m_service.mode == FakeNotifications::Mode::Refuse) {
        QTRY_COMPARE(answers.size(), 2);
        const QStringList lines = log.lines().filter(QStringLiteral("could not be shown"));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains(QStringLiteral("AccessDenied")));
    }
    tick(clock, "Asia/Shanghai", QDateTime(QDate(2026, 9, 13), QTime(10, 30)));
    QTest::qWait(100);
    QCOMPARE(m_service.summaries.size(), 2);
}

void TestReminderNotices::missingService() {
    m_serviceBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    MyClock& clock = m_fixture->make();
    QSignalSpy answers(clock.findChild<DesktopNotices*>(), &DesktopNotices::answered);
    LogCapture log;
    tick(clock, "Asia/Shanghai", QDateTime(QDate(2026, 9, 13), QTime(9, 30)));
    QTRY_COMPARE(answers.size(), 2);
    // Two notices failed alike: one line.
    const QStringList lines = log.lines().filter(QStringLiteral("could not be shown"));
    QCOMPARE(lines.size(), 1);
    // No such service, or one the bus could not start where a desktop's is installed.
    QVERIFY2(lines.first().contains(QStringLiteral("org.freedesktop.DBus.Error.")),
             qPrintable(lines.first()));
}

QTEST_MAIN(TestReminderNotices)
#include "tst_remindernotices.moc"
