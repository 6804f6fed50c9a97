#include "calendar/icsexport.h"

#include "calendar/remindertext.h"

#include <QCryptographicHash>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kLineOctets = 75;

// A content line, folded: every piece but the last ends before kLineOctets octets and before
// a byte that begins a UTF-8 character, and the next piece begins with a space.
void appendLine(QByteArray& out, const QByteArray& line) {
    qsizetype start = 0;
    qsizetype room = kLineOctets;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        while (cut > start && (static_cast<uchar>(line[cut]) & 0xC0) == 0x80)
            --cut;
        if (cut == start) // no character begins in reach: not UTF-8, cut where it falls
            cut = start + room;
        out.append(line.constData() + start, cut - start);
        out.append("\r\n ");
        start = cut;
        room = kLineOctets - 1;
    }
    out.append(line.constData() + start, line.size() - start);
    out.append("\r\n");
}

// A TEXT value: backslash, semicolon and comma escaped, line breaks written as \n, other
// control characters (which TEXT cannot hold) as spaces.
QByteArray textValue(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\\':
        case ';':
        case ',':
            escaped += QLatin1Char('\\');
            escaped += c;
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            Q_FALLTHROUGH();
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\t':
            escaped += c;
            break;
        default:
            escaped += c.unicode() < 0x20 || c.unicode() == 0x7f ? QChar(QLatin1Char(' ')) : c;
        }
    }
    return escaped.toUtf8();
}

QByteArray dateValue(const CivilDay& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", day.year, day.month, day.day);
    return QByteArray(text);
}

const char* ruleWord(const Reminder& reminder) {
    switch (reminder.kind) {
    case Reminder::Kind::Lunar:
        return reminder.leap ? "lunar-leap" : "lunar";
    case Reminder::Kind::Once:
        return "once";
    case Reminder::Kind::Gregorian:
        break;
    }
    return "yearly";
}

// The year of origin and the days ahead stay out: a reminder given them later still names the
// same events, which a calendar then updates instead of doubling.
QByteArray occasionUid(const Reminder& reminder, const CivilDay& day) {
    char rule[48];
    std::snprintf(rule, sizeof rule, "%s %02d-%02d %04d-%02d-%02d\n", ruleWord(reminder),
                  reminder.month, reminder.day, day.year, day.month, day.day);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(rule));
    hash.addData(reminder.name.toUtf8());
    return hash.result().toHex() + "@zorviclock";
}

QByteArray productId(Language language) {
    return "-//zorviclock//Reminders//" + languageTag(language).toUpper().toLatin1();
}
} // namespace

QByteArray remindersCalendar(const std::vector<Reminder>& reminders, const CivilDay& from,
                             int years, Language language, const QDateTime& stamp) {
    const CivilDay end = stepMonths(from, 12 * std::max(years, 0), from.day);
    const QByteArray stampLine =
        "DTSTAMP:" + stamp.toUTC().toString("yyyyMMdd'T'HHmmss'Z'").toLatin1();

    QByteArray out;
    out.reserve(1024 + qsizetype(reminders.size()) * std::max(years, 1) * 400);
    appendLine(out, "BEGIN:VCALENDAR");
    appendLine(out, "VERSION:2.0");
    appendLine(out, "PRODID:" + productId(language));
    appendLine(out, "CALSCALE:GREGORIAN");

    QSet<QByteArray> written;
    for (const Reminder& reminder : reminders) {
        const QByteArray rule = textValue(reminderDateText(reminder, language));
        // A lunar year begins in January or February: the one before from's year may still
        // have its day on or after from.
        const int firstYear = reminder.kind == Reminder::Kind::Once ? reminder.year : from.year - 1;
        const int lastYear = reminder.kind == Reminder::Kind::Once ? reminder.year : end.year;
        for (int year = firstYear; year <= lastYear; ++year) {
            const std::optional<CivilDay> day = reminderDayIn(reminder, year);
            if (!day || *day < from || !(*day < end))
                continue;
            QByteArray uid = occasionUid(reminder, *day);
            if (written.contains(uid))
                continue;
            const QString title = reminderTitle(reminder, year, language);
            appendLine(out, "BEGIN:VEVENT");
            appendLine(out, "UID:" + uid);
            appendLine(out, stampLine);
            appendLine(out, "DTSTART;VALUE=DATE:" + dateValue(*day));
            appendLine(out, "DTEND;VALUE=DATE:" + dateValue(stepDays(*day, 1)));
            appendLine(out, "SUMMARY:" + textValue(title));
            appendLine(out, "DESCRIPTION:" + rule);
            // A day to remember, not time taken: the user stays free for other events.
            appendLine(out, "TRANSP:TRANSPARENT");
            if (reminder.daysAhead > 0) {
                const QByteArray days = QByteArray::number(reminder.daysAhead);
                appendLine(out, "BEGIN:VALARM");
                appendLine(out, "ACTION:DISPLAY");
                appendLine(out, "TRIGGER:-P" + days + 'D');
                appendLine(out, "DESCRIPTION:" +
                                    textValue(reminderNotice(title, reminder.daysAhead, language)));
                appendLine(out, "END:VALARM");
            }
            appendLine(out, "END:VEVENT");
            written.insert(std::move(uid));
        }
    }
    appendLine(out, "END:VCALENDAR");
    return out;
}
