#pragma once

#include "chime/playerrun.h"

#include <QString>
#include <QStringList>
#include <optional>

// The alert player's run: "PLAYER -playvol VOLUME -playfile FILE". A null or empty file
// leaves nothing after "-playfile", and the player starts without a file.
PlayerRun alertPlayerRun(const QString& player, int volume, const QString& filePath);

// The first of alertPlayers that exists, on filePath at the volume; none when none exists.
std::optional<PlayerRun> alertRun(const QStringList& alertPlayers, int volume,
                                  const QString& filePath);
