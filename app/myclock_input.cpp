#include "app/myclock.h"

#include "i18n/language.h"
#include "i18n/messages.h"
#include "i18n/translations.h"
#include "platform/log.h"
#include "platform/textemplate.h"
#include "ui/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

void MyClock::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const QPoint at = event->position().toPoint();
    m_pressX = at.x();
    m_pressY = at.y();
    m_ticks = 0;
    m_pressWindow = pos();
    noteInput();
    // The toolkit follows a right press with the menu request before the release arrives;
    // a press that is to bring the window back or flip the page keeps the menu shut, so
    // that the release can do its work as it does for any other button.
    setContextMenuPolicy(pressOpensMenu(at, size(), m_calMode, m_hidden) ? Qt::DefaultContextMenu
                                                                         : Qt::PreventContextMenu);
}

void MyClock::mouseMoveEvent(QMouseEvent* event) {
    noteInput();
    const QPoint at = event->position().toPoint();
    if (m_calMode && inPageCorner(at, size()))
        return;
    if (m_sticky) {
        // A drag that does nothing would leave the user guessing.
        if ((at - QPoint(m_pressX, m_pressY)).manhattanLength() >=
            QApplication::startDragDistance())
            QToolTip::showText(event->globalPosition().toPoint(),
                               fillTemplate(messageIn(Message::PositionLocked, tableLanguage()),
                                            {lookupTranslation(QStringLiteral("MenuConfig")),
                                             lookupTranslation(QStringLiteral("MenuSticky"))}),
                               this);
        return;
    }
    // A drag takes over from a running slide; the window stays where the pointer puts it.
    stopSlide();
    const QPoint global = event->globalPosition().toPoint();
    m_homeX = global.x() - m_pressX;
    m_homeY = global.y() - m_pressY;
    move(m_homeX, m_homeY);
    settingsChanged();
}

void MyClock::mouseReleaseEvent(QMouseEvent* event) {
    noteInput();
    if (m_hidden) {
        slotShow();
        return;
    }
    if (m_ticks > kTapTicks || !m_calMode)
        return;
    // A locked clock does not follow a drag; a drag that ends in the corner is still no tap.
    const QPoint at = event->position().toPoint();
    if (inPageCorner(at, size())) {
        if (isTap(QPoint(m_pressX, m_pressY), at, size(), QApplication::startDragDistance()))
            slotChangeCal();
    } else if (pos() == m_pressWindow) // a tap, not the end of a drag
        browseToday();
}

void MyClock::keyPressEvent(QKeyEvent* event) {
    noteInput();
    switch (keyCommand(event->key(), m_hidden, event->modifiers())) {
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
    case KeyCommand::BrowseNext:
        browse(1);
        break;
    case KeyCommand::BrowsePrevious:
        browse(-1);
        break;
    case KeyCommand::BrowseToday:
        browseToday();
        break;
    case KeyCommand::Nothing:
        break;
    case KeyCommand::Unhandled:
        zlog("unhandled key %d", event->key());
        break;
    }
}

// Down (toward the user) turns to the next day on the day page and the next month on the
// month page, one step per notch; the clock face and a hidden window ignore the wheel.
void MyClock::wheelEvent(QWheelEvent* event) {
    noteInput();
    if (!m_calMode || m_hidden) {
        m_wheel.reset();
        return;
    }
    browse(m_wheel.feed(event->angleDelta().y()));
}

void MyClock::browse(int steps) {
    if (!m_calMode || steps == 0)
        return;
    m_browse.step(steps, m_monthPage, civilDayOf(localNow()));
    slotTimeout();
}

void MyClock::browseToday() {
    if (!m_browse.browsing())
        return;
    endBrowse();
    if (m_calMode)
        slotTimeout();
}

void MyClock::endBrowse() {
    // The page of the same date may have been drawn as a browsed one.
    if (m_browse.end())
        m_calDate = 0;
}

void MyClock::noteInput() {
    m_browse.noteInput(m_seams.sinceBoot());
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
