#pragma once

#include <QString>
#include <QStringList>

// The alert player's command line: "PLAYER -playvol VOLUME -playfile FILE". A null or empty
// file leaves nothing after "-playfile ", and the player starts without a file.
QString alertPlayerCommand(const QString& player, int volume, const QString& filePath);

// Runs the first of alertPlayers that exists on filePath at the volume and waits for it.
// With none present nothing happens.
void runAlertPlayer(const QStringList& alertPlayers, int volume, const QString& filePath);
