#include "app/myclock.h"

#include "chime/alarmhour.h"
#include "chime/chimegate.h"
#include "chime/hourclaim.h"
#include "chime/playchime.h"

namespace {
// The clock's one chime at a time, made with its first chime.
ChimeGate& chimeGateOf(MyClock* clock) {
    ChimeGate* gate = clock->findChild<ChimeGate*>(QString(), Qt::FindDirectChildrenOnly);
    return gate ? *gate : *new ChimeGate(clock);
}

void startChime(MyClock* clock, const ChimePlayers& players, const QString& soundDir, int volume,
                int hour) {
    ChimeGate& gate = chimeGateOf(clock);
    if (gate.dropsRequest())
        return;
    if (const std::optional<PlayerRun> run = chimeRun(players, soundDir, volume, hour))
        gate.play(*run);
}
} // namespace

// The hourly chime: played by one clock of the session only. A clock that is playing a chime
// leaves the hour to the others.
void MyClock::playChime(int volume, int hour) {
    if (chimeGateOf(this).dropsRequest())
        return;
    const time_t now = m_seams.now();
    if (!claimChimeHour(m_seams.chimeClaim, comingFullHour(now, m_zone.localTime(now)),
                        m_seams.sinceBoot()))
        return;
    startChime(this, m_seams.players, m_soundDir ? *m_soundDir : QString(), volume, hour);
}

// A volume chosen in the menu and the alarm hook are asked for here and now: every clock
// that is asked plays.
void MyClock::chooseVolume(int volume) {
    m_volume = volume;
    settingsChanged();
    // The sound of the hour that has begun, as the chime played it at its start.
    const struct tm local = localNow();
    startChime(this, m_seams.players, m_soundDir ? *m_soundDir : QString(), m_volume,
               local.tm_hour == 0 ? 24 : local.tm_hour);
}

void MyClock::slotAlarmTrigged(QDateTime, QByteArray first, QByteArray, int) {
    if (!m_chime)
        return;
    startChime(this, m_seams.players, m_soundDir ? *m_soundDir : QString(), m_volume,
               alarmHour(first));
}
