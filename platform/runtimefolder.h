#pragma once

#include <QString>

// The clock's folder among the session's runtime files: "$XDG_RUNTIME_DIR/zorviclock". Where
// the session sets no XDG_RUNTIME_DIR (su, ssh, cron), the toolkit's runtime location is taken
// instead, a folder it makes for the user alone and checks for owner and mode. Empty when
// XDG_RUNTIME_DIR is not an absolute path, or when the toolkit finds no usable folder.
QString clockRuntimeFolder();
