#pragma once

#include "i18n/language.h"
#include "i18n/region.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>

class QProcess;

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

// The archive of a set of festival texts and the encoding of its members. Every archive names
// its members alike ("days/M5D1.txt").
struct FestivalArchive {
    QString name = QStringLiteral("data.tgz");
    const char* encoding = "GB2312";
};

// The archive of festival texts for a language and a region. A set is the festivals of one
// region in one script: simplified Chinese is always the mainland's "data.tgz" in GB2312 and
// English always the mainland's "data-en.tgz"; traditional Chinese is "data-zh_TW.tgz" for
// Taiwan, "data-zh_HK.tgz" for Hong Kong and Macau and "data-zh_Hant.tgz" for the mainland
// (zh-Hant without a territory). All but "data.tgz" are UTF-8. A caller that names no region
// gets the mainland's festivals.
FestivalArchive festivalArchive(Language language, Region region = Region::Mainland);

// What tar is asked to do: extract the day's members of the archive ("-x", the member names,
// "-zf ARCHIVE") to its standard output ("-O").
QStringList festivalTarArguments(const struct tm& date, const QString& lunarKey,
                                 bool lastDayOfYear = false, const FestivalArchive& archive = {});

// The day's festival texts, kept in a cache file that only the user can enter: extracted from
// the archive once a day, and read again on every redraw of that day's page. tar runs beside
// the clock, which never waits for it: the text of a day that is not yet in the cache comes
// later, and the cache says so through onArrival.
class FestivalCache {
public:
    // What is kept of tar's output: every member is a line of at most 63 bytes, and a day
    // has a few; the page shows no more than eventLimit of them.
    static constexpr qsizetype festivalOutputCap = 4096;
    static constexpr qsizetype eventLimit = 8;
    // A tar that has not ended by then is killed, and the day has what it gave.
    static constexpr std::chrono::seconds festivalTimeLimit{20};

    explicit FestivalCache(QString path = QString());
    ~FestivalCache();
    FestivalCache(const FestivalCache&) = delete;
    FestivalCache& operator=(const FestivalCache&) = delete;

    const QString& path() const { return m_path; }

    // Called from the event loop when a day's text asked for has come into the cache: the
    // page that asked is to be drawn again.
    void onArrival(std::function<void()> arrived) { m_arrived = std::move(arrived); }

    // The lines of the day's festival texts, in the archive's order (each at most 63 bytes,
    // decoded from the archive's encoding, without its line break; at most eventLimit), or
    // none. When the cache is missing or was filled for another date or archive, starts tar on
    // the archive in the working directory and returns none; tar's output, at most
    // festivalOutputCap bytes of it, becomes the cache when tar ends. Later lookups of the day read
    // the cache again. An archive that is not the user's own (isTrustedFile) is never read. The
    // folder is made (mode 0700) when it is missing, and a folder open to others, a cache that is
    // not a regular file of the user, or an empty path give no text and one "[log]" line, never a
    // read of someone else's file.
    QStringList texts(const struct tm& date, const QString& lunarKey, bool lastDayOfYear = false,
                      const FestivalArchive& archive = {});

    // Whether tar runs for a lookup.
    bool extracting() const { return m_tar != nullptr; }

    // Removes the cache file and stops a running tar, so that the next lookup extracts the
    // day's text afresh, and lets a problem with the cache be logged again.
    void clear();

private:
    // What the file was filled with: the date, so that a file from an earlier day (left while
    // the clock face was shown, or by an earlier run) is never read as today's, and the
    // archive, since the first page of a run may be drawn before the table, and so the
    // language, is known, and its text must not be read as another language's.
    struct Fill {
        int day = 0;
        QString archive;
        bool operator==(const Fill& other) const {
            return day == other.day && archive == other.archive;
        }
    };

    void tellProblem(const QString& problem);
    void extract(const QStringList& arguments, const Fill& fill);
    void finishExtraction();
    void stopExtraction();

    QString m_path;
    std::optional<Fill> m_filled;
    // The last problem told: the page is drawn again on every mode switch, and the log should
    // say why the text is missing once, not at every redraw.
    QString m_toldProblem;
    std::function<void()> m_arrived;
    // The running tar and what it extracts; its process object is a child of m_processes.
    QObject m_processes;
    QProcess* m_tar = nullptr;
    std::optional<Fill> m_extracting;
    QByteArray m_output;
};
// The clock's cache file: "calendar" in the clock's runtime folder (clockRuntimeFolder), a
// folder that only the user can enter and that ends with the session. Empty when there is
// none; the clock then shows no festival texts.
QString defaultFestivalCache();
