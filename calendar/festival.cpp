#include "calendar/festival.h"

#include "platform/shell.h"

void clearFestivalCache(const QString& cachePath)
{
    runShell(QStringLiteral("rm -f ") + cachePath);
}
