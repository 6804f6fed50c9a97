#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment for the built clock when a test starts it: the test's own, with the given
// folder as the session's runtime folder. The clock keeps its festival cache there, so a
// test's clock never writes among the user's session files, nor into /tmp.
QProcessEnvironment privateRuntimeEnvironment(const QString& runtimeFolder);
