#include "app/myclock.h"

#include "chime/alarmhour.h"
#include "chime/playchime.h"

void MyClock::playChime(int volume, int hour) {
    ::playChime(m_seams.players, m_soundDir ? *m_soundDir : QString(), volume, hour);
}

void MyClock::chooseVolume(int volume) {
    m_volume = volume;
    settingsChanged();
    // The sound of the hour that has begun, as the chime played it at its start.
    const struct tm local = localNow();
    playChime(m_volume, local.tm_hour == 0 ? 24 : local.tm_hour);
}

void MyClock::slotAlarmTrigged(QDateTime, QByteArray first, QByteArray, int) {
    if (!m_chime)
        return;
    playChime(m_volume, alarmHour(first));
}
