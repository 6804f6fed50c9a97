#include "calendar/icsexport.h"

#include <QTest>

// The reminders' calendar file as the clock's menu writes it: thirty years of every reminder.
class BenchIcsExport : public QObject {
    Q_OBJECT

private slots:
    void icsExport_data();
    void icsExport();
};

void BenchIcsExport::icsExport_data() {
    QTest::addColumn<int>("reminders");
    QTest::newRow("icsExport100x30") << 100;
    QTest::newRow("icsExport1000x30") << 1000;
}

// Lunar, yearly and single dates in turn, a third of them with a year of origin and a day
// ahead, so that titles count and alarms are written.
void BenchIcsExport::icsExport() {
    QFETCH(int, reminders);
    std::vector<Reminder> book;
    for (int i = 0; i < reminders; ++i) {
        Reminder reminder;
        reminder.kind = static_cast<Reminder::Kind>(i % 3);
        reminder.name = QStringLiteral("家人%1的生日, 在老家").arg(i);
        reminder.month = 1 + i % 12;
        reminder.day = 1 + i % 28;
        reminder.year = reminder.kind == Reminder::Kind::Once ? 2030 : (i % 3 == 0 ? 1950 : 0);
        reminder.daysAhead = i % 3 == 0 ? 3 : 0;
        book.push_back(reminder);
    }
    const QDateTime stamp = QDateTime::currentDateTimeUtc();
    QByteArray ics;
    QBENCHMARK {
        ics = remindersCalendar(book, {2026, 12, 13}, 30, Language::Simplified, stamp);
    }
    QVERIFY(ics.count("BEGIN:VEVENT") >= reminders);
}

QTEST_GUILESS_MAIN(BenchIcsExport)
#include "bench_icsexport.moc"
