#pragma once

#include "calendar/reminder.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The reminders file, reminders.txt in the clock's folder: one reminder a line, in UTF-8,
//
//   lunar MM-DD [since=YYYY] [ahead=N] NAME        a lunar date every year
//   lunar-leap MM-DD [since=YYYY] [ahead=N] NAME   a date of the leap month of that number
//   yearly MM-DD [since=YYYY] [ahead=N] NAME       a Gregorian date every year
//   once YYYY-MM-DD [ahead=N] NAME                 one single day
//
// since= gives the year of origin, from which the occasion is counted; ahead= reminds that
// many days before as well (0 to 30; the dialog offers 0, 1, 3 and 7). "--" ends the options,
// for a name that itself begins like one. "#" begins a comment line.
//
// The book keeps every line of the file in its place: a comment, a blank line, a line it
// cannot read, and a second line of a reminder already given stay as they stand when the
// book is saved, so that a save never loses what the user wrote.
class ReminderBook {
public:
    ReminderBook() = default;

    // Reads text; lines that cannot be used are logged under label with their number.
    static ReminderBook parse(const QByteArray& text, const QString& label);

    // Reads the file. A missing file gives an empty book; a file that cannot be read, or is
    // larger than kFileLimit, gives an empty book that refuses to be saved over it.
    static ReminderBook read(const QString& path);

    // The reminders read, in the file's order.
    const std::vector<Reminder>& reminders() const { return m_reminders; }
    int unreadableLines() const { return m_unreadable; }
    // False for a file that exists but was not read: saving it would lose it.
    bool canSave() const { return m_canSave; }

    void add(const Reminder& reminder);
    void replace(int index, const Reminder& reminder);
    void remove(int index);

    // The file's text: each reminder written anew in its place, every other line as it stood.
    QByteArray text() const;

    // Writes the file atomically; on failure the file is unchanged and error says why, in
    // the system's own words.
    bool save(const QString& path, QString* error) const;

    static constexpr qint64 kFileLimit = 1024 * 1024;
    static constexpr int kLineLimit = 4096;

private:
    struct Line {
        QByteArray raw; // as it stood, for a line that is no reminder
        int reminder = -1;
    };
    std::vector<Line> m_lines;
    std::vector<Reminder> m_reminders;
    int m_unreadable = 0;
    bool m_canSave = true;
};

// One line of the file for a reminder, and the reminder a line gives; why says what is wrong
// with a line that gives none.
QString reminderLine(const Reminder& reminder);
std::optional<Reminder> parseReminderLine(QStringView line, QString* why);

// A name as the file can hold it: line breaks and tabs become spaces, the ends are trimmed,
// and it is at most kReminderNameLimit characters long.
QString cleanReminderName(const QString& name);
constexpr int kReminderNameLimit = 200;

// Whether any year of the lunar table has a leap month of this number.
bool lunarMonthEverLeap(int month);

inline QString reminderFileName() {
    return QStringLiteral("reminders.txt");
}
