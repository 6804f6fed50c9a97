#include "app/myclock.h"

#include <QKeyEvent>
#include <QMouseEvent>

void MyClock::mousePressEvent(QMouseEvent*) {}

void MyClock::mouseMoveEvent(QMouseEvent*) {}

void MyClock::mouseReleaseEvent(QMouseEvent*) {}

void MyClock::keyPressEvent(QKeyEvent*) {}

void MyClock::focusInEvent(QFocusEvent*) {}

void MyClock::focusOutEvent(QFocusEvent*) {}
