#pragma once

#include <QString>

// Makes the folder (mode 0700, not the folders above it) when it is missing and checks that
// it is the user's own: a real folder (not a link), owned by the user, closed to everybody
// else for writing and open to the user. Empty when it is; otherwise why not, for a log line.
QString privateFolderProblem(const QString& folder);
