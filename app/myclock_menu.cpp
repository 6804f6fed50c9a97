#include "app/myclock.h"

void MyClock::buildMenu() {}

void MyClock::slotShowMenu(const QPoint&) {}

void MyClock::slotMenuSelect(int) {}

void MyClock::slotShowAbout() {}

void MyClock::slotChangeStick() {
    m_sticky = !m_sticky;
}

void MyClock::slotChangeOalarm() {
    m_chime = !m_chime;
}

void MyClock::slotChangeHide() {
    m_autoHide = !m_autoHide;
}

void MyClock::slotChangeCal() {
    m_calDate = 0;
    m_monthPage = !m_monthPage;
    slotTimeout();
}
