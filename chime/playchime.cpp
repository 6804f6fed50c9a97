#include "chime/playchime.h"

#include "chime/alertplayer.h"
#include "chime/hoursound.h"
#include "platform/shell.h"
#include "platform/shellword.h"
#include "platform/textemplate.h"

#include <QDir>
#include <QFile>

QString localPlayerCommand(const QString& player, int volume, int hour) {
    return fillTemplate(QStringLiteral("%1 %1 %1"),
                        {shellWord(player), QString::number(volume), QString::number(hour)});
}

void playChime(const ChimePlayers& players, const QString& soundDir, int volume, int hour) {
    if (QFile::exists(players.localPlayer)) {
        runShell(localPlayerCommand(players.localPlayer, volume, hour));
        return;
    }
    const QString name = findHourSound(soundDir, hour);
    runAlertPlayer(players.alertPlayers, volume,
                   name.isNull() ? QString() : QDir(soundDir).filePath(name));
}
