#include "calendar/festival.h"

#include "platform/shell.h"
#include "platform/textemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cstdio>
#include <cstring>

namespace {
const char* const weekdayRuleMember = "days/M%1W%1D%1.txt";
const char* const fixedDateMember = "days/M%1D%1.txt";
const char* const lunarMember = "days/%1.txt";
const char* const extractCommand = "tar -x %1 %1 %1 -zf data.tgz -O >%2";
const char* const extractCommandNoLunar = "tar -x %1 %1 -zf data.tgz -O >%2";

// The date each cache file was filled for, so that a file from an earlier day (left while the
// clock face was shown, or by an earlier run) is never read as today's.
QHash<QString, int>& filledFor() {
    static QHash<QString, int> dates;
    return dates;
}

int dayOf(const struct tm& date) {
    return date.tm_year * 10000 + date.tm_mon * 100 + date.tm_mday;
}

bool isLunarKey(const QString& key) {
    static const QRegularExpression form(QStringLiteral("^L[0-9]{1,2}D[0-9]{1,2}$"));
    return form.match(key).hasMatch();
}

// The default path goes to the shell as it is; anything unusual is quoted so that it stays
// one word.
QString shellWord(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+,:@%-]+$"));
    if (plain.match(text).hasMatch())
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString readFirstLine(const QString& path) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "r");
    if (!file)
        return QString();
    char line[64];
    QString text;
    if (std::fgets(line, sizeof line, file)) {
        // A line cut inside a two-byte character loses that half character.
        QStringDecoder decoder("GB2312");
        text = decoder.decode(QByteArrayView(line, std::strlen(line)));
    }
    std::fclose(file);
    return text;
}
} // namespace

int weekOfMonth(int monthDay) {
    return monthDay > 0 ? (monthDay + 6) / 7 : 0;
}

QStringList festivalMemberNames(const struct tm& date, const QString& lunarKey) {
    const int month = date.tm_mon + 1;
    QStringList names = {
        fillTemplate(QLatin1String(weekdayRuleMember),
                     {month, weekOfMonth(date.tm_mday), date.tm_wday}),
        fillTemplate(QLatin1String(fixedDateMember), {month, date.tm_mday}),
    };
    if (isLunarKey(lunarKey))
        names.append(fillTemplate(QLatin1String(lunarMember), lunarKey));
    return names;
}

QString festivalCommand(const struct tm& date, const QString& lunarKey, const QString& cachePath) {
    const QStringList names = festivalMemberNames(date, lunarKey);
    QString command = QLatin1String(names.size() == 3 ? extractCommand : extractCommandNoLunar);
    for (const QString& name : names)
        command = fillTemplate(command, name);
    return fillTemplate(command, shellWord(cachePath));
}

QString festivalText(const struct tm& date, const QString& lunarKey, const QString& cachePath) {
    const int day = dayOf(date);
    const auto filled = filledFor().constFind(cachePath);
    const bool filledToday = filled != filledFor().constEnd() && *filled == day;
    const QFileInfo cache(cachePath);
    // The clock never makes a link there; writing through one would fill some other file.
    if (cache.isSymLink() || (!filledToday && cache.exists()))
        clearFestivalCache(cachePath);
    if (!QFileInfo::exists(cachePath)) {
        // The shell creates the file even when tar finds nothing: an empty cache is the
        // answer for the whole day.
        runShell(festivalCommand(date, lunarKey, cachePath));
        filledFor().insert(cachePath, day);
    }
    return readFirstLine(cachePath);
}

void clearFestivalCache(const QString& cachePath) {
    filledFor().remove(cachePath);
    runShell(QStringLiteral("rm -f ") + shellWord(cachePath));
}
