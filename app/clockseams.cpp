#include "app/clockseams.h"

#include "calendar/festival.h"
#include "platform/runtimefolder.h"
#include "platform/systemclock.h"
#include "render/skinfolders.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The play that came with the clock: beside the program in the runnable folder, with the
// sounds it plays beside it (a play without them, such as another program's in a folder of
// programs, is no player of ours), else the installed one.
QString bundledPlayer() {
    const QString folder = QCoreApplication::applicationDirPath();
    if (!folder.isEmpty() && QFileInfo(folder + QStringLiteral("/sound")).isDir() &&
        QFileInfo::exists(folder + QStringLiteral("/play")))
        return folder + QStringLiteral("/play");
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("zorviclock/play"));
}
} // namespace

ClockSeams ClockSeams::system() {
    ClockSeams seams;
    seams.now = [] { return std::time(nullptr); };
    seams.setSystemTime = setSystemClock;
    seams.maySetSystemTime = maySetSystemClock;
    seams.festivalCache = defaultFestivalCache();
    const QString runtime = clockRuntimeFolder();
    if (!runtime.isEmpty())
        seams.chimeClaim = runtime + QStringLiteral("/chime-hour");
    seams.players.bundledPlayer = bundledPlayer();
    seams.skinsFolders = ::skinsFolders();
    seams.userSkinsFolder = ::userSkinsFolder();
    seams.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return seams;
}

std::chrono::milliseconds ClockSeams::bootClock() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::nanoseconds(ts.tv_nsec));
}
