#pragma once

class QString;

// Runs a command line through the system shell and waits for it. The text is handed over
// as Latin-1; the exit status is returned but the clock never looks at it.
int runShell(const QString& command);
