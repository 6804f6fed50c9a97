#pragma once

// Whether the hourly chime of an hour (1 to 24, 24 for midnight) is one of the night's, which
// "Quiet at night" silences: the chimes for 23 o'clock through 6 o'clock, so that the last one
// heard in the evening is 22 o'clock and the first in the morning 7 o'clock.
bool nightHour(int hour);
