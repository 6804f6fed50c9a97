#pragma once

#include <QString>

// The user's configuration folder as the XDG convention names it: XDG_CONFIG_HOME, or
// HOME/.config when that is unset or not absolute; empty when neither gives an absolute folder.
QString userConfigHome(const QString& configHome, const QString& home);

// The clock's own folder in it, ~/.config/zorviclock, which the launcher makes and starts the
// clock in; empty as above. Read from the environment.
QString clockFolderPath();
