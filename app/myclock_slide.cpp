#include "app/myclock.h"

void MyClock::slotHide() {}

void MyClock::slotHideRight() {}

void MyClock::slotHideTop() {}

void MyClock::slotShow() {}

void MyClock::slotPlayAnimation() {}
