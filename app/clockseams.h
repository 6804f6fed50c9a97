#pragma once

#include "chime/playchime.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <ctime>
#include <functional>

// What the clock takes from the machine besides the window system: the wall clock, the
// right to set it, the paths of the festival cache, the sound players and the skins folders,
// and the file manager. The
// program uses the real ones; tests hand in their own so that they never touch the machine.
struct ClockSeams {
    std::function<time_t()> now;
    // Time since boot that keeps counting through suspend and never jumps with the wall
    // clock: it tells a repeated wall-clock hour from a doubled tick.
    std::function<std::chrono::milliseconds()> sinceBoot = bootClock;
    // Sets the system clock; returns 0, or -1 with errno set.
    std::function<int(time_t)> setSystemTime;
    // Whether setting it can succeed at all: the restore command is offered greyed otherwise.
    std::function<bool()> maySetSystemTime = [] { return false; };
    // The festival cache file in a folder of the user's own; empty (no festival texts) when
    // the session gives no runtime folder.
    QString festivalCache;
    // The file in the runtime folder where the clocks of the session note the hour last
    // chimed (claimChimeHour); empty: this clock chimes every hour by itself.
    QString chimeClaim;
    ChimePlayers players;
    // Where the skin submenu finds skins besides the shipped ones, the user's folder first,
    // and the user's folder, which "Open skins folder" creates and shows; none by default.
    QStringList skinsFolders;
    QString userSkinsFolder;
    // Shows a folder in the desktop's file manager; false when nothing could.
    std::function<bool(const QUrl&)> openUrl = [](const QUrl&) { return false; };

    static ClockSeams system();
    static std::chrono::milliseconds bootClock();
};
