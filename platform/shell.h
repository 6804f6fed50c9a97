#pragma once

class QString;

// Runs a command line through the system shell and waits for it. The text is handed over in
// the file-system encoding, so that a path in it (a sound folder under a home named 张三, a
// cache folder) reaches the program as the same bytes that name the file on disk. The exit
// status is returned but the clock never looks at it.
int runShell(const QString& command);
