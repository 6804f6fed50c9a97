#include "app/myclock.h"

#include "calendar/datestep.h"
#include "calendar/icsexport.h"
#include "calendar/reminderdays.h"
#include "calendar/remindertext.h"
#include "i18n/language.h"
#include "i18n/messages.h"
#include "i18n/translations.h"
#include "platform/desktopnotice.h"
#include "platform/onceclaim.h"
#include "platform/zmessagebox.h"
#include "ui/remindersdialog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Reminders are told from nine in the morning, or when the clock starts later that day.
constexpr int kNoticeHour = 9;
// ahead= reaches at most this far.
constexpr int kLongestAhead = 30;

// One occasion's key in the claims file: the reminder as written, its day, and whether it is
// the day itself or the days ahead.
QString occasionKey(const Reminder& reminder, const CivilDay& day, int daysLeft) {
    const QByteArray line = reminderLine(reminder).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(line, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("%1-%2-%3-%4")
        .arg(QString::fromLatin1(hash.left(16)))
        .arg(day.year, 4, 10, QLatin1Char('0'))
        .arg(day.month * 100 + day.day, 4, 10, QLatin1Char('0'))
        .arg(daysLeft);
}
} // namespace

// The user's reminders, read again when the file changes, so that a reminder typed into the
// file by hand shows without a restart.
const std::vector<Reminder>& MyClock::reminders() {
    const QFileInfo file(reminderFileName());
    const QDateTime stamp = file.exists() ? file.lastModified() : QDateTime();
    if (m_reminderFileStamp != stamp) {
        // A page already drawn is drawn again with them.
        if (m_reminderFileStamp)
            m_calDate = 0;
        m_reminderBook = ReminderBook::read(reminderFileName());
        m_reminderFileStamp = stamp;
        // A reminder added for today is told today.
        m_toldRemindersDay = 0;
    }
    return m_reminderBook.reminders();
}

QStringList MyClock::reminderTitlesOn(const CivilDay& day, Language language) {
    const std::vector<Reminder>& all = reminders();
    QStringList titles;
    for (const ReminderDay& occasion : reminderDaysOn(all, day))
        titles << reminderTitle(all[size_t(occasion.index)], occasion.year, language);
    return titles;
}

// Rides on the second's tick: once a minute it looks at the file; past nine, once a day and
// when the file changes, the day's occasions and those whose days ahead begin today go to the
// desktop, each once for every clock of the user. Within a minute the tick costs one
// comparison.
void MyClock::tellReminders(const struct tm& now) {
    if (now.tm_min == m_reminderCheckMinute)
        return;
    m_reminderCheckMinute = now.tm_min;
    // A file edited by hand shows on the page within a minute.
    const std::vector<Reminder>& all = reminders();
    if (now.tm_hour < kNoticeHour)
        return;
    const int key = dateKey(now);
    if (key == m_toldRemindersDay)
        return;
    m_toldRemindersDay = key;
    if (all.empty())
        return;
    const CivilDay today = civilDayOf(now);
    const QDate todayDate(today.year, today.month, today.day);
    // The first tick comes before the translation table is loaded: the notices speak the
    // language the table is chosen by.
    const Language language = languageOfProcess();
    for (const ReminderDay& occasion :
         reminderDaysBetween(all, today, stepDays(today, kLongestAhead))) {
        const Reminder& reminder = all[size_t(occasion.index)];
        const int daysLeft =
            int(todayDate.daysTo(QDate(occasion.day.year, occasion.day.month, occasion.day.day)));
        if (daysLeft != 0 && daysLeft != reminder.daysAhead)
            continue;
        if (!claimOnce(m_noticeClaims, todayDate, occasionKey(reminder, occasion.day, daysLeft)))
            continue;
        const QString title = reminderTitle(reminder, occasion.year, language);
        m_notices->show(reminderNotice(title, daysLeft, language),
                        reminderNoticeBody(reminder, occasion.day, language),
                        QStringLiteral("zorviclock"));
    }
}

// The dialog works on the file itself; what it saved shows on the page and in the notices
// at the next tick.
void MyClock::editRemindersNow() {
    if (!editReminders(this, tableLanguage(), reminderFileName(), civilDayOf(localNow())))
        return;
    m_reminderFileStamp.reset();
    m_reminderCheckMinute = -1;
    m_calDate = 0;
}

bool MyClock::exportReminders(const QString& path, int* count, QString* error) {
    const QByteArray calendar = remindersCalendar(reminders(), civilDayOf(localNow()), 30,
                                                  tableLanguage(), QDateTime::currentDateTimeUtc());
    *count = int(calendar.count("BEGIN:VEVENT"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(calendar) != calendar.size() ||
        !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void MyClock::exportRemindersNow() {
    const Language language = tableLanguage();
    const QString path = QFileDialog::getSaveFileName(
        this, lookupTranslation(QStringLiteral("MenuExportCalendar")).remove(QChar(0x2026)),
        QDir::home().filePath(QStringLiteral("zorviclock-reminders.ics")),
        messageIn(Message::ExportFilter, language));
    if (path.isEmpty())
        return;
    int count = 0;
    QString error;
    const bool written = exportReminders(path, &count, &error);
    const QString text =
        written ? messageIn(Message::ExportDone, language).arg(QString::number(count), path)
                : messageIn(Message::ExportFailed, language).arg(path, error);
    ZMessageBox::information(this, QPixmap(), text, messageIn(Message::Ok, language), QString(),
                             QString(), 1);
}
