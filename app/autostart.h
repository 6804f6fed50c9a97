#pragma once

#include <QByteArray>
#include <QString>

// Start at login: a desktop entry in the user's autostart folder that runs the installed
// launcher, as the XDG autostart convention has desktops do at login.

// $XDG_CONFIG_HOME/autostart/org.zorviclock.Clock.desktop, XDG_CONFIG_HOME defaulting to
// HOME/.config when it is unset or not absolute; empty when neither gives an absolute folder.
QString autostartEntryPath(const QString& configHome, const QString& home);
// The same from the environment.
QString autostartEntryPath();

// One argument of a desktop entry's Exec line, quoted where it needs it and written with the
// escapes the entry's string values take; empty for an argument an Exec line cannot carry
// (empty, or with control characters).
QString desktopExecArgument(const QString& argument);

// The entry's whole text for the launcher at this absolute path; empty when the path cannot
// stand in an Exec line.
QByteArray autostartEntryText(const QString& launcher);

// The launcher the clock was started by: ZORVICLOCK_LAUNCHER, which the installed launcher
// sets to its own absolute path, when it names an executable file; else empty, and the clock
// cannot offer to start at login.
QString installedLauncher();

// Writes the entry for the launcher at path, replacing the file whole, or removes it; false,
// with a log line, when that fails.
bool writeAutostartEntry(const QString& path, const QString& launcher);
bool removeAutostartEntry(const QString& path);
