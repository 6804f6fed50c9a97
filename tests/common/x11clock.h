#pragma once

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ctime>
#include <qwindowdefs.h>

// Runs an outside program (xdotool, xrandr) for at most ten seconds; its trimmed output.
QString runTool(const QString& program, const QStringList& arguments);

// The window's property as xprop prints it ("_NET_WM_STATE(ATOM) = ...").
QString xprop(WId window, const QString& property);

// 2026-06-01 at 3 o'clock and the given second, local time: a moment of the X tests far from a
// full hour.
time_t threeOClock(int second);

// Where the window manager shows a window, or (-9999, -9999) when xdotool cannot tell.
QPoint windowPosition(const QString& window);

// The built clock started as a user would on a real X server: in a folder of its own with a
// 260-pixel test skin at skin/flower, a fresh settings file and a runtime folder of its own.
class X11Clock {
public:
    X11Clock();
    ~X11Clock();
    // Starts the clock and waits for its window; the window's id, or empty on failure.
    QString start();
    QProcess& process() { return m_process; }
    // The clock's working folder, where it keeps its settings file.
    QString folder() const { return m_folder.path(); }
    // Starts another clock as a user would start it again, in the same folder and session,
    // with the given arguments.
    void startAgain(QProcess& other, const QStringList& arguments);

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_runtime;
    QProcess m_process;
};
