/*
 * Reads, edits and writes the reminders file, one text line per entry. parse keeps every line as a
 * Line: its raw bytes and the index of its reminder, or -1 for blank, comment and rejected lines,
 * which text() writes back byte for byte. add, replace and remove keep those indices in step with
 * m_reminders, and a line with an index but no raw bytes is written anew by reminderLine.
 * reminderLine and parseReminderLine are the two directions of one format: kind, date, optional
 * since= and ahead=, an optional "--", then the name. A file that could not be read whole is never
 * saved over.
 */
#include "calendar/reminderbook.h"

#include "calendar/civildate.h"
#include "calendar/lunaryears.h"
#include "platform/log.h"
#include "platform/userfile.h"

#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {
// Only 0 to 9 count, so toInt reads every character; an empty part is not a number.
bool isAsciiDigits(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// MM-DD (or YYYY-MM-DD with a year), each part one or more digits.
bool readDate(QStringView text, bool withYear, int* year, int* month, int* day) {
    // "2024-02-29" with a year gives three parts; "04-" gives an empty part, rejected below. At
    // most four digits keeps toInt far from overflow and years within 9999.
    const QList<QStringView> parts = text.split(QLatin1Char('-'));
    if (parts.size() != (withYear ? 3 : 2) ||
        !std::all_of(parts.begin(), parts.end(),
                     [](QStringView part) { return isAsciiDigits(part) && part.size() <= 4; }))
        return false;
    int i = 0;
    if (withYear)
        *year = parts[i++].toInt();
    *month = parts[i++].toInt();
    *day = parts[i].toInt();
    return true;
}

// What makes two lines the same reminder: all but the days ahead, the numbers as characters
// of their own ahead of the name.
QString sameness(const Reminder& reminder) {
    // Each number becomes one character ahead of the name, so fields cannot run into the name; the
    // cast holds since every number parsed has at most four digits. Lines that differ only in
    // ahead= are the same reminder.
    const QChar numbers[] = {QChar(ushort(reminder.kind)), QChar(ushort(reminder.year)),
                             QChar(ushort(reminder.month)), QChar(ushort(reminder.day)),
                             QChar(ushort(reminder.leap))};
    return QString(numbers, std::size(numbers)) + reminder.name;
}

// Why a reminder can never fall on a day, empty when it can.
QString impossibleDate(const Reminder& reminder) {
    if (reminder.month < 1 || reminder.month > 12)
        return QStringLiteral("no month %1").arg(reminder.month);
    switch (reminder.kind) {
    case Reminder::Kind::Lunar:
        if (reminder.day < 1 || reminder.day > 30)
            return QStringLiteral("a lunar month has no day %1").arg(reminder.day);
        // A leap month of a number no table year has would never fall on any day.
        if (reminder.leap && !lunarMonthEverLeap(reminder.month))
            return QStringLiteral("month %1 is never a leap month").arg(reminder.month);
        return {};
    case Reminder::Kind::Gregorian:
        // 2-29 comes in leap years, so a leap year tells whether the date exists.
        if (!isCivilDate(2000, reminder.month, reminder.day))
            return QStringLiteral("no day %1-%2").arg(reminder.month).arg(reminder.day);
        return {};
    case Reminder::Kind::Once:
        // The upper bound matches the four digits readDate allows.
        if (reminder.year < 1 || reminder.year > 9999 ||
            !isCivilDate(reminder.year, reminder.month, reminder.day))
            return QStringLiteral("no day %1-%2-%3")
                .arg(reminder.year)
                .arg(reminder.month)
                .arg(reminder.day);
        return {};
    }
    return {};
}
} // namespace

// Month 0 would match every year without a leap month; impossibleDate calls this only after
// checking month is 1 to 12.
bool lunarMonthEverLeap(int month) {
    return std::any_of(std::begin(lunarYearCodes), std::end(lunarYearCodes),
                       [month](uint32_t code) { return lunarLeapMonth(code) == month; });
}

QString cleanReminderName(const QString& name) {
    QString clean = name;
    for (QChar& c : clean) {
        // Controls and line or paragraph separators would break the one-line-per-reminder file, so
        // they become spaces.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    clean = clean.trimmed();
    // The limit counts UTF-16 units, so a surrogate pair at the cut is dropped whole.
    if (clean.size() > kReminderNameLimit) {
        clean.truncate(kReminderNameLimit);
        // A character outside the first plane is not cut in two.
        if (clean.back().isHighSurrogate())
            clean.chop(1);
        clean = clean.trimmed();
    }
    return clean;
}

// A leap lunar 4-01 since 1945, three days ahead, named Gran, reads "lunar-leap 04-01 since=1945
// ahead=3 Gran"; a single date reads "once 2025-03-07 Gran".
QString reminderLine(const Reminder& reminder) {
    QString line;
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    switch (reminder.kind) {
    case Reminder::Kind::Lunar:
        line = reminder.leap ? QStringLiteral("lunar-leap ") : QStringLiteral("lunar ");
        break;
    case Reminder::Kind::Gregorian:
        line = QStringLiteral("yearly ");
        break;
    case Reminder::Kind::Once:
        line = QStringLiteral("once %1-").arg(reminder.year, 4, 10, QLatin1Char('0'));
        break;
    }
    line += twoDigits(reminder.month) + QLatin1Char('-') + twoDigits(reminder.day);
    if (reminder.kind != Reminder::Kind::Once && reminder.year > 0)
        line += QStringLiteral(" since=%1").arg(reminder.year);
    if (reminder.daysAhead > 0)
        line += QStringLiteral(" ahead=%1").arg(reminder.daysAhead);
    const QString name = cleanReminderName(reminder.name);
    const QString firstWord = name.section(QLatin1Char(' '), 0, 0);
    // Without "--", parseReminderLine would take such a first word as an option; "ahead=2 things"
    // is written as "... -- ahead=2 things".
    if (firstWord == u"--" || firstWord.startsWith(u"since=") || firstWord.startsWith(u"ahead="))
        line += QStringLiteral(" --");
    return line + QLatin1Char(' ') + name;
}

std::optional<Reminder> parseReminderLine(QStringView line, QString* why) {
    // why is filled only when given.
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    line = line.trimmed();
    QStringView rest = line;
    // Each call skips leading white space and takes up to the next; rest keeps what follows.
    const auto nextWord = [&rest]() {
        rest = rest.trimmed();
        qsizetype end = 0;
        while (end < rest.size() && !rest[end].isSpace())
            ++end;
        const QStringView word = rest.left(end);
        rest = rest.mid(end);
        return word;
    };

    Reminder reminder;
    const QStringView kind = nextWord();
    if (kind == u"lunar" || kind == u"lunar-leap") {
        reminder.kind = Reminder::Kind::Lunar;
        reminder.leap = kind == u"lunar-leap";
    } else if (kind == u"yearly") {
        reminder.kind = Reminder::Kind::Gregorian;
    } else if (kind == u"once") {
        reminder.kind = Reminder::Kind::Once;
    } else {
        return fail(kind.isEmpty() ? QStringLiteral("no kind")
                                   : QStringLiteral("unknown kind \"%1\" (lunar, lunar-leap, "
                                                    "yearly or once)")
                                         .arg(kind));
    }
    const bool once = reminder.kind == Reminder::Kind::Once;
    const QStringView date = nextWord();
    if (!readDate(date, once, &reminder.year, &reminder.month, &reminder.day))
        return fail(QStringLiteral("not a date %1").arg(once ? u"YYYY-MM-DD" : u"MM-DD"));
    if (const QString problem = impossibleDate(reminder); !problem.isEmpty())
        return fail(problem);

    bool sinceGiven = false;
    bool aheadGiven = false;
    for (;;) {
        // A word that is no option is handed back, so the name starts with it.
        const QStringView before = rest;
        const QStringView word = nextWord();
        if (word == u"--")
            break;
        const bool since = word.startsWith(u"since=");
        const bool ahead = word.startsWith(u"ahead=");
        if (!since && !ahead) {
            rest = before;
            break;
        }
        // "since=" and "ahead=" are both six characters long.
        const QStringView value = word.mid(6);
        // Anything not plain digits, or longer than four, becomes -1 and fails the range checks
        // below.
        const int number = isAsciiDigits(value) && value.size() <= 4 ? value.toInt() : -1;
        if (since) {
            // A single date already uses year for its own day, so since= is refused there; since=
            // may appear only once and must be at least 1.
            if (once || sinceGiven || number < 1)
                return fail(QStringLiteral("a bad since=%1").arg(value));
            reminder.year = number;
            sinceGiven = true;
        } else {
            if (aheadGiven || number < 0 || number > 30)
                return fail(QStringLiteral("a bad ahead=%1 (0 to 30 days)").arg(value));
            reminder.daysAhead = number;
            aheadGiven = true;
        }
    }
    const QStringView name = rest.trimmed();
    // Measured before cleaning, so a name that is too long is refused rather than cut short.
    if (name.size() > kReminderNameLimit)
        return fail(QStringLiteral("a name longer than %1 characters").arg(kReminderNameLimit));
    // A tab typed by hand reads as a space.
    reminder.name = cleanReminderName(name.toString());
    if (reminder.name.isEmpty())
        return fail(QStringLiteral("no name"));
    return reminder;
}

ReminderBook ReminderBook::parse(const QByteArray& text, const QString& label) {
    ReminderBook book;
    if (text.isEmpty())
        return book;
    QList<QByteArray> lines = text.split('\n');
    // "a\nb\n" splits into "a", "b" and an empty piece; dropping it lets text(), which ends every
    // line with '\n', give back the same bytes.
    if (text.endsWith('\n'))
        lines.removeLast();
    LineSkipLog log(label);
    QSet<QString> given;
    for (int i = 0; i < lines.size(); ++i) {
        // raw keeps any '\r', so a kept line is written back with its own line end.
        Line line{lines[i], -1};
        const auto keepAsItStands = [&](const QString& why) {
            log.skip(i + 1, why);
            ++book.m_unreadable;
        };
        QByteArray bytes = lines[i];
        // The '\r' is dropped for parsing only.
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const QString decoded = QString::fromUtf8(bytes);
        const QString trimmed = decoded.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) {
            // kept as it stands
        } else if (bytes.size() > kLineLimit) {
            keepAsItStands(QStringLiteral("longer than %1 bytes").arg(kLineLimit));
        } else if (decoded.contains(QChar::ReplacementCharacter) &&
                   !bytes.contains("\xEF\xBF\xBD")) {
            keepAsItStands(QStringLiteral("not UTF-8"));
        } else {
            QString why;
            const auto reminder = parseReminderLine(decoded, &why);
            const QString key = reminder ? sameness(*reminder) : QString();
            if (!reminder) {
                keepAsItStands(why);
            } else if (given.contains(key)) {
                keepAsItStands(QStringLiteral("the same reminder again"));
            } else {
                // The line keeps the user's own spelling until the reminder is changed.
                given.insert(key);
                // The index into m_reminders that text() and the editing methods follow.
                line.reminder = static_cast<int>(book.m_reminders.size());
                book.m_reminders.push_back(*reminder);
            }
        }
        book.m_lines.push_back(std::move(line));
    }
    return book;
}

ReminderBook ReminderBook::read(const QString& path) {
    const UserFileBytes file = readUserFile(path, kFileLimit, "reminders");
    // A missing file gives a default-constructed book.
    if (!file.exists)
        return {};
    ReminderBook book;
    if (!file.read || file.cut) {
        if (file.cut)
            zlog("reminders not read: %s is larger than %lld bytes", qUtf8Printable(path),
                 static_cast<long long>(kFileLimit));
        // The book stays empty, and save refuses, so a file whose content was never loaded is not
        // replaced by nothing.
        book.m_canSave = false;
        return book;
    }
    return parse(file.bytes, path);
}

void ReminderBook::add(const Reminder& reminder) {
    // An empty raw line has text() write the reminder anew, after every line already in the file.
    m_lines.push_back({{}, static_cast<int>(m_reminders.size())});
    m_reminders.push_back(reminder);
    m_reminders.back().name = cleanReminderName(reminder.name);
}

void ReminderBook::replace(int index, const Reminder& reminder) {
    if (index < 0 || index >= static_cast<int>(m_reminders.size()))
        return;
    m_reminders[index] = reminder;
    m_reminders[index].name = cleanReminderName(reminder.name);
    // Clearing raw has text() write the new values instead of the old spelling.
    for (Line& line : m_lines) {
        if (line.reminder == index)
            line.raw.clear();
    }
}

void ReminderBook::remove(int index) {
    if (index < 0 || index >= static_cast<int>(m_reminders.size()))
        return;
    m_reminders.erase(m_reminders.begin() + index);
    // The reminder's own line goes, then every later index drops by one: removing 1 from lines
    // pointing at 0, 1 and 2 leaves 0 and 1.
    m_lines.erase(std::remove_if(m_lines.begin(), m_lines.end(),
                                 [index](const Line& line) { return line.reminder == index; }),
                  m_lines.end());
    for (Line& line : m_lines) {
        if (line.reminder > index)
            --line.reminder;
    }
}

QByteArray ReminderBook::text() const {
    QByteArray text;
    for (const Line& line : m_lines) {
        // A line with raw bytes is written as read; one without is written anew from its reminder.
        text += line.reminder >= 0 && line.raw.isEmpty()
                    ? reminderLine(m_reminders[line.reminder]).toUtf8()
                    : line.raw;
        text += '\n';
    }
    return text;
}

bool ReminderBook::save(const QString& path, QString* error) const {
    // error is written without a null check, so every caller passes one.
    if (!m_canSave) {
        *error = QStringLiteral("%1 was not read, so it is not written over").arg(path);
        return false;
    }
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    file.write(text());
    if (!file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
