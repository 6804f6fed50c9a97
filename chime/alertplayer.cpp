/*
 * Builds the command line for the alert player and picks the first listed player whose path
 * exists.
 */
#include "chime/alertplayer.h"

#include <QFile>

PlayerRun alertPlayerRun(const QString& player, int volume, const QString& filePath) {
    QStringList arguments = {QStringLiteral("-playvol"), QString::number(volume),
                             QStringLiteral("-playfile")};
    // A null or empty path adds no argument, so "-playfile" ends the list.
    if (!filePath.isEmpty())
        arguments.append(filePath);
    return {player, arguments};
}

std::optional<PlayerRun> alertRun(const QStringList& alertPlayers, int volume,
                                  const QString& filePath) {
    // The list's order is the order of preference; the first existing path wins.
    for (const QString& player : alertPlayers) {
        if (QFile::exists(player))
            return alertPlayerRun(player, volume, filePath);
    }
    return std::nullopt;
}
