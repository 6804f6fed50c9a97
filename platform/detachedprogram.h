#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>

class QSocketNotifier;
class QTimer;

// An outside program (a sound player) that the clock starts and never waits for: not at a
// tick, not at a signal, not at quit. It runs detached from the clock, with the clock's
// working folder, environment and standard streams, and goes on when the clock ends.
//
// The clock still learns when it is done: the program gets one end of a pipe, which it and
// everything it starts hold open until they end; the other end turns readable at the last
// close. A player that returns at once after starting the sound in the background (play)
// is thus done when the sound is. One that never ends counts as done after the time limit,
// and is left running.
class DetachedProgram : public QObject {
    Q_OBJECT

public:
    explicit DetachedProgram(std::chrono::milliseconds limit, QObject* parent = nullptr);
    ~DetachedProgram() override;

    // Starts the program with the arguments, without a shell, unless one runs already;
    // returns whether it started.
    bool start(const QString& program, const QStringList& arguments);
    bool running() const { return m_end >= 0; }

signals:
    // The program and what it started have ended, or the time limit has passed.
    void finished();

private:
    void readEnd();
    void release();

    std::chrono::milliseconds m_limit;
    int m_end = -1;
    // Children, and let go with deleteLater: either may be the one whose signal ends the run.
    QPointer<QSocketNotifier> m_notifier;
    QPointer<QTimer> m_timer;
};
