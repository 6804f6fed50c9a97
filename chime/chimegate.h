#pragma once

#include "chime/playerrun.h"

#include <QObject>
#include <chrono>

class DetachedProgram;

// One chime at a time. A chime plays from the start of its player until the player and
// everything it started have ended (the sound is over), or for a minute at most; a request
// that comes meanwhile is dropped, with one log line for each burst of dropped requests.
// The clock never waits for a player.
class ChimeGate : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::minutes limit{1};

    explicit ChimeGate(QObject* parent = nullptr);

    // When a chime plays, takes a request as dropped and returns true.
    bool dropsRequest();
    // Starts the run unless a chime plays; returns whether it started.
    bool play(const PlayerRun& run);
    bool playing() const;
    // The players started so far.
    int started() const { return m_started; }

signals:
    void finished();

private:
    DetachedProgram* m_player;
    int m_started = 0;
    bool m_droppedSinceStart = false;
};
