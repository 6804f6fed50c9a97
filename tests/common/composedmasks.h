#pragma once

#include "render/skinmasks.h"

#include <QImage>

// The window shape of a clock frame composed whole, every time: the face, the dot centred on
// the face and the three turned hands centred on the face. It is what ClockShape must give
// tick after tick. dst is reused between calls.
void composeClockMask(QImage& dst, const SkinMasks& masks, int hourAngle, int minuteAngle,
                      int secondAngle);

// The same without the second hand.
void composeSlowHandsMask(QImage& dst, const SkinMasks& masks, int hourAngle, int minuteAngle);
