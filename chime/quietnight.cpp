/*
 * Decides whether a chime hour falls in the silenced night span.
 */
#include "chime/quietnight.h"

bool nightHour(int hour) {
    const int onDial = hour % 24; // midnight's 24 is 0
    return onDial >= 23 || onDial <= 6;
}
