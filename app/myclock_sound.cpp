#include "app/myclock.h"

#include "chime/alarmhour.h"
#include "chime/playchime.h"

void MyClock::playChime(int volume, int hour) {
    ::playChime(ChimePlayers{m_seams.localPlayer, m_seams.alertPlayers},
                m_soundDir ? *m_soundDir : QString(), volume, hour);
}

void MyClock::slotAlarmTrigged(QDateTime, QByteArray first, QByteArray, int) {
    if (!m_chime)
        return;
    playChime(m_volume, alarmHour(first));
}
