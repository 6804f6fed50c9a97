#pragma once

#include "chime/playerrun.h"

#include <QString>
#include <QStringList>
#include <optional>

// Where the players are: a local "play" program that chooses the sound itself, else the
// first alert player present. Paths relative to the working directory count from there.
struct ChimePlayers {
    QString localPlayer = QStringLiteral("./play");
    // The play of the installation or the runnable folder, taken when the local one is
    // missing or not the user's own; empty: none.
    QString bundledPlayer;
    QStringList alertPlayers = {QStringLiteral("/bin/alertprocess"),
                                QStringLiteral("/usr/SYSqtapp/phone/alertprocess")};
};

// The local player's run: "./play VOLUME HOUR".
PlayerRun localPlayerRun(const QString& player, int volume, int hour);

// How the sound of an hour is played, or none when there is no player. The local player,
// when present and the user's own (isTrustedFile), gets the volume and the hour; one that
// is not the user's own never runs, and one log line says why. Then the bundled player,
// when present and trusted; otherwise the alert player gets the hour's file from soundDir,
// joined to soundDir so that the player finds it from anywhere.
std::optional<PlayerRun> chimeRun(const ChimePlayers& players, const QString& soundDir, int volume,
                                  int hour);
