#pragma once

#include <QString>
#include <vector>

// What the State Council's notice makes of a day in mainland China: a public holiday (休), a
// make-up workday (班) on a weekend, or neither.
enum class DayOff { None, Holiday, Workday };

// A day's mark. A make-up workday carries the name of the holiday it makes up for. The user's
// own days have the one name they were given, in both fields, and userOwn set: their names
// are never translated.
struct HolidayMark {
    DayOff kind = DayOff::None;
    QString chineseName;
    QString englishName;
    bool userOwn = false;
};

// The marked days: the table shipped inside the program, to which the user's own file adds
// days or replaces them.
class HolidayTable {
public:
    // An empty table; shipped() has the days the program carries.
    HolidayTable() = default;

    // The shipped table, data/calendar/holidays-cn.tsv as it was at build time.
    static HolidayTable shipped();

    // The mark of a date, None for a day without one and for a date that does not exist.
    HolidayMark mark(int year, int month, int day) const;

    // The years the shipped days cover, 0 in an empty table. The user's days do not widen them.
    int firstYear() const { return m_firstYear; }
    int lastYear() const { return m_lastYear; }

    // Reads the user's file (UTF-8, one "YYYY-MM-DD 休|班|off|work [NAME]" a line, "#"
    // comments and blank lines): its days replace the table's days of the same dates. A line
    // that cannot be read, or a date the file already gave, is skipped with a log line naming
    // the file and the line; a missing file is silent; a file that is not the user's own
    // (untrustedReason) or cannot be read gives one log line and adds nothing.
    void addUserFile(const QString& path);

    // At most this many bytes of the user's file are read, and longer lines are skipped.
    static constexpr qint64 kUserFileLimit = 256 * 1024;
    static constexpr int kUserLineLimit = 4096;

private:
    struct Day {
        int key = 0; // YYYYMMDD
        HolidayMark mark;
    };
    std::vector<Day> m_days; // sorted by key, one entry a date
    int m_firstYear = 0;
    int m_lastYear = 0;

    void merge(std::vector<Day> days);
};

// The user's file in the clock's working folder, which is the user's ~/.config/zorviclock/.
inline QString userHolidayFileName() {
    return QStringLiteral("holidays.txt");
}
