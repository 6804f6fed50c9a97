#pragma once

#include "calendar/datestep.h"

#include <optional>

// The civil date of a lunar date: the lunar year named by the Gregorian year its 正月初一 falls
// in (2000 to 2100), the month 1 to 12, the day 1 to 30, and whether it is the leap month of
// that number. None where the table has no such day: a year outside it, a leap month the year
// does not have, a 30th of a month of 29 days.
std::optional<CivilDay> civilDayOfLunar(int lunarYear, int month, int day, bool leap);
