/*
 * Chooses how an hour's chime plays: the local, then the bundled play program if it exists and
 * passes the trust check, else an alert player given the hour's sound file.
 */
#include "chime/playchime.h"

#include "chime/alertplayer.h"
#include "chime/hoursound.h"
#include "platform/log.h"
#include "platform/trustedfile.h"

#include <QDir>
#include <QFile>

PlayerRun localPlayerRun(const QString& player, int volume, int hour) {
    return {player, {QString::number(volume), QString::number(hour)}};
}

std::optional<PlayerRun> chimeRun(const ChimePlayers& players, const QString& soundDir, int volume,
                                  int hour) {
    for (const QString& player : {players.localPlayer, players.bundledPlayer}) {
        if (player.isEmpty() || !QFile::exists(player))
            continue;
        const QString untrusted = untrustedReason(player);
        // An empty reason lets the player run; a non-empty one is logged and the next candidate is
        // tried.
        if (untrusted.isEmpty())
            return localPlayerRun(player, volume, hour);
        zlog("player not run: %s", qUtf8Printable(untrusted));
    }
    const QString name = findHourSound(soundDir, hour);
    return alertRun(players.alertPlayers, volume,
                    name.isNull() ? QString() : QDir(soundDir).filePath(name));
}
