#include "chime/alertplayer.h"

#include "platform/shell.h"
#include "platform/shellword.h"
#include "platform/textemplate.h"

#include <QFile>

QString alertPlayerCommand(const QString& player, int volume, const QString& filePath) {
    return fillTemplate(QStringLiteral("%1 -playvol %1 -playfile %1"),
                        {shellWord(player), QString::number(volume),
                         filePath.isEmpty() ? QString() : shellWord(filePath)});
}

void runAlertPlayer(const QStringList& alertPlayers, int volume, const QString& filePath) {
    for (const QString& player : alertPlayers) {
        if (QFile::exists(player)) {
            runShell(alertPlayerCommand(player, volume, filePath));
            return;
        }
    }
}
