// zorviclock-lunar: prints the clock's lunar conversion for dates or times, one line each.
//
//   zorviclock-lunar 2007-12-04 1196697600
//
// A date YYYY-MM-DD or YYYYMMDD is that civil date, the same in every time zone; any other
// number is a time_t in seconds, taken as the local date of that instant in the user's time zone.
// Each line holds, separated by tabs: the argument, the lunar key, the month and day, the year's
// stem, branch and animal, the three festival archive members in the order tar gets them
// (the lunar one empty outside the table; on New Year's Eve of a year whose 腊月 has 29 days
// it names days/L12D30.txt too, after a blank), the solar term of the date or nothing, and
// the day's mark in mainland China ("休 NAME" for a public holiday, "班 NAME" for a make-up
// workday) or nothing, from the shipped table and holidays.txt in the working folder.
//
// --reminders lists the user's reminders of the coming year, --export-ics writes them as an
// iCalendar file (reminderlist.h).

#include "calendar/civildate.h"
#include "calendar/datestep.h"
#include "calendar/festival.h"
#include "calendar/holidaynames.h"
#include "calendar/holidays.h"
#include "calendar/lunar.h"
#include "calendar/lunarback.h"
#include "calendar/lunaryears.h"
#include "calendar/solarterms.h"
#include "tools/lunar/logtostderr.h"
#include "tools/lunar/reminderlist.h"

#include <QByteArray>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {
struct Day {
    int64_t year = 0;
    int month = 0;
    int day = 0;
    int weekday = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsValue(const char* text, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// Whether text has the form, 'd' standing for an ASCII digit.
template <std::size_t N> bool hasForm(const char* text, const char (&form)[N]) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (form[i] == 'd' ? !isDigit(text[i]) : text[i] != form[i])
            return false;
    }
    return text[N - 1] == '\0';
}

bool isSecondsForm(const char* text) {
    if (*text == '-')
        ++text;
    if (!*text)
        return false;
    for (; *text; ++text) {
        if (!isDigit(*text))
            return false;
    }
    return true;
}

// Returns null when the argument was understood, else why it was not.
const char* parseArgument(const char* text, Day* day) {
    // Eight digits are a date YYYYMMDD: as seconds they would all fall in 1970 to 1973,
    // before the lunar table begins.
    const bool compact = hasForm(text, "dddddddd");
    if (compact || hasForm(text, "dddd-dd-dd")) {
        day->year = digitsValue(text, 4);
        day->month = digitsValue(text + (compact ? 4 : 5), 2);
        day->day = digitsValue(text + (compact ? 6 : 8), 2);
        if (!isCivilDate(day->year, day->month, day->day))
            return "no such day";
        day->weekday = weekdayOf({int(day->year), day->month, day->day});
        return nullptr;
    }
    if (!isSecondsForm(text))
        return "neither a time_t nor a date YYYY-MM-DD or YYYYMMDD";
    errno = 0;
    const long long seconds = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE)
        return "out of the range of time_t";
    const time_t t = static_cast<time_t>(seconds);
    struct tm local = {};
    if (!localtime_r(&t, &local))
        return "beyond the local calendar";
    *day = {int64_t(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
    return nullptr;
}

QString stemBranchAnimal(const QString& caption) {
    const QStringList lines = caption.split(QStringLiteral("\r\n"));
    return lines.size() < 4 ? QString() : lines[0] + lines[1] + lines[3];
}

QString solarTermOfDate(const Day& day) {
    if (day.year < solarTermFirstYear || day.year > solarTermLastYear)
        return QString();
    return solarTermName(solarTermOn(int(day.year), day.month, day.day));
}

QString holidayColumn(const HolidayTable& table, const Day& day) {
    if (day.year < 1 || day.year > 9999)
        return QString();
    const HolidayMark mark = table.mark(int(day.year), day.month, day.day);
    const QString name = holidayName(mark, Language::Simplified);
    const QString word = dayOffWord(mark.kind, Language::Simplified);
    return name.isEmpty() ? word : word + QLatin1Char(' ') + name;
}

// The table with the user's days; what the user's file could not give goes to standard
// error, so that standard output holds the dates' lines alone.
HolidayTable holidayTable() {
    return withLogOnStderr([] {
        HolidayTable table = HolidayTable::shipped();
        table.addUserFile(userHolidayFileName());
        return table;
    });
}

// A whole number of at most four ASCII digits; -1 for anything else.
int smallNumber(const char* text) {
    int value = 0;
    int digits = 0;
    for (; isDigit(*text) && digits < 4; ++text, ++digits)
        value = value * 10 + (*text - '0');
    return digits > 0 && *text == '\0' ? value : -1;
}

// --to-gregorian YEAR LMONTH LDAY [leap]: the civil date of a lunar date, or why there is none.
int toGregorian(int count, char** words) {
    const bool leap = count == 4 && QByteArray(words[3]) == "leap";
    const int year = count >= 3 ? smallNumber(words[0]) : -1;
    const int month = count >= 3 ? smallNumber(words[1]) : -1;
    const int day = count >= 3 ? smallNumber(words[2]) : -1;
    if ((count != 3 && !leap) || year < 0 || month < 0 || day < 0) {
        std::fputs("usage: zorviclock-lunar --to-gregorian YEAR LMONTH LDAY [leap]\n", stderr);
        return 2;
    }
    const std::optional<CivilDay> date = civilDayOfLunar(year, month, day, leap);
    if (!date) {
        std::fprintf(stderr,
                     "zorviclock-lunar: the lunar year %d has no %sday %d of month %d "
                     "(the table covers %d to %d)\n",
                     year, leap ? "leap " : "", day, month, lunarFirstYear,
                     lunarFirstYear + lunarYearCount - 1);
        return 1;
    }
    std::printf("%04d-%02d-%02d\n", date->year, date->month, date->day);
    return 0;
}
} // namespace

const char kUsage[] = "usage: zorviclock-lunar TIME_T|YYYY-MM-DD|YYYYMMDD...\n"
                      "       zorviclock-lunar --to-gregorian YEAR LMONTH LDAY [leap]\n"
                      "       zorviclock-lunar --reminders [FILE]\n"
                      "       zorviclock-lunar --export-ics FILE [OUT]\n";

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (QByteArray(argv[1]) == "--to-gregorian")
        return toGregorian(argc - 2, argv + 2);
    if (QByteArray(argv[1]) == "--reminders")
        return listReminders(argc - 2, argv + 2);
    if (QByteArray(argv[1]) == "--export-ics")
        return exportReminders(argc - 2, argv + 2);
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--help" || arg == "-h") {
            std::printf(
                "%s\n"
                "Prints the clock's lunar date of each day, one tab-separated line each:\n"
                "the argument, the lunar key, the lunar month and day, the year's stem,\n"
                "branch and animal, the festival archive members for the weekday, the\n"
                "fixed date and the lunar date, the solar term, and the day's mark in\n"
                "mainland China: \"休 NAME\" for a public holiday, \"班 NAME\" for a make-up\n"
                "workday, from the shipped table and ./holidays.txt.\n"
                "\n"
                "  YYYY-MM-DD   that civil date, the same in every time zone; also YYYYMMDD\n"
                "  TIME_T       seconds since 1970: the local date of that moment\n"
                "  --to-gregorian YEAR LMONTH LDAY [leap]\n"
                "               the civil date of a lunar date: YEAR is the year its first\n"
                "               month begins in (2000 to 2100), \"leap\" its leap month\n"
                "  --reminders [FILE]\n"
                "               the reminders of the coming year, by date: the date, the\n"
                "               weekday, the days from today, the title and the date rule;\n"
                "               FILE defaults to ~/.config/zorviclock/reminders.txt\n"
                "  --export-ics FILE [OUT]\n"
                "               the reminders of the next 30 years as an iCalendar file\n"
                "               for a calendar program, to OUT or standard output\n"
                "  -h, --help   print this help and exit\n"
                "  --version    print the version and exit\n"
                "\n"
                "See zorviclock-lunar(1).\n",
                kUsage);
            return 0;
        }
        if (arg == "--version") {
            std::printf("zorviclock-lunar %s\n", ZORVI_VERSION);
            return 0;
        }
    }
    int status = 0;
    const QLatin1Char tab('\t');
    const HolidayTable holidays = holidayTable();
    for (int i = 1; i < argc; ++i) {
        Day day;
        if (const char* problem = parseArgument(argv[i], &day)) {
            // Keep the lines of the good arguments before this message.
            std::fflush(stdout);
            std::fprintf(stderr, "zorviclock-lunar: '%s': %s\n", argv[i], problem);
            status = 1;
            continue;
        }
        const LunarTexts texts = lunarTextsOfDate(day.year, day.month, day.day);
        struct tm date = {};
        date.tm_mon = day.month - 1;
        date.tm_mday = day.day;
        date.tm_wday = day.weekday;
        const QStringList members =
            festivalMemberNames(date, festivalKey(texts), texts.lastDayOfYear);
        QString line = QString::fromLocal8Bit(argv[i]) + tab + texts.key + tab + texts.monthDay +
                       tab + stemBranchAnimal(texts.caption);
        for (int m = 0; m < 2; ++m)
            line += tab + members.value(m);
        // The lunar members share one column, so that the columns stay the same on every line.
        line += tab + members.mid(2).join(QLatin1Char(' '));
        line += tab + solarTermOfDate(day);
        line += tab + holidayColumn(holidays, day) + QLatin1Char('\n');
        const QByteArray bytes = line.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    return status;
}
