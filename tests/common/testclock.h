#pragma once

#include "app/clockseams.h"
#include "app/configrecord.h"
#include "app/myclock.h"
#include "tests/common/testskin.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

// What a clock shows when it is made: its face, or a calendar page.
enum class ClockFace { Clock, DayPage, MonthPage };

struct ClockOptions {
    QString skin = QStringLiteral("skin/flower"); // empty: no skin is loaded
    int size = 1;
    ClockFace face = ClockFace::Clock;
    std::optional<QPoint> position; // moved there before the skin is loaded
    bool autoHide = true;
    // Loaded instead of the skin when set, as the program starts: the skin, the size and the
    // face then come from the file, or are the first start's when there is none.
    QString settingsFile;

    // A clock as constructed: no skin loaded, no frame, no tick.
    static ClockOptions bare() {
        ClockOptions options;
        options.skin.clear();
        return options;
    }
};

// A clock for a test on a machine it cannot harm. The fixture owns a temporary folder, which is
// the working folder while it lives, holds the test skin as "skin/flower", and makes clocks
// whose wall clock and time since boot are the fixture's own, whose clock setter only takes
// note, whose festival cache is in the folder and whose players are the folder's "play" and
// "bin/alertprocess" (absent unless the test writes them). Its skins folders are the folder's
// "skins" (the user's) and "system-skins", and its file manager only takes note. The clocks live as
// long as the fixture, or until forget().
class TestClock {
public:
    TestClock();
    // The skin written as "skin/flower"; the folder made from folderTemplate when one is given,
    // as QTemporaryDir makes it.
    explicit TestClock(const TestSkinOptions& skin, const QString& folderTemplate = QString());
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    QString festivalCache() const { return filePath(QStringLiteral("festival-cache")); }

    // The fake machine; tests move the clocks forward and back through these.
    time_t now = 1196745045; // 2007-12-04 05:10:45 UTC
    std::chrono::milliseconds sinceBoot = std::chrono::hours(3);
    int setResult = 0;      // what setting the system clock returns; not 0 fails with EPERM
    QList<time_t> timesSet; // every time the clock asked to set the system clock to
    bool maySetTime = true; // whether the process may set the system clock
    QList<QUrl> urlsOpened; // every folder the clock asked the file manager to show

    ClockSeams seams();
    MyClock& make(const ClockOptions& options = {});
    MyClock& make(ClockSeams seams, const ClockOptions& options = {});
    // Deletes the clocks made so far.
    void forget();

private:
    QString m_startFolder;
    QTemporaryDir m_folder;
    std::vector<std::unique_ptr<MyClock>> m_clocks;
};

// The settings as a save by the clock stores them in its settings file, read back.
ConfigRecord savedSettings(MyClock& clock, const QString& settingsFile);

// Fills the frame with magenta, so that a redraw can be told from none.
void markFrame(MyClock& clock);
// Whether the middle of the frame is still magenta.
bool frameMarked(const MyClock& clock);
