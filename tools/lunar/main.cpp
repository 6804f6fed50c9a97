// zorviclock-lunar: prints the clock's lunar conversion for times or dates, one line each.
//
//   zorviclock-lunar 2007-12-04 1196697600
//
// A date YYYY-MM-DD is taken at 12:00 local time; a bare number is a time_t in seconds. Each
// line holds, separated by tabs: the argument, the lunar key, the month and day, the year's
// stem, branch and animal, and the three festival archive members in the order tar gets them
// (the lunar one empty outside the table).

#include "calendar/festival.h"
#include "calendar/lunar.h"

#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
// Returns null when the argument was understood, else why it was not.
const char* parseArgument(const char* text, time_t* t) {
    static const QRegularExpression dateForm(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    static const QRegularExpression secondsForm(QStringLiteral("^-?\\d+$"));
    const QString argument = QString::fromLocal8Bit(text);
    const QRegularExpressionMatch date = dateForm.match(argument);
    if (date.hasMatch()) {
        struct tm noon = {};
        noon.tm_year = date.captured(1).toInt() - 1900;
        noon.tm_mon = date.captured(2).toInt() - 1;
        noon.tm_mday = date.captured(3).toInt();
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        const struct tm asked = noon;
        *t = std::mktime(&noon);
        // mktime moves 02-30 on to March; such a day does not exist.
        if (*t == static_cast<time_t>(-1) || noon.tm_year != asked.tm_year ||
            noon.tm_mon != asked.tm_mon || noon.tm_mday != asked.tm_mday)
            return "no such day";
        return nullptr;
    }
    if (!secondsForm.match(argument).hasMatch())
        return "neither a time_t nor a date YYYY-MM-DD";
    errno = 0;
    const long long seconds = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE)
        return "out of the range of time_t";
    *t = static_cast<time_t>(seconds);
    return nullptr;
}

QString stemBranchAnimal(const QString& caption) {
    const QStringList lines = caption.split(QStringLiteral("\r\n"));
    return lines.size() < 4 ? QString() : lines[0] + lines[1] + lines[3];
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorviclock-lunar TIME_T|YYYY-MM-DD...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        time_t t = 0;
        struct tm local = {};
        const char* problem = parseArgument(argv[i], &t);
        if (!problem && !localtime_r(&t, &local))
            problem = "beyond the local calendar";
        if (problem) {
            // Keep the lines of the good arguments before this message.
            std::fflush(stdout);
            std::fprintf(stderr, "zorviclock-lunar: '%s': %s\n", argv[i], problem);
            status = 1;
            continue;
        }
        const LunarTexts texts = lunarTexts(t);
        QStringList members = festivalMemberNames(local, texts.key);
        while (members.size() < 3)
            members.append(QString());
        const QStringList fields =
            QStringList{argument, texts.key, texts.monthDay, stemBranchAnimal(texts.caption)} +
            members;
        std::printf("%s\n", fields.join(QLatin1Char('\t')).toUtf8().constData());
    }
    return status;
}
