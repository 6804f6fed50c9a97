/*
 * Lets one player run at a time through a DetachedProgram bounded by limit, relays its finished
 * signal, and counts the players started.
 */
#include "chime/chimegate.h"

#include "platform/detachedprogram.h"
#include "platform/log.h"

ChimeGate::ChimeGate(QObject* parent)
    : QObject(parent), m_player(new DetachedProgram(limit, this)) {
    connect(m_player, &DetachedProgram::finished, this, &ChimeGate::finished);
}

bool ChimeGate::dropsRequest() {
    if (!m_player->running())
        return false;
    // Only the first drop after a start is logged; the flag is cleared when the next run is
    // accepted.
    if (!m_droppedSinceStart)
        zlog("a chime is playing, requests dropped until it ends");
    m_droppedSinceStart = true;
    return true;
}

bool ChimeGate::play(const PlayerRun& run) {
    if (dropsRequest())
        return false;
    m_droppedSinceStart = false;
    // A failed start leaves m_started unchanged and returns false, so a later request may try
    // again.
    if (!m_player->start(run.program, run.arguments)) {
        zlog("player %s could not be started", qUtf8Printable(run.program));
        return false;
    }
    ++m_started;
    return true;
}

bool ChimeGate::playing() const {
    return m_player->running();
}
