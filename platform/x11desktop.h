#pragma once

#include <QtGui/qwindowdefs.h>

// How a desk clock's window sits on an X11 desktop, in the window manager's own terms
// (EWMH): on every workspace or only on the current one, and never in the taskbar or pager.
// Works on a window before and after it is shown; does nothing on another window system.
void setOnAllWorkspaces(WId window, bool allWorkspaces);
void keepOutOfTaskbar(WId window);
