#include "app/configrecord.h"
#include "app/myclock.h"
#include "app/skinface.h"

#include "i18n/language.h"
#include "i18n/messages.h"
#include "platform/log.h"
#include "platform/textemplate.h"
#include "platform/x11desktop.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace {
const QString kDefaultSkin = QStringLiteral("skin/flower");
constexpr int kDefaultSize = 2;
constexpr int kFirstStartX = 170;
constexpr int kFirstStartY = 70;
// Window systems place windows in 16-bit coordinates; a stored position beyond them would
// wrap around there, and overflow the window's geometry arithmetic near the int limits.
constexpr qint32 kLowestCoordinate = -32768;
constexpr qint32 kHighestCoordinate = 32767;
// A file that holds both texts also holds the settings after them.
constexpr int kTextsSize = 2 * kConfigTextSize;

QByteArray readUpTo(QFile& file, int limit) {
    QByteArray bytes;
    while (bytes.size() < limit) {
        const QByteArray chunk = file.read(limit - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

} // namespace

void MyClock::loadConfig(const QString& path) {
    readConfig(path);
    m_ini = readIniSettings(iniSettingsPath(path));
    // What was read counts as saved: a start alone writes nothing.
    m_savedSettings = encodeConfigRecord(currentRecord());
    m_savedIni = m_ini;
    // A saved place that no screen shows any more, as after a monitor was unplugged, moves
    // onto a screen and is saved so.
    keepReachable();
    // A desk clock: on every workspace unless the user chose otherwise, never in the taskbar.
    keepOutOfTaskbar(winId());
    setOnAllWorkspaces(winId(), m_ini.allWorkspaces);
}

void MyClock::readConfig(const QString& path) {
    delete m_confPath;
    m_confPath = new QString(path);
    zlog("load config %s", path.toLocal8Bit().constData());
    delete m_soundDir;
    m_soundDir = new QString(QDir::current().absoluteFilePath(QStringLiteral("sound")));

    // A new user's clock stays in view and follows a drag; both are a menu entry away.
    const auto firstStart = [this] {
        m_autoHide = false;
        m_sticky = false;
        move(kFirstStartX, kFirstStartY);
        setUsableSkin(kDefaultSkin, kDefaultSize);
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        firstStart();
        return;
    }
    const QByteArray bytes = readUpTo(file, kConfigRecordSize);
    file.close();
    if (bytes.size() < kConfigTextSize) {
        // Not even the skin is there (an empty file, a save cut short): a clock without a
        // skin would be a blank window on top of everything, so start as the first time.
        zlog("invalid config file %s", path.toLocal8Bit().constData());
        firstStart();
        return;
    }

    const ConfigRecord record = decodeConfigRecord(bytes);
    if (bytes.size() >= kTextsSize) {
        *m_soundDir = QString::fromUtf8(record.soundDir);
        m_chime = record.chime != 0;
        m_calMode = record.calMode != 0;
        m_sticky = record.sticky != 0;
        m_monthPage = record.monthPage != 0;
        m_autoHide = record.autoHide != 0;
        m_plainMask = record.plainMask != 0;
        m_homeX = qBound(kLowestCoordinate, record.homeX, kHighestCoordinate);
        m_homeY = qBound(kLowestCoordinate, record.homeY, kHighestCoordinate);
        m_hideEdge = record.hideEdge;
        m_savedTime = quint32(record.savedTime);
        if (record.volume > 0)
            m_volume = record.volume;
    }
    zlog("load skin %s", record.skin.constData());
    move(m_homeX, m_homeY);
    const QString skin = QString::fromUtf8(record.skin);
    if (hasUsableFace(skin, record.size)) {
        setSkin(skin, record.size);
    } else {
        // A skin folder that was removed, or a damaged file, must not keep the clock from
        // starting: the first-start skin gives the user a menu to choose another one.
        zlog("no usable skin %s, using %s", record.skin.constData(),
             kDefaultSkin.toUtf8().constData());
        setUsableSkin(kDefaultSkin, kDefaultSize);
    }
}

// Without any face the clock has nothing to show: it loads no skin and says which one it
// missed, and the program ends with a message instead of an empty window on top.
void MyClock::setUsableSkin(const QString& skin, int size) {
    if (hasUsableFace(skin, size)) {
        setSkin(skin, size);
        return;
    }
    zlog("no usable skin %s", skin.toUtf8().constData());
    m_missingSkin = skin;
}

ConfigRecord MyClock::currentRecord() const {
    const QDir here = QDir::current();
    ConfigRecord record;
    if (m_skin) {
        // Skins and sounds are found relative to the working directory, so the relative form
        // is the same place when the full path is too long for its field.
        record.skin = fitConfigText({*m_skin, here.relativeFilePath(*m_skin), kDefaultSkin});
        record.size = m_size;
    } else {
        // No skin was ever loaded (the settings were never read); the first-start skin gives
        // the next start a clock to show instead of an empty window.
        record.skin = kDefaultSkin.toUtf8();
        record.size = kDefaultSize;
    }
    if (m_soundDir)
        record.soundDir = fitConfigText({*m_soundDir, here.relativeFilePath(*m_soundDir)});
    record.chime = m_chime;
    record.calMode = m_calMode;
    record.sticky = m_sticky;
    record.homeX = m_homeX;
    record.homeY = m_homeY;
    record.monthPage = m_monthPage;
    record.autoHide = m_autoHide;
    record.hideEdge = m_hideEdge;
    record.plainMask = m_plainMask;
    record.volume = m_volume;
    return record;
}

bool MyClock::saveConfig() {
    m_saveSoon->stop();
    if (!m_confPath)
        return true;
    ConfigRecord record = currentRecord();
    if (m_skin && record.skin != m_skin->toUtf8())
        zlog("skin path too long to save, saving %s", record.skin.constData());
    if (m_soundDir && record.soundDir != m_soundDir->toUtf8())
        zlog("sound folder too long to save, saving \"%s\"", record.soundDir.constData());
    const QByteArray unchanged = encodeConfigRecord(record);
    // Past 2038 the field's bits are read back as unsigned.
    record.savedTime = qint32(quint32(m_seams.now()));
    QString error;
    if (!writeWholeFile(*m_confPath, encodeConfigRecord(record), &error)) {
        zlog("cannot save config %s: %s", m_confPath->toLocal8Bit().constData(),
             error.toLocal8Bit().constData());
        m_saveError =
            fillTemplate(messageIn(Message::SaveFailed, tableLanguage()), {*m_confPath, error});
        std::fprintf(stderr, "zorviclock: %s\n", m_saveError.toLocal8Bit().constData());
        return false;
    }
    m_savedSettings = unchanged;
    // The INI file appears only once a newer setting differs from its default.
    if (m_ini != m_savedIni) {
        if (!writeIniSettings(iniSettingsPath(*m_confPath), m_ini, &error)) {
            zlog("cannot save settings %s: %s",
                 QFile::encodeName(iniSettingsPath(*m_confPath)).constData(),
                 error.toLocal8Bit().constData());
            m_saveError = fillTemplate(messageIn(Message::SaveFailed, tableLanguage()),
                                       {iniSettingsPath(*m_confPath), error});
            std::fprintf(stderr, "zorviclock: %s\n", m_saveError.toLocal8Bit().constData());
            return false;
        }
        m_savedIni = m_ini;
    }
    m_saveError.clear();
    return true;
}

void MyClock::settingsChanged() {
    if (!m_saveSoon->isActive())
        m_saveSoon->start();
}

void MyClock::saveChangedSettings() {
    // A change undone before the save (a toggle pressed twice) writes nothing.
    if (encodeConfigRecord(currentRecord()) != m_savedSettings || m_ini != m_savedIni)
        saveConfig();
}

void MyClock::slotSaveConfig() {
    if (saveConfig() || !m_quitChosen)
        return;
    // The user chose Quit and would otherwise never learn that the changes are lost.
    QMessageBox box(QMessageBox::Warning, windowTitle(), m_saveError, QMessageBox::NoButton, this);
    box.addButton(messageIn(Message::Ok, tableLanguage()), QMessageBox::AcceptRole);
    box.exec();
}
