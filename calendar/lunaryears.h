#pragma once

#include <cstdint>

// One code per lunar year, from lunarFirstYear on. Bits 16 to 19 hold the leap month (0 for
// none); the low n bits (n = 13 with a leap month, else 12) give the months in calendar order,
// the first month in the highest of them: 1 for 30 days, 0 for 29.
constexpr int lunarFirstYear = 2000;
constexpr int lunarYearCount = 101;
extern const uint32_t lunarYearCodes[lunarYearCount];

// What a year's code says. Months are counted by their index in calendar order, the leap
// month in its place after the month whose number it repeats.
inline int lunarLeapMonth(uint32_t code) {
    return static_cast<int>((code >> 16) & 0xF);
}
inline int lunarMonthCount(uint32_t code) {
    return lunarLeapMonth(code) != 0 ? 13 : 12;
}
inline int lunarMonthLength(uint32_t code, int index) {
    return (code >> (lunarMonthCount(code) - 1 - index)) & 1 ? 30 : 29;
}
// The number (1 to 12) of the month at an index, and whether it is the leap month.
inline int lunarMonthNumber(uint32_t code, int index) {
    const int leap = lunarLeapMonth(code);
    return leap != 0 && index >= leap ? index : index + 1;
}
inline bool lunarMonthIsLeap(uint32_t code, int index) {
    const int leap = lunarLeapMonth(code);
    return leap != 0 && index == leap;
}
// The year's stem (0 to 9, 甲 to 癸) and branch (0 to 11, 子 to 亥; also its animal) by its
// index in the table: 2000 is 庚辰.
inline int lunarStemOf(int yearIndex) {
    return (yearIndex + 6) % 10;
}
inline int lunarBranchOf(int yearIndex) {
    return (yearIndex + 4) % 12;
}
