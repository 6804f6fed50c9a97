#include "app/myclock.h"

#include "platform/log.h"

#include <QDir>

void MyClock::loadConfig(const QString& path)
{
    delete m_confPath;
    m_confPath = new QString(path);
    zlog("load config %s", path.toLocal8Bit().constData());
    delete m_soundDir;
    m_soundDir = new QString(QDir::current().absoluteFilePath(QStringLiteral("sound")));

    move(170, 70);
    setSkin(QStringLiteral("skin/flower"), 2);
}

void MyClock::saveConfig()
{
}

void MyClock::slotSaveConfig()
{
    saveConfig();
}
