#pragma once

#include <cstdint>

// One code per lunar year, from lunarFirstYear on. Bits 16 to 19 hold the leap month (0 for
// none); the low n bits (n = 13 with a leap month, else 12) give the months in calendar order,
// the first month in the highest of them: 1 for 30 days, 0 for 29.
constexpr int lunarFirstYear = 2000;
constexpr int lunarYearCount = 101;
extern const uint32_t lunarYearCodes[lunarYearCount];
