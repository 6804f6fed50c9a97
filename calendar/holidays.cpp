/*
 * Parses the marked days: the embedded shipped table once, into a vector sorted by YYYYMMDD key,
 * and the user's file line by line, merged over it. Both paths turn "YYYY-MM-DD" into a key
 * through dateKey and a mark word into a DayOff through kindOfWord. mark finds a date by binary
 * search, so every path that fills m_days must leave it sorted with one entry per date.
 */
#include "calendar/holidays.h"

#include "calendar/civildate.h"
#include "platform/log.h"
#include "platform/userfile.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

// data/calendar/holidays-cn.tsv, made into a string at build time (embedtext.cmake).
extern const char kShippedHolidayTable[];

namespace {
bool isAsciiDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// YYYYMMDD of a date written YYYY-MM-DD, 0 when it is no such date.
int dateKey(QStringView text, const char** problem) {
    // The shape is checked before any number is read, so "2024-1-05" or "2024/01/05" fails here;
    // only ASCII digits pass, so toInt never sees a sign or a space.
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') ||
        !isAsciiDigits(text.mid(0, 4)) || !isAsciiDigits(text.mid(5, 2)) ||
        !isAsciiDigits(text.mid(8, 2))) {
        *problem = "not a date YYYY-MM-DD";
        return 0;
    }
    const int year = text.mid(0, 4).toInt();
    const int month = text.mid(5, 2).toInt();
    const int day = text.mid(8, 2).toInt();
    // "0000" passes the digit check but is refused here; isCivilDate rejects dates such as
    // 2023-02-29.
    if (year < 1 || !isCivilDate(year, month, day)) {
        *problem = "no such day";
        return 0;
    }
    // For example, 2024-10-01 gives 20241001; these keys sort in date order, which mark and merge
    // rely on.
    return year * 10000 + month * 100 + day;
}

DayOff kindOfWord(QStringView word) {
    // The Chinese marks must match exactly; the English words match in any case, so "OFF" and
    // "Work" count.
    if (word == u"休" || word.compare(u"off", Qt::CaseInsensitive) == 0)
        return DayOff::Holiday;
    if (word == u"班" || word.compare(u"work", Qt::CaseInsensitive) == 0)
        return DayOff::Workday;
    return DayOff::None;
}

} // namespace

HolidayTable HolidayTable::shipped() {
    // The static is built on the first call only; every later call returns a copy of the same
    // parsed table.
    static const HolidayTable table = [] {
        HolidayTable parsed;
        const QStringList lines =
            QString::fromUtf8(kShippedHolidayTable).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            const char* problem = nullptr;
            // A line without exactly four tab-separated fields gets key 0 and kind None, so it
            // fails the check below.
            const int key = fields.size() == 4 ? dateKey(fields[0], &problem) : 0;
            const DayOff kind = fields.size() == 4 ? kindOfWord(fields[1]) : DayOff::None;
            ZCHECK(key != 0 && kind != DayOff::None);
            parsed.m_days.push_back({key, {kind, fields[2], fields[3], false}});
        }
        std::sort(parsed.m_days.begin(), parsed.m_days.end(),
                  [](const Day& a, const Day& b) { return a.key < b.key; });
        // An empty table leaves both years at 0.
        if (!parsed.m_days.empty()) {
            parsed.m_firstYear = parsed.m_days.front().key / 10000;
            parsed.m_lastYear = parsed.m_days.back().key / 10000;
        }
        return parsed;
    }();
    return table;
}

HolidayMark HolidayTable::mark(int year, int month, int day) const {
    // Parts out of range give no mark without a search; a day such as February 31 gets past this
    // and simply finds no entry.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    const int key = year * 10000 + month * 100 + day;
    // lower_bound gives the first day whose key is not less than the date's, so a mark exists only
    // when that key is equal.
    const auto found = std::lower_bound(m_days.begin(), m_days.end(), key,
                                        [](const Day& d, int k) { return d.key < k; });
    return found != m_days.end() && found->key == key ? found->mark : HolidayMark();
}

void HolidayTable::merge(std::vector<Day> days) {
    // The new days first: the stable sort keeps them ahead of the old day of the same date.
    days.insert(days.end(), m_days.begin(), m_days.end());
    std::stable_sort(days.begin(), days.end(),
                     [](const Day& a, const Day& b) { return a.key < b.key; });
    // unique keeps the first day of each run of equal keys, which after the stable sort is the
    // user's: a user's 2024-10-07 班 replaces a shipped 2024-10-07 休.
    days.erase(std::unique(days.begin(), days.end(),
                           [](const Day& a, const Day& b) { return a.key == b.key; }),
               days.end());
    m_days = std::move(days);
}

void HolidayTable::addUserFile(const QString& path) {
    const UserFileBytes file = readUserFile(path, kUserFileLimit, "holidays");
    if (!file.read)
        return;
    if (file.cut)
        zlog("%s: only the first %lld bytes read", qUtf8Printable(path),
             static_cast<long long>(kUserFileLimit));
    const QByteArray& bytes = file.bytes;

    std::vector<Day> days;
    QHash<int, int> lineOfDay;
    LineSkipLog log(path);
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        QString line = QString::fromUtf8(lines[i]);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The length is checked before trimming, so leading and trailing spaces count toward the
        // limit.
        if (line.size() > kUserLineLimit) {
            log.skip(number, QStringLiteral("longer than %1 characters").arg(kUserLineLimit));
            continue;
        }
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto isSpace = [](QChar c) { return c.isSpace(); };
        // The line splits at whitespace into the date, the mark word and the rest, so a name may
        // hold spaces.
        const auto dateEnd = std::find_if(line.begin(), line.end(), isSpace);
        const QStringView date(line.begin(), dateEnd);
        const auto markBegin = std::find_if_not(dateEnd, line.end(), isSpace);
        const auto markEnd = std::find_if(markBegin, line.end(), isSpace);
        const QStringView word(markBegin, markEnd);
        const QString dayName = QStringView(markEnd, line.end()).trimmed().toString();

        const char* problem = nullptr;
        const int key = dateKey(date, &problem);
        if (!key) {
            log.skip(number, QString::fromLatin1(problem));
            continue;
        }
        const DayOff kind = kindOfWord(word);
        if (kind == DayOff::None) {
            log.skip(number, word.isEmpty() ? QStringLiteral("no mark (休, 班, off or work)")
                                            : QStringLiteral("unknown mark \"%1\"").arg(word));
            continue;
        }
        // lineOfDay maps a key to the line that first gave it; value() gives 0 for a new date, and
        // line numbers start at 1, so 0 never hides an earlier line.
        if (const int earlier = lineOfDay.value(key)) {
            log.skip(number, QStringLiteral("%1 given before, on line %2").arg(date).arg(earlier));
            continue;
        }
        days.push_back({key, {kind, dayName, dayName, true}});
        lineOfDay.insert(key, number);
    }
    merge(std::move(days));
}
