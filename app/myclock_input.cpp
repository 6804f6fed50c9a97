#include "app/myclock.h"

#include "platform/log.h"
#include "ui/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

void MyClock::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const QPoint at = event->position().toPoint();
    m_pressX = at.x();
    m_pressY = at.y();
    m_ticks = 0;
    // The toolkit follows a right press with the menu request before the release arrives;
    // a press that is to bring the window back or flip the page keeps the menu shut, so
    // that the release can do its work as it does for any other button.
    setContextMenuPolicy(pressOpensMenu(at, size(), m_calMode, m_hidden) ? Qt::DefaultContextMenu
                                                                         : Qt::PreventContextMenu);
}

void MyClock::mouseMoveEvent(QMouseEvent* event) {
    if (m_calMode && inPageCorner(event->position().toPoint(), size()))
        return;
    if (m_sticky)
        return;
    // A drag takes over from a running slide; the window stays where the pointer puts it.
    stopSlide();
    const QPoint global = event->globalPosition().toPoint();
    m_homeX = global.x() - m_pressX;
    m_homeY = global.y() - m_pressY;
    move(m_homeX, m_homeY);
}

void MyClock::mouseReleaseEvent(QMouseEvent* event) {
    if (m_hidden) {
        slotShow();
        return;
    }
    if (m_ticks <= kTapTicks && m_calMode && inPageCorner(event->position().toPoint(), size()))
        slotChangeCal();
}

void MyClock::keyPressEvent(QKeyEvent* event) {
    switch (keyCommand(event->key(), m_hidden)) {
    case KeyCommand::ChangeMode:
        slotChangeMode();
        break;
    case KeyCommand::ShowMenu:
        slotShowMenu(QPoint(0, 0));
        m_ticks = 0;
        break;
    case KeyCommand::Show:
        slotShow();
        break;
    case KeyCommand::HideTop:
        slotHideTop();
        break;
    case KeyCommand::HideRight:
        slotHideRight();
        break;
    case KeyCommand::ChangeStick:
        slotChangeStick();
        break;
    case KeyCommand::Nothing:
        break;
    case KeyCommand::Unhandled:
        zlog("unhandled key %d", event->key());
        break;
    }
}

void MyClock::focusInEvent(QFocusEvent*) {
    if (m_autoHide && m_hidden && isVisible())
        slotShow();
}

void MyClock::focusOutEvent(QFocusEvent*) {
    if (autoHideDue())
        slotHide();
}

void MyClock::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_wasActive = true;
    XWidget::changeEvent(event);
}

// Another application has come to the front. A window that has never been active has lost
// nothing to anyone: it may still be waiting for a slow window manager to activate it, and
// hiding it then would slide it away on its very first frames.
bool MyClock::autoHideDue() const {
    return m_autoHide && !m_hidden && m_wasActive && isVisible() && !QApplication::activeWindow();
}
