#include "app/myclock.h"

#include "chime/alarmhour.h"
#include "chime/chimegate.h"
#include "chime/hourclaim.h"
#include "chime/playchime.h"

namespace {
void startChime(ChimeGate& gate, const ChimePlayers& players, const QString& soundDir, int volume,
                int hour) {
    if (gate.dropsRequest())
        return;
    if (const std::optional<PlayerRun> run = chimeRun(players, soundDir, volume, hour))
        gate.play(*run);
}
} // namespace

// The hourly chime: played by one clock of the session only. A clock that is playing a chime
// leaves the hour to the others.
void MyClock::playChime(int volume, int hour) {
    if (m_chimeGate->dropsRequest())
        return;
    const time_t now = m_seams.now();
    const struct tm local = m_zone.localTime(now);
    // On time the chime names the coming hour; late, after a stall, the hour that began.
    const time_t hourStart =
        local.tm_min == 59 ? comingFullHour(now, local) : now - local.tm_min * 60 - local.tm_sec;
    if (!claimChimeHour(m_seams.chimeClaim, hourStart, m_seams.sinceBoot()))
        return;
    startChime(*m_chimeGate, m_seams.players, m_soundDir ? *m_soundDir : QString(), volume, hour);
}

// A volume chosen in the menu and the alarm hook are asked for here and now: every clock
// that is asked plays.
void MyClock::chooseVolume(int volume) {
    m_volume = volume;
    settingsChanged();
    // The sound of the hour that has begun, as the chime played it at its start.
    const struct tm local = localNow();
    startChime(*m_chimeGate, m_seams.players, m_soundDir ? *m_soundDir : QString(), m_volume,
               local.tm_hour == 0 ? 24 : local.tm_hour);
}

void MyClock::slotAlarmTrigged(QDateTime, QByteArray first, QByteArray, int) {
    if (!m_chime)
        return;
    startChime(*m_chimeGate, m_seams.players, m_soundDir ? *m_soundDir : QString(), m_volume,
               alarmHour(first));
}
