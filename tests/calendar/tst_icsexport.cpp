/*
 * Tests remindersCalendar, which writes reminders as an iCalendar file, by parsing its output with
 * libical. What libical reads is compared with what the clock's own reminder functions compute.
 * readWithLibical turns the file into plain Calendar and Event structs. lineProblem and
 * escapeProblem check line folding and text escapes that libical would pass anyway.
 * expectedOccasions rebuilds a reminder's events from reminderDayIn and reminderTitle, so dates,
 * titles, descriptions, alarms and UIDs are checked against those functions over a 30-year window.
 * The fixed kStamp serves as the export time, so every run writes the same output.
 */
#include "calendar/icsexport.h"
#include "calendar/remindertext.h"

#include "tests/common/reminderof.h"
#include <QDate>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <libical/ical.h>
#include <memory>

Q_DECLARE_METATYPE(Reminder)
Q_DECLARE_METATYPE(Reminder::Kind)
Q_DECLARE_METATYPE(Language)

namespace {
// The export window in years. A yearly reminder gives one event per year, so tests compare event
// counts with this value.
constexpr int kYears = 30;

CivilDay civilOf(const QDate& date) {
    return {date.year(), date.month(), date.day()};
}

QDate dateOf(const CivilDay& day) {
    return QDate(day.year, day.month, day.day);
}

// Only the date part of a libical time is kept; the time of day is dropped.
QDate dateOf(const icaltimetype& time) {
    return QDate(time.year, time.month, time.day);
}

const QDateTime kStamp(QDate(2026, 12, 13), QTime(9, 30, 5), QTimeZone::utc());

// An event as libical reads it back.
struct Event {
    QDate start;
    QDate end;
    bool allDay = false;
    QString summary;
    QString description;
    QString uid;
    QDateTime stamp;
    int alarms = 0;
    // If an event has several alarms, these three fields hold the last one read, because each
    // VALARM overwrites them.
    QString alarmAction;
    int alarmDaysBefore = 0;
    QString alarmDescription;
};

struct Calendar {
    // -1 means no VCALENDAR was read at all. Otherwise it holds the number of errors libical
    // recorded while parsing.
    int errors = -1;
    QString version;
    QString productId;
    QString scale;
    QList<Event> events;
};

QString textOf(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

Calendar readWithLibical(const QByteArray& ics) {
    Calendar calendar;
    // icalcomponent_free is the deleter, so the parsed tree is freed on every return path. A
    // failed parse gives null.
    const std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> root(
        icalparser_parse_string(ics.constData()), icalcomponent_free);
    // A null tree, or a top component that is not a VCALENDAR, leaves errors at -1, which every
    // check for 0 rejects.
    if (!root || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT)
        return calendar;
    icalcomponent* top = root.get();
    calendar.errors = icalcomponent_count_errors(top);
    if (icalproperty* p = icalcomponent_get_first_property(top, ICAL_VERSION_PROPERTY))
        calendar.version = textOf(icalproperty_get_version(p));
    if (icalproperty* p = icalcomponent_get_first_property(top, ICAL_PRODID_PROPERTY))
        calendar.productId = textOf(icalproperty_get_prodid(p));
    if (icalproperty* p = icalcomponent_get_first_property(top, ICAL_CALSCALE_PROPERTY))
        calendar.scale = textOf(icalproperty_get_calscale(p));
    for (icalcomponent* c = icalcomponent_get_first_component(top, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(top, ICAL_VEVENT_COMPONENT)) {
        Event event;
        const icaltimetype start = icalcomponent_get_dtstart(c);
        event.start = dateOf(start);
        event.end = dateOf(icalcomponent_get_dtend(c));
        // is_date is set for a DATE value, which is a start with no time of day, as all-day events
        // use.
        event.allDay = start.is_date != 0;
        event.summary = textOf(icalcomponent_get_summary(c));
        event.description = textOf(icalcomponent_get_description(c));
        event.uid = textOf(icalcomponent_get_uid(c));
        const icaltimetype stamp = icalcomponent_get_dtstamp(c);
        // The stamp is kept only when libical reads it as UTC. Otherwise it stays an invalid
        // QDateTime, and the stamp comparisons fail.
        if (icaltime_is_utc(stamp))
            event.stamp =
                QDateTime(QDate(stamp.year, stamp.month, stamp.day),
                          QTime(stamp.hour, stamp.minute, stamp.second), QTimeZone::utc());
        for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
            ++event.alarms;
            if (icalproperty* p = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY))
                event.alarmAction = textOf(icalproperty_get_value_as_string(p));
            if (icalproperty* p = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY)) {
                const icaldurationtype d = icalproperty_get_trigger(p).duration;
                const int days = int(d.weeks * 7 + d.days);
                const bool whole = d.hours == 0 && d.minutes == 0 && d.seconds == 0;
                // Only a negative trigger in whole days counts. -P3D gives 3; -PT24H gives -1
                // because hours are not counted as days; a positive P3D also gives -1.
                event.alarmDaysBefore = d.is_neg && whole ? days : -1;
            }
            if (icalproperty* p = icalcomponent_get_first_property(a, ICAL_DESCRIPTION_PROPERTY))
                event.alarmDescription = textOf(icalproperty_get_description(p));
        }
        calendar.events.append(event);
    }
    return calendar;
}

// What is wrong with the file's physical lines, or nothing: every line ends in CRLF and holds
// at most 75 octets of whole UTF-8 characters, and a line that is folded is cut no earlier
// than a character before the limit.
QString lineProblem(const QByteArray& ics) {
    if (!ics.endsWith("\r\n"))
        return QStringLiteral("no CRLF at the end");
    // The final CRLF is removed first, so splitting on LF leaves no empty last element. Every
    // element but the last must then end in CR.
    const QList<QByteArray> lines = ics.left(ics.size() - 2).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        if (!line.endsWith('\r') && i + 1 < lines.size())
            return where + QStringLiteral("LF without CR");
        if (line.endsWith('\r'))
            line.chop(1);
        // Once the line's own CR is removed, any CR still in the line is a bare one.
        if (line.contains('\r'))
            return where + QStringLiteral("CR without LF");
        // Lengths are counted in bytes, not characters.
        if (line.size() > 75)
            return where + QStringLiteral("%1 octets").arg(line.size());
        if (!QByteArrayView(line).isValidUtf8())
            return where + QStringLiteral("not whole UTF-8 characters");
        // A line is folded when the next line starts with a space. A folded line may fall short of
        // 75 bytes by at most three, room for a character of up to four bytes that did not fit: 72
        // bytes passes, 71 fails.
        const bool folded = i + 1 < lines.size() && lines[i + 1].startsWith(' ');
        if (folded && line.size() < 75 - 3)
            return where + QStringLiteral("folded early, at %1 octets").arg(line.size());
    }
    return QString();
}

// What is wrong with the escapes of the file's TEXT values (SUMMARY, DESCRIPTION), which a
// lenient reader would let pass: a comma or semicolon not escaped, a backslash before anything
// but a backslash, semicolon, comma or n.
QString escapeProblem(const QByteArray& ics) {
    QByteArray unfolded = ics;
    // Removing CRLF plus the single space that starts a continuation rejoins each property before
    // its value is read.
    unfolded.replace("\r\n ", "");
    for (const QByteArray& line : unfolded.split('\n')) {
        if (!line.startsWith("SUMMARY:") && !line.startsWith("DESCRIPTION:"))
            continue;
        // Only lines that start with exactly SUMMARY: or DESCRIPTION: get here, so the first colon
        // ends the name. chopped(1) drops the CR that splitting on LF leaves behind.
        const QByteArray value = line.mid(line.indexOf(':') + 1).chopped(1);
        for (qsizetype i = 0; i < value.size(); ++i) {
            const uchar c = static_cast<uchar>(value[i]);
            // Control characters other than tab also count as unescaped, so a raw line break in a
            // name is caught.
            if (c == ',' || c == ';' || (c < 0x20 && c != '\t'))
                return QString::fromUtf8("not escaped: " + line);
            if (c == '\\') {
                if (i + 1 == value.size() || !QByteArray("\\;,n").contains(value[i + 1]))
                    return QString::fromUtf8("a bad escape: " + line);
                // Skips the escaped character. Two backslashes followed by a comma therefore read
                // as an escaped backslash and then a bare comma, which fails.
                ++i;
            }
        }
    }
    return QString();
}

struct Expected {
    QDate day;
    QString title;
};

// The occasions from reminderDayIn, every year that can have one in the window.
QList<Expected> expectedOccasions(const Reminder& reminder, const QDate& from, int years,
                                  Language language) {
    const QDate end = from.addYears(years);
    QList<Expected> occasions;
    // Starts one year before from's year, because a lunar date can fall in the next civil year, as
    // the twelfth lunar month does. Days outside [from, from + years) are dropped, so a window
    // starting in 2026 asks the years 2025 to 2056.
    for (int year = from.year() - 1; year <= end.year(); ++year) {
        // Years that have no day, such as years past the lunar table or years other than a single
        // date's own, give no value and are skipped.
        const auto day = reminderDayIn(reminder, year);
        if (day && dateOf(*day) >= from && dateOf(*day) < end)
            occasions.append({dateOf(*day), reminderTitle(reminder, year, language)});
    }
    return occasions;
}
} // namespace

// The export as a second program, libical, reads it.
class TestIcsExport : public QObject {
    Q_OBJECT

private slots:
    void calendarHead();
    void occasions_data();
    void occasions();
    void summaries_data();
    void summaries();
    void uids_data();
    void uids();
    void uidsUniqueInABigBook();
    void aRepeatedReminderGivesItsEventsOnce();
    void stampInUtc();
    void alarms_data();
    void alarms();
};

void TestIcsExport::calendarHead() {
    // Runs once with no reminders and once with one, so the header and footer are checked with and
    // without events. The empty calendar must parse too.
    for (const std::vector<Reminder>& reminders :
         {std::vector<Reminder>{},
          std::vector<Reminder>{reminderOf(Reminder::Kind::Gregorian, 10, 1, "国庆")}}) {
        const QByteArray ics =
            remindersCalendar(reminders, {2026, 12, 13}, kYears, Language::Simplified, kStamp);
        QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
        QVERIFY(ics.endsWith("\r\nEND:VCALENDAR\r\n"));
        QVERIFY2(lineProblem(ics).isEmpty(), qPrintable(lineProblem(ics)));
        const Calendar calendar = readWithLibical(ics);
        QCOMPARE(calendar.errors, 0);
        QCOMPARE(calendar.version, QStringLiteral("2.0"));
        QVERIFY2(calendar.productId.contains(QLatin1String("zorviclock")),
                 qPrintable(calendar.productId));
        QCOMPARE(calendar.scale, QStringLiteral("GREGORIAN"));
        // A yearly Gregorian reminder gives exactly one event in each year of the window.
        QCOMPARE(calendar.events.size(), reminders.empty() ? 0 : kYears);
    }
}

void TestIcsExport::occasions_data() {
    QTest::addColumn<Reminder>("reminder");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QString>("firstTitle");
    QTest::addColumn<QString>("description");

    const auto lunar = Reminder::Kind::Lunar;
    const auto yearly = Reminder::Kind::Gregorian;
    const auto once = Reminder::Kind::Once;
    const QDate from(2026, 12, 13);
    // A year of origin of 1946 makes the first title say 81, the age at the first occasion. The 30
    // events then run to the 110th.
    QTest::newRow("八月初三 since 1946: the 81st to the 110th")
        << reminderOf(lunar, 8, 3, "奶奶生日", 1946) << from << Language::Simplified << 30
        << QDate(2027, 9, 3) << "奶奶生日（81周年）"
        << "八月初三";
    QTest::newRow("in English") << reminderOf(lunar, 8, 3, "Grandma", 1946) << from
                                << Language::English << 30 << QDate(2027, 9, 3)
                                << "Grandma (81 years)"
                                << "8th month, day 3";
    // The window's first day is included: an occasion on it is exported.
    QTest::newRow("a yearly date on the first day is its first event")
        << reminderOf(yearly, 12, 13, "结婚纪念日", 2000) << from << Language::Traditional << 30
        << QDate(2026, 12, 13) << "结婚纪念日（26週年）"
        << "每年12月13日";
    QTest::newRow("a yearly date the day before: next year's is the first")
        << reminderOf(yearly, 12, 12, "生日") << from << Language::Simplified << 30
        << QDate(2027, 12, 12) << "生日"
        << "每年12月12日";
    // A yearly 2-29 falls on 2-28 in common years, so it still gives one event every year.
    QTest::newRow("2-29 on 2-28 in common years")
        << reminderOf(yearly, 2, 29, "闰日") << from << Language::Simplified << 30
        << QDate(2027, 2, 28) << "闰日"
        << "每年2月29日";
    QTest::newRow("腊月三十 of a lunar year falls in the next civil year")
        << reminderOf(lunar, 12, 30, "除夕") << from << Language::Simplified << 30
        << QDate(2027, 2, 5) << "除夕"
        << "腊月三十";
    // A leap-month reminder falls back to the ordinary month in years that lack that leap month.
    QTest::newRow("a leap month's date, in the ordinary month without it")
        << reminderOf(lunar, 6, 1, "闰月", 0, true) << from << Language::Simplified << 30
        << QDate(2027, 7, 4) << "闰月"
        << "闰六月初一";
    QTest::newRow("a single date in the window")
        << reminderOf(once, 5, 1, "搬家", 2027) << from << Language::Simplified << 1
        << QDate(2027, 5, 1) << "搬家"
        << "2027年5月1日";
    QTest::newRow("a single date gone by") << reminderOf(once, 5, 1, "搬家", 2026) << from
                                           << Language::Simplified << 0 << QDate() << ""
                                           << "";
    // The window's end is excluded, so a single date exactly thirty years after from gives no
    // event.
    QTest::newRow("a single date thirty years on: past the window")
        << reminderOf(once, 12, 13, "搬家", 2056) << from << Language::Simplified << 0 << QDate()
        << ""
        << "";
    // The lunar table ends with 2100, so a window from 2090 holds only 11 lunar events. The next
    // row shows that a Gregorian reminder keeps all 30.
    QTest::newRow("the lunar table ends with 2100")
        << reminderOf(lunar, 1, 1, "春节") << QDate(2090, 1, 1) << Language::Simplified << 11
        << QDate(2090, 1, 30) << "春节"
        << "正月初一";
    QTest::newRow("a yearly date goes on past the lunar table")
        << reminderOf(yearly, 1, 1, "元旦") << QDate(2090, 1, 1) << Language::Simplified << 30
        << QDate(2090, 1, 1) << "元旦"
        << "每年1月1日";
}

// Every event is all-day on the day reminderDayIn gives its year, ends the next day and is
// named for that year's occasion.
void TestIcsExport::occasions() {
    QFETCH(Reminder, reminder);
    QFETCH(QDate, from);
    QFETCH(Language, language);
    QFETCH(int, count);
    QFETCH(QDate, first);
    QFETCH(QString, firstTitle);
    QFETCH(QString, description);

    const QByteArray ics = remindersCalendar({reminder}, civilOf(from), kYears, language, kStamp);
    QVERIFY2(lineProblem(ics).isEmpty(), qPrintable(lineProblem(ics)));
    const Calendar calendar = readWithLibical(ics);
    QCOMPARE(calendar.errors, 0);
    QCOMPARE(calendar.events.size(), count);
    // The expected events come from the same functions the clock uses, and their number must also
    // equal the row's count.
    const QList<Expected> expected = expectedOccasions(reminder, from, kYears, language);
    QCOMPARE(expected.size(), count);
    for (int i = 0; i < count; ++i) {
        const Event& event = calendar.events[i];
        QVERIFY(event.allDay);
        QCOMPARE(event.start, expected[i].day);
        // DTEND is the day after the start, since an all-day event's end day is not part of it.
        QCOMPARE(event.end, expected[i].day.addDays(1));
        QCOMPARE(event.summary, expected[i].title);
        QCOMPARE(event.description, description);
        // These rows pass no days-ahead value to reminderOf and expect no alarm.
        QCOMPARE(event.alarms, 0);
    }
    if (count > 0) {
        QCOMPARE(calendar.events[0].start, first);
        QCOMPARE(calendar.events[0].summary, firstTitle);
    }
}

void TestIcsExport::summaries_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folded");

    // Backslashes and the letters backslash-n in the name are literal text. They must be escaped,
    // not passed through as escapes.
    QTest::newRow("commas, semicolons, backslashes and quotes")
        << R"(Tom, Ann; "the twins" \ co. \, \n \\)" << true;
    QTest::newRow("Chinese punctuation") << "奶奶生日，农历；“八月”" << false;
    // A name that looks like a property line must stay inside SUMMARY's value.
    QTest::newRow("a colon, as in a property") << "SUMMARY:DTSTART;VALUE=DATE:x" << false;
    QTest::newRow("200 ASCII characters") << QString(200, QLatin1Char('a')) << true;
    // Thirty-four copies of six three-byte characters give 204, cut to 200, so every fold has to
    // fall between three-byte characters.
    QTest::newRow("200 Chinese characters, three octets each")
        << QString::fromUtf8("外婆八十大寿").repeated(34).left(200) << true;
    // Each repeat mixes one-, two-, three- and four-byte characters with a comma that is escaped.
    // The 75-byte folds therefore fall at varying places within characters.
    QTest::newRow("200 characters of one to four octets, folded at every offset")
        << QString::fromUtf8("a生é🎂,").repeated(34).left(200) << true;
    // Seventy x's followed by commas, each escaped to two bytes, put the first fold among escapes.
    QTest::newRow("escapes at the fold")
        << QString(70, QLatin1Char('x')) + QString(130, QLatin1Char(',')) << true;
    // The name holds an LF, a CRLF and a lone CR. Each reads back as a single LF, as lineFeeds
    // below expects.
    QTest::newRow("a line break, which only the writer's caller can give")
        << "第一行\n第二行\r\n第三行\r第四行" << true;
    // A trailing backslash must be escaped itself, or escapeProblem finds a backslash with nothing
    // after it.
    QTest::newRow("a name that ends in a backslash") << "a\\" << false;
}

// The summary and the alarm's text read back as the titles the clock shows, however long or
// odd the name; the lines stay within 75 octets of whole characters.
void TestIcsExport::summaries() {
    QFETCH(QString, name);
    QFETCH(bool, folded);
    // The last three arguments give 1946 as the year of origin, no leap month and 3 days ahead, so
    // every event carries an alarm whose text is checked below.
    const Reminder reminder = reminderOf(Reminder::Kind::Lunar, 8, 3, name, 1946, false, 3);
    const QByteArray ics =
        remindersCalendar({reminder}, {2026, 12, 13}, kYears, Language::Simplified, kStamp);
    QVERIFY2(lineProblem(ics).isEmpty(), qPrintable(lineProblem(ics)));
    QVERIFY2(escapeProblem(ics).isEmpty(), qPrintable(escapeProblem(ics)));
    // folded says whether any line has to wrap; short names must not be folded.
    QCOMPARE(ics.contains("\r\n "), folded);
    const Calendar calendar = readWithLibical(ics);
    QCOMPARE(calendar.errors, 0);
    const QList<Expected> expected =
        expectedOccasions(reminder, QDate(2026, 12, 13), kYears, Language::Simplified);
    QCOMPARE(calendar.events.size(), expected.size());
    // A line break stays one: CR LF and a lone CR read back as LF.
    const auto lineFeeds = [](QString text) {
        return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    };
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(calendar.events[i].summary, lineFeeds(expected[i].title));
        // A title can add an age after the name, so the name is checked only as its start.
        QVERIFY(calendar.events[i].summary.startsWith(lineFeeds(name)));
        QCOMPARE(calendar.events[i].alarmDescription,
                 lineFeeds(reminderNotice(expected[i].title, 3, Language::Simplified)));
    }
}

void TestIcsExport::uids_data() {
    QTest::addColumn<Reminder>("first");
    QTest::addColumn<Reminder>("second");
    QTest::addColumn<bool>("same");

    const auto lunar = Reminder::Kind::Lunar;
    const auto yearly = Reminder::Kind::Gregorian;
    const Reminder birthday = reminderOf(lunar, 8, 3, "奶奶生日", 1946, false, 3);
    QTest::newRow("the same reminder again") << birthday << birthday << true;
    // Neither the year of origin nor, in the next row, the days ahead takes part in the UID.
    QTest::newRow("another year of origin: the same events, retitled")
        << birthday << reminderOf(lunar, 8, 3, "奶奶生日", 1950, false, 3) << true;
    QTest::newRow("other days ahead: the same events")
        << birthday << reminderOf(lunar, 8, 3, "奶奶生日", 1946, false, 7) << true;
    QTest::newRow("another name") << birthday << reminderOf(lunar, 8, 3, "爷爷生日", 1946, false, 3)
                                  << false;
    // The name is compared case-sensitively when UIDs are formed.
    QTest::newRow("a name that differs in one letter's case")
        << reminderOf(yearly, 5, 1, "Mum") << reminderOf(yearly, 5, 1, "mum") << false;
    // A Gregorian and a lunar reminder on the same day still get different UIDs, since the rule is
    // part of the input.
    QTest::newRow("a yearly date on the lunar one's day in 2027")
        << reminderOf(yearly, 9, 3, "奶奶生日") << reminderOf(lunar, 8, 3, "奶奶生日") << false;
    QTest::newRow("the leap month's date and the ordinary one, on one day without the leap")
        << reminderOf(lunar, 6, 1, "生日", 0, true) << reminderOf(lunar, 6, 1, "生日") << false;
}

// A UID depends on the rule, the name and the day alone: a second export at another time gives
// the same ones, two reminders that differ in rule or name never share one.
void TestIcsExport::uids() {
    QFETCH(Reminder, first);
    QFETCH(Reminder, second);
    QFETCH(bool, same);
    const CivilDay from{2026, 12, 13};
    // The second export uses another time, 40 days and 1234 seconds later, and another language.
    // Only DTSTAMP may differ when same is true.
    const QDateTime later = kStamp.addDays(40).addSecs(1234);
    const Calendar a =
        readWithLibical(remindersCalendar({first}, from, kYears, Language::Simplified, kStamp));
    const Calendar b =
        readWithLibical(remindersCalendar({second}, from, kYears, Language::English, later));
    QCOMPARE(a.events.size(), kYears);
    QCOMPARE(b.events.size(), kYears);
    QSet<QString> uidsA;
    QSet<QString> uidsB;
    for (int i = 0; i < kYears; ++i) {
        // Each UID is 40 lowercase hex digits followed by @zorviclock.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{40}@zorviclock$"))
                     .match(a.events[i].uid)
                     .hasMatch(),
                 qPrintable(a.events[i].uid));
        QCOMPARE(a.events[i].stamp, kStamp);
        QCOMPARE(b.events[i].stamp, later);
        uidsA.insert(a.events[i].uid);
        uidsB.insert(b.events[i].uid);
        if (same)
            QCOMPARE(b.events[i].uid, a.events[i].uid);
    }
    // Within one export, all 30 UIDs are distinct.
    QCOMPARE(uidsA.size(), kYears);
    QCOMPARE(uidsB.size(), kYears);
    // Identical reminders share all their UIDs, and differing ones share none.
    QCOMPARE(uidsA.intersects(uidsB), same);
    if (!same) {
        // When the UIDs differ, exporting both reminders together keeps all 60 events; none are
        // merged.
        const Calendar both = readWithLibical(
            remindersCalendar({first, second}, from, kYears, Language::Simplified, kStamp));
        QCOMPARE(both.events.size(), 2 * kYears);
    }
}

// One name on every day of the year, yearly and lunar: 2 × 365 × 30 events, no UID twice.
void TestIcsExport::uidsUniqueInABigBook() {
    std::vector<Reminder> reminders;
    // 2028 is a leap year, so this loop gives 366 Gregorian reminders, 2-29 included. The lunar
    // loop adds 12 × 30 = 360.
    for (QDate d(2028, 1, 1); d.year() == 2028; d = d.addDays(1))
        reminders.push_back(reminderOf(Reminder::Kind::Gregorian, d.month(), d.day(), "生日"));
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 30; ++day)
            reminders.push_back(reminderOf(Reminder::Kind::Lunar, month, day, "生日"));
    }
    const QByteArray ics =
        remindersCalendar(reminders, {2026, 12, 13}, kYears, Language::Simplified, kStamp);
    QVERIFY2(lineProblem(ics).isEmpty(), qPrintable(lineProblem(ics)));
    const Calendar calendar = readWithLibical(ics);
    QCOMPARE(calendar.errors, 0);
    // The expected count is summed from expectedOccasions rather than assumed to be 30 per
    // reminder.
    int expected = 0;
    for (const Reminder& reminder : reminders)
        expected += int(
            expectedOccasions(reminder, QDate(2026, 12, 13), kYears, Language::Simplified).size());
    QCOMPARE(calendar.events.size(), expected);
    QSet<QString> uids;
    for (const Event& event : calendar.events)
        uids.insert(event.uid);
    QCOMPARE(uids.size(), expected);
}

// The same reminder twice in the list, as a repeated line of the file, is one event a day:
// a calendar reads a UID given twice as one event changed.
void TestIcsExport::aRepeatedReminderGivesItsEventsOnce() {
    const Reminder birthday = reminderOf(Reminder::Kind::Lunar, 8, 3, "奶奶生日", 1946);
    Reminder ahead = birthday;
    // Same rule, name and day as birthday, but 7 days ahead, so by the uids rows its UIDs equal
    // birthday's.
    ahead.daysAhead = 7;
    const Calendar calendar = readWithLibical(remindersCalendar(
        {birthday, ahead, birthday}, {2026, 12, 13}, kYears, Language::Simplified, kStamp));
    // Three reminders with matching UIDs give only the 30 events of one.
    QCOMPARE(calendar.events.size(), kYears);
    // The first wins.
    QCOMPARE(calendar.events[0].alarms, 0);
}

void TestIcsExport::stampInUtc() {
    // Shanghai is 8 hours ahead of UTC, so 08:00 there is 00:00 UTC, and DTSTAMP must end in
    // T000000Z.
    const QDateTime shanghai(QDate(2026, 12, 13), QTime(8, 0),
                             QTimeZone(QByteArrayLiteral("Asia/Shanghai")));
    const QByteArray ics = remindersCalendar({reminderOf(Reminder::Kind::Gregorian, 1, 1, "元旦")},
                                             {2026, 12, 13}, 1, Language::Simplified, shanghai);
    QVERIFY(ics.contains("\r\nDTSTAMP:20261213T000000Z\r\n"));
    const Calendar calendar = readWithLibical(ics);
    QCOMPARE(calendar.events.size(), 1);
    // QDateTime compares instants, so the UTC stamp read back equals the Shanghai time.
    QCOMPARE(calendar.events[0].stamp, shanghai);
}

void TestIcsExport::alarms_data() {
    QTest::addColumn<int>("daysAhead");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("firstNotice"); // empty: no alarm

    QTest::newRow("none on the day alone") << 0 << Language::Simplified << "";
    QTest::newRow("a day before") << 1 << Language::Simplified << "明天：奶奶生日（81周年）";
    QTest::newRow("three days before") << 3 << Language::Traditional << "3天後：奶奶生日（81週年）";
    QTest::newRow("a week before, in English")
        << 7 << Language::English << "In 7 days: 奶奶生日 (81 years)";
}

// A reminder with days ahead alerts that many days before each occasion, with the notice the
// clock shows then.
void TestIcsExport::alarms() {
    QFETCH(int, daysAhead);
    QFETCH(Language, language);
    QFETCH(QString, firstNotice);
    const Reminder reminder =
        reminderOf(Reminder::Kind::Lunar, 8, 3, "奶奶生日", 1946, false, daysAhead);
    const Calendar calendar =
        readWithLibical(remindersCalendar({reminder}, {2026, 12, 13}, kYears, language, kStamp));
    QCOMPARE(calendar.errors, 0);
    QCOMPARE(calendar.events.size(), kYears);
    for (const Event& event : calendar.events) {
        // Zero days ahead gives no VALARM; any other value gives exactly one per event.
        QCOMPARE(event.alarms, daysAhead > 0 ? 1 : 0);
        if (daysAhead == 0)
            continue;
        QCOMPARE(event.alarmAction, QStringLiteral("DISPLAY"));
        // The trigger must be exactly daysAhead whole days before the start, as readWithLibical
        // decodes it.
        QCOMPARE(event.alarmDaysBefore, daysAhead);
        // The alarm text is what reminderNotice gives for that event's own summary, so it follows
        // each year's title.
        QCOMPARE(event.alarmDescription, reminderNotice(event.summary, daysAhead, language));
    }
    // The fixed text for the first event pins the wording per language, which comparing with
    // reminderNotice alone would not do.
    if (daysAhead > 0)
        QCOMPARE(calendar.events[0].alarmDescription, firstNotice);
}

QTEST_APPLESS_MAIN(TestIcsExport)
#include "tst_icsexport.moc"
