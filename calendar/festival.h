#pragma once

#include "i18n/language.h"

#include <QString>
#include <QStringList>
#include <ctime>
#include <optional>

// Which occurrence of its weekday in the month a day of the month is: days 1 to 7 give 1,
// 29 to 31 give 5.
int weekOfMonth(int monthDay);

// The archive members that may hold the day's text, in the order tar is asked for them: the
// weekday rule ("days/M5W2D0.txt"), the fixed date ("days/M5D13.txt") and the lunar date
// ("days/L3D27.txt"). The lunar member is left out when the key is empty or not a lunar key.
// The archive keeps New Year's Eve (除夕) under the 30th of 腊月 only, so on the last day of a
// lunar year whose 腊月 has 29 days "days/L12D30.txt" is asked for as well, after the key's own.
QStringList festivalMemberNames(const struct tm& date, const QString& lunarKey,
                                bool lastDayOfYear = false);

// The archive of a language's festival texts and the encoding of its members: "data.tgz" in
// GB2312 for simplified Chinese, "data-zh_TW.tgz" and "data-en.tgz" in UTF-8. Every archive
// names its members alike ("days/M5D1.txt").
struct FestivalArchive {
    QString name = QStringLiteral("data.tgz");
    const char* encoding = "GB2312";
};
FestivalArchive festivalArchive(Language language);

// The shell command that extracts the day's members from data.tgz into the cache file:
// "tar -x" with the member names, then "-zf data.tgz -O >" and the cache path quoted for the
// shell.
QString festivalCommand(const struct tm& date, const QString& lunarKey, const QString& cachePath,
                        bool lastDayOfYear = false, const FestivalArchive& archive = {});

// The day's festival text, kept in a cache file that only the user can enter: extracted from
// the archive once a day, and read again on every redraw of that day's page.
class FestivalCache {
public:
    explicit FestivalCache(QString path = QString()) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    // The first line (at most 63 bytes, decoded from the archive's encoding) of the day's
    // festival text, or an empty string. Extracts from the archive in the working directory
    // into the cache file when the cache is missing or was filled for another date or
    // archive; otherwise reads the cache again. The folder is made (mode 0700) when it is
    // missing, and a folder open to others, a cache that is not a regular file of the user,
    // or an empty path give no text and one "[log]" line, never a read of someone else's
    // file.
    QString text(const struct tm& date, const QString& lunarKey, bool lastDayOfYear = false,
                 const FestivalArchive& archive = {});

    // Removes the cache file, so that the next lookup extracts the day's text afresh, and
    // lets a problem with the cache be logged again.
    void clear();

private:
    void tellProblem(const QString& problem);

    // What the file was filled with: the date, so that a file from an earlier day (left while
    // the clock face was shown, or by an earlier run) is never read as today's, and the
    // archive, since the first page of a run may be drawn before the table, and so the
    // language, is known, and its text must not be read as another language's.
    struct Fill {
        int day = 0;
        QString archive;
    };
    QString m_path;
    std::optional<Fill> m_filled;
    // The last problem told: the page is drawn again on every mode switch, and the log should
    // say why the text is missing once, not at every redraw.
    QString m_toldProblem;
};

// The clock's cache file: "$XDG_RUNTIME_DIR/zorviclock/calendar", a folder that only the user
// can enter and that ends with the session. Empty when XDG_RUNTIME_DIR is unset or not an
// absolute path; the clock then shows no festival texts.
QString defaultFestivalCache();
