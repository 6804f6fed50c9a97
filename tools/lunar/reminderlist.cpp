/*
 * Implements the tool's two reminder modes, both of which read the file through readReminders with
 * its log sent to standard error and take today from the local time zone. listReminders expands
 * each reminder into its occasions in the coming year, sorts them by day and prints one
 * tab-separated line each. exportReminders hands the reminders to remindersCalendar for thirty
 * years. It writes the result to standard output, or through QSaveFile to OUT. Both return 2 for
 * wrong arguments and 1 when the file cannot be read or the output cannot be written.
 */
#include "tools/lunar/reminderlist.h"

#include "calendar/civildate.h"
#include "calendar/icsexport.h"
#include "calendar/reminderbook.h"
#include "calendar/remindertext.h"
#include "i18n/calendarnames.h"
#include "platform/configfolder.h"
#include "tools/lunar/logtostderr.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {
// The tool's own language, as its holiday marks.
constexpr Language kLanguage = Language::Simplified;
constexpr int kExportYears = 30;

// A running count of days, so dates compare in order and subtract to the days between them.
int64_t dayNumber(const CivilDay& day) {
    return daysFromCivil(day.year, day.month, day.day);
}

// The date of the current moment in the user's time zone, as the TIME_T arguments of the tool are
// read.
CivilDay localToday() {
    const time_t now = std::time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    return civilDayOf(local);
}

void writeOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// The reminders of the file: none for a missing file; none, after saying why on standard
// error, for a file that exists but cannot be read.
std::optional<std::vector<Reminder>> readReminders(const QString& path) {
    // userReminderFile gives an empty path when clockFolderPath finds no folder.
    if (path.isEmpty()) {
        std::fputs("zorviclock-lunar: neither XDG_CONFIG_HOME nor HOME names a folder for "
                   "the reminders file\n",
                   stderr);
        return std::nullopt;
    }
    const ReminderBook book = withLogOnStderr([&] { return ReminderBook::read(path); });
    // canSave serves as the test for a file that exists but could not be read.
    if (!book.canSave()) {
        std::fprintf(stderr, "zorviclock-lunar: '%s': the reminders file cannot be read\n",
                     QFile::encodeName(path).constData());
        return std::nullopt;
    }
    return book.reminders();
}

QString userReminderFile() {
    const QString folder = clockFolderPath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + reminderFileName();
}

QString weekdayName(const CivilDay& day) {
    return calendarName(NameTable::Weekday, weekdayOf(day), kLanguage)
        .remove(QLatin1String("\r\n"));
}
} // namespace

int listReminders(int count, char** words) {
    if (count > 1) {
        std::fputs("usage: zorviclock-lunar --reminders [FILE]\n", stderr);
        return 2;
    }
    // Only one optional argument is accepted; without it, the file in the clock's config folder is
    // used.
    const QString path = count == 1 ? QFile::decodeName(words[0]) : userReminderFile();
    const std::optional<std::vector<Reminder>> reminders = readReminders(path);
    if (!reminders)
        return 1;
    // Up to the same date a year on, so that every yearly date comes once.
    const CivilDay today = localToday();
    const int64_t first = dayNumber(today);
    // The range runs from today up to but not including the same day a year on. For example, from
    // 2024-03-05 it lists up to 2025-03-04, so a yearly date falling on today is listed once, at 0
    // days.
    const int64_t end = dayNumber(stepMonths(today, 12, today.day));
    struct Line {
        int64_t day;
        QString text;
    };
    std::vector<Line> lines;
    const QLatin1Char tab('\t');
    for (const Reminder& reminder : *reminders) {
        // Each search starts the day after the previous occasion, so no occasion repeats. The loop
        // ends at the first occasion on or after end, or when the reminder has none left.
        for (auto occasion = nextReminderOccasion(reminder, today);
             occasion && dayNumber(occasion->day) < end;
             occasion = nextReminderOccasion(reminder, stepDays(occasion->day, 1))) {
            const CivilDay& day = occasion->day;
            // The columns are the date, the weekday name without its line break, the days from
            // today, the title for that occasion's year and the date rule.
            const QString date = QString::asprintf("%04d-%02d-%02d", day.year, day.month, day.day);
            lines.push_back(
                {dayNumber(day), date + tab + weekdayName(day) + tab +
                                     QString::number(dayNumber(day) - first) + tab +
                                     reminderTitle(reminder, occasion->year, kLanguage) + tab +
                                     reminderDateText(reminder, kLanguage)});
        }
    }
    // Reminders of one day keep the file's order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.day < b.day; });
    for (const Line& line : lines)
        writeOut((line.text + QLatin1Char('\n')).toUtf8());
    return 0;
}

int exportReminders(int count, char** words) {
    if (count < 1 || count > 2) {
        std::fputs("usage: zorviclock-lunar --export-ics FILE [OUT]\n", stderr);
        return 2;
    }
    const std::optional<std::vector<Reminder>> reminders =
        readReminders(QFile::decodeName(words[0]));
    if (!reminders)
        return 1;
    // remindersCalendar receives today, the thirty years and the current UTC time; its bytes are
    // written unchanged.
    const QByteArray calendar = remindersCalendar(*reminders, localToday(), kExportYears, kLanguage,
                                                  QDateTime::currentDateTimeUtc());
    if (count == 1) {
        writeOut(calendar);
        return 0;
    }
    // QSaveFile writes to a temporary file and replaces OUT only on commit, so a failed or short
    // write leaves any earlier OUT unchanged.
    QSaveFile file(QFile::decodeName(words[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(calendar) != calendar.size() ||
        !file.commit()) {
        std::fprintf(stderr, "zorviclock-lunar: '%s': %s\n", words[1],
                     file.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
