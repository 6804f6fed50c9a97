#pragma once

#include <QString>
#include <QStringList>

// Where the players are: a local "play" program that chooses the sound itself, else the
// first alert player present. Paths relative to the working directory count from there.
struct ChimePlayers {
    QString localPlayer = QStringLiteral("./play");
    QStringList alertPlayers = {QStringLiteral("/bin/alertprocess"),
                                QStringLiteral("/usr/SYSqtapp/phone/alertprocess")};
};

// The local player's command line: "./play VOLUME HOUR".
QString localPlayerCommand(const QString& player, int volume, int hour);

// Plays the sound of an hour and returns when the player's command has returned. The local
// player, when present, gets the volume and the hour; otherwise the alert player gets the
// hour's file from soundDir, joined to soundDir so that the player finds it from anywhere.
void playChime(const ChimePlayers& players, const QString& soundDir, int volume, int hour);
