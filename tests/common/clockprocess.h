#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The environment for the built clock when a test starts it: the test's own, with the given
// folder as the session's runtime folder. The clock keeps its festival cache there, so a
// test's clock never writes among the user's session files, nor into /tmp.
QProcessEnvironment privateRuntimeEnvironment(const QString& runtimeFolder);

// How a built program ended: its exit code (-1 when it did not end by itself within 20
// seconds) and what it printed.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a built program of the runnable folder as a user would without any display, in folder;
// with a locale given, in that locale alone.
ProgramRun runWithoutDisplay(const QString& program, const QStringList& arguments,
                             const QString& folder, const QString& locale = QString());
