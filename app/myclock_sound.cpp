#include "app/myclock.h"

void MyClock::playChime(int, int) {}

void MyClock::slotAlarmTrigged(QDateTime, QByteArray, QByteArray, int) {}
