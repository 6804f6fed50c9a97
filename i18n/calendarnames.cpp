/*
 * Holds the calendar's word tables as arrays of rows in simplified, traditional and English order.
 * withTable maps a NameTable value to its array, so one generic lambda serves both name lookup and
 * row counting, each table's length coming from its own array bound.
 */
#include "i18n/calendarnames.h"

#include "i18n/wordtable.h"

#include <iterator>

namespace {
const Words stems[] = {
    {"甲", "甲", "甲"}, {"乙", "乙", "乙"}, {"丙", "丙", "丙"}, {"丁", "丁", "丁"},
    {"戊", "戊", "戊"}, {"己", "己", "己"}, {"庚", "庚", "庚"}, {"辛", "辛", "辛"},
    {"壬", "壬", "壬"}, {"癸", "癸", "癸"},
};
const Words branches[] = {
    {"子", "子", "子"}, {"丑", "丑", "丑"}, {"寅", "寅", "寅"}, {"卯", "卯", "卯"},
    {"辰", "辰", "辰"}, {"巳", "巳", "巳"}, {"午", "午", "午"}, {"未", "未", "未"},
    {"申", "申", "申"}, {"酉", "酉", "酉"}, {"戌", "戌", "戌"}, {"亥", "亥", "亥"},
};
// Branches and animals share their order, so one index gives both 子 and 鼠.
const Words animals[] = {
    {"鼠", "鼠", "Rat"},    {"牛", "牛", "Ox"},      {"虎", "虎", "Tiger"}, {"兔", "兔", "Rabbit"},
    {"龙", "龍", "Dragon"}, {"蛇", "蛇", "Snake"},   {"马", "馬", "Horse"}, {"羊", "羊", "Goat"},
    {"猴", "猴", "Monkey"}, {"鸡", "雞", "Rooster"}, {"狗", "狗", "Dog"},   {"猪", "豬", "Pig"},
};
// Index 0 is the first month (正); the Chinese rows carry no 月, which the month-day form adds.
const Words lunarMonths[] = {
    {"正", "正", "1st"}, {"二", "二", "2nd"},  {"三", "三", "3rd"},  {"四", "四", "4th"},
    {"五", "五", "5th"}, {"六", "六", "6th"},  {"七", "七", "7th"},  {"八", "八", "8th"},
    {"九", "九", "9th"}, {"十", "十", "10th"}, {"冬", "冬", "11th"}, {"腊", "臘", "12th"},
};
// Thirty rows with index 0 for day 1, so day 30 is index 29.
const Words lunarDays[] = {
    {"初一", "初一", "1"},  {"初二", "初二", "2"},  {"初三", "初三", "3"},  {"初四", "初四", "4"},
    {"初五", "初五", "5"},  {"初六", "初六", "6"},  {"初七", "初七", "7"},  {"初八", "初八", "8"},
    {"初九", "初九", "9"},  {"初十", "初十", "10"}, {"十一", "十一", "11"}, {"十二", "十二", "12"},
    {"十三", "十三", "13"}, {"十四", "十四", "14"}, {"十五", "十五", "15"}, {"十六", "十六", "16"},
    {"十七", "十七", "17"}, {"十八", "十八", "18"}, {"十九", "十九", "19"}, {"二十", "二十", "20"},
    {"廿一", "廿一", "21"}, {"廿二", "廿二", "22"}, {"廿三", "廿三", "23"}, {"廿四", "廿四", "24"},
    {"廿五", "廿五", "25"}, {"廿六", "廿六", "26"}, {"廿七", "廿七", "27"}, {"廿八", "廿八", "28"},
    {"廿九", "廿九", "29"}, {"三十", "三十", "30"},
};
// One row only: any index but 0 is outside the table.
const Words leapMark[] = {{"闰", "閏", "leap "}};
// Row 0 is the template and row 1 the whole text of a date outside the lunar table; the Chinese
// template stacks stem, branch, a star and the animal in a CR LF column, while the English one
// uses only %1.
const Words lunarCaptionForms[] = {
    {"%2\r\n%3\r\n *\r\n%1\r\n", "%2\r\n%3\r\n *\r\n%1\r\n", "Year of the %1"},
    {"未知\r\n未知\r\n *\r\n未知\r\n", "未知\r\n未知\r\n *\r\n未知\r\n", "unknown"},
};
// Same two-row layout; the Chinese mark and month run straight into 月 and the day, so no mark, 腊
// and 廿九 read 腊月廿九.
const Words lunarMonthDayForms[] = {
    {"%1%2月%3", "%1%2月%3", "%1%2 month, day %3"},
    {"未知未知月未知", "未知未知月未知", "unknown"},
};
// The names English calendars commonly print; Qingming is known by its own name.
const Words solarTerms[] = {
    {"小寒", "小寒", "Minor Cold"},
    {"大寒", "大寒", "Major Cold"},
    {"立春", "立春", "Start of Spring"},
    {"雨水", "雨水", "Rain Water"},
    {"惊蛰", "驚蟄", "Awakening of Insects"},
    {"春分", "春分", "Spring Equinox"},
    {"清明", "清明", "Qingming"},
    {"谷雨", "穀雨", "Grain Rain"},
    {"立夏", "立夏", "Start of Summer"},
    {"小满", "小滿", "Grain Buds"},
    {"芒种", "芒種", "Grain in Ear"},
    {"夏至", "夏至", "Summer Solstice"},
    {"小暑", "小暑", "Minor Heat"},
    {"大暑", "大暑", "Major Heat"},
    {"立秋", "立秋", "Start of Autumn"},
    {"处暑", "處暑", "End of Heat"},
    {"白露", "白露", "White Dew"},
    {"秋分", "秋分", "Autumn Equinox"},
    {"寒露", "寒露", "Cold Dew"},
    {"霜降", "霜降", "Frost's Descent"},
    {"立冬", "立冬", "Start of Winter"},
    {"小雪", "小雪", "Minor Snow"},
    {"大雪", "大雪", "Major Snow"},
    {"冬至", "冬至", "Winter Solstice"},
};
// CR LF after each Chinese character stacks it vertically; dateSummary strips them for a one-line
// name.
const Words weekdays[] = {
    {"星\r\n期\r\n日\r\n", "星\r\n期\r\n日\r\n", "Sunday"},
    {"星\r\n期\r\n一\r\n", "星\r\n期\r\n一\r\n", "Monday"},
    {"星\r\n期\r\n二\r\n", "星\r\n期\r\n二\r\n", "Tuesday"},
    {"星\r\n期\r\n三\r\n", "星\r\n期\r\n三\r\n", "Wednesday"},
    {"星\r\n期\r\n四\r\n", "星\r\n期\r\n四\r\n", "Thursday"},
    {"星\r\n期\r\n五\r\n", "星\r\n期\r\n五\r\n", "Friday"},
    {"星\r\n期\r\n六\r\n", "星\r\n期\r\n六\r\n", "Saturday"},
};
// English letters repeat: T for Tuesday and Thursday, S for Sunday and Saturday.
const Words weekdayLetters[] = {
    {"日", "日", "S"}, {"一", "一", "M"}, {"二", "二", "T"}, {"三", "三", "W"},
    {"四", "四", "T"}, {"五", "五", "F"}, {"六", "六", "S"},
};
const Words months[] = {
    {"1", "1", "January"},   {"2", "2", "February"},   {"3", "3", "March"},
    {"4", "4", "April"},     {"5", "5", "May"},        {"6", "6", "June"},
    {"7", "7", "July"},      {"8", "8", "August"},     {"9", "9", "September"},
    {"10", "10", "October"}, {"11", "11", "November"}, {"12", "12", "December"},
};

// Hands the table's array to visit, which sees its length.
template <typename Visit> auto withTable(NameTable table, Visit visit) {
    // Month breaks out to the shared return, which also catches any value outside the enum, so
    // every call reaches some table.
    switch (table) {
    case NameTable::Stem:
        return visit(stems);
    case NameTable::Branch:
        return visit(branches);
    case NameTable::Animal:
        return visit(animals);
    case NameTable::LunarMonth:
        return visit(lunarMonths);
    case NameTable::LunarDay:
        return visit(lunarDays);
    case NameTable::LeapMark:
        return visit(leapMark);
    case NameTable::LunarCaptionForm:
        return visit(lunarCaptionForms);
    case NameTable::LunarMonthDayForm:
        return visit(lunarMonthDayForms);
    case NameTable::SolarTerm:
        return visit(solarTerms);
    case NameTable::Weekday:
        return visit(weekdays);
    case NameTable::WeekdayLetter:
        return visit(weekdayLetters);
    case NameTable::Month:
        break;
    }
    return visit(months);
}
} // namespace

QString calendarName(NameTable table, int index, Language language) {
    // The lambda is instantiated once per array type and each returns QString, as auto return
    // deduction in withTable requires.
    return withTable(table, [&](const auto& names) { return wordOf(names, index, language); });
}

int calendarNameCount(NameTable table) {
    // The array arrives by reference with its bound intact, so std::size gives, say, 30 for
    // LunarDay.
    return withTable(table, [](const auto& names) { return static_cast<int>(std::size(names)); });
}
