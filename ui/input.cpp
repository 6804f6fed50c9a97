/*
 * Decides what pointer presses and keys mean from positions, sizes and the hidden and calendar
 * flags, and returns a verdict or a KeyCommand without touching a window.
 */
#include "ui/input.h"

#include <Qt>

bool inPageCorner(QPoint pos, QSize size) {
    // Both tests are strict and use integer quarters: on a 200 × 160 page the corner starts past x
    // 150 and y 120.
    return pos.x() > (3 * size.width()) / 4 && pos.y() > (3 * size.height()) / 4;
}

bool isTap(QPoint press, QPoint release, QSize size, int slop) {
    const bool inside = release.x() >= 0 && release.y() >= 0 && release.x() < size.width() &&
                        release.y() < size.height();
    // A release outside the widget never counts. Inside it, a press at (10, 10) and a release at
    // (13, 12) are 5 apart in Manhattan distance.
    return inside && (release - press).manhattanLength() <= slop;
}

bool pressOpensMenu(QPoint pos, QSize size, bool calMode, bool hidden) {
    return !hidden && !(calMode && inPageCorner(pos, size));
}

KeyCommand keyCommand(int key, bool hidden, Qt::KeyboardModifiers modifiers) {
    // This is checked before the switch and tests only the Shift bit, so other modifiers held with
    // it still match. Plain F10 ends up as Unhandled.
    if (key == Qt::Key_F10 && (modifiers & Qt::ShiftModifier))
        return hidden ? KeyCommand::Show : KeyCommand::ShowMenu;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCommand::ChangeMode;
    case Qt::Key_Left:
        return hidden ? KeyCommand::Show : KeyCommand::ShowMenu;
    case Qt::Key_Up:
        return hidden ? KeyCommand::Nothing : KeyCommand::HideTop;
    case Qt::Key_Right:
        return hidden ? KeyCommand::Nothing : KeyCommand::HideRight;
    case Qt::Key_Down:
        return hidden ? KeyCommand::Show : KeyCommand::ChangeStick;
    // The page of a hidden window cannot be read, so it is not turned either.
    case Qt::Key_PageDown:
        return hidden ? KeyCommand::Nothing : KeyCommand::BrowseNext;
    case Qt::Key_PageUp:
        return hidden ? KeyCommand::Nothing : KeyCommand::BrowsePrevious;
    case Qt::Key_Home:
    case Qt::Key_Escape:
        return hidden ? KeyCommand::Nothing : KeyCommand::BrowseToday;
    // The modifiers of a combination (Shift+F10) arrive first, as keys of their own.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return KeyCommand::Nothing;
    default:
        return KeyCommand::Unhandled;
    }
}
