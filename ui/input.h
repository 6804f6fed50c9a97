#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

// The bottom-right sixteenth of the window: in calendar mode a tap there flips the page and
// a drag that starts there does not move the window.
bool inPageCorner(QPoint pos, QSize size);

// Whether a release ends a tap rather than a drag: inside the window, with the pointer at most
// slop pixels away from where it was pressed.
bool isTap(QPoint press, QPoint release, QSize size, int slop);

// Whether a press may open the menu, which follows a right press at once: never on a hidden
// window, which the release brings back, nor in the calendar page corner, where the release
// flips the page, whichever button it was.
bool pressOpensMenu(QPoint pos, QSize size, bool calMode, bool hidden);

// A release counts as a tap while the tick has run at most this often since the press.
constexpr int kTapTicks = 3;

enum class KeyCommand {
    Unhandled,
    Nothing,
    ChangeMode,
    ShowMenu,
    Show,
    HideTop,
    HideRight,
    ChangeStick,
    BrowseNext, // the next day or month of the calendar page
    BrowsePrevious,
    BrowseToday, // the calendar page of today again
};

// The keypad and the desktop's keys: what a key does while the window is shown or hidden.
// Shift+F10 opens the menu as the desktop's menu key does.
KeyCommand keyCommand(int key, bool hidden, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
