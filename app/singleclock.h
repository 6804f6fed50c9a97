#pragma once

#include <QObject>
#include <QString>

// One clock per settings file. The first start on a file holds a lock for it in the user's
// runtime folder, released by the system when the clock ends however it ends, and answers on
// the session bus under a name made from the file's path; a second start asks the first to
// show itself and ends. Clocks on different settings files run side by side.
class SingleClock : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.zorviclock.Window")

public:
    explicit SingleClock(const QString& settingsPath, QObject* parent = nullptr);
    ~SingleClock() override;

    // Takes the lock: true for the first clock on the file. A clock that cannot make the
    // lock's folder runs, as it did before there were locks.
    bool lock();
    // The second start's part: asks the running clock to show itself; false without a bus or
    // an answer.
    bool askRunningClockToShow() const;
    // The first clock's part: answers the requests of later starts on the session bus.
    void answerOnSessionBus();

    // The bus name of the clock of a settings file: the same for every way of naming the file.
    static QString busName(const QString& settingsPath);

public slots:
    Q_SCRIPTABLE void Show();

signals:
    void showRequested();

private:
    QString m_settingsPath;
    int m_lock = -1;
};
