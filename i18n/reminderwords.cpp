/*
 * Gives the words of the reminders dialog, short weekday names and short month names in one of
 * three languages, by indexing fixed tables through wordOf. Each row holds the simplified,
 * traditional and English text. The row index is the enum's value, the weekday number or the month
 * number less one, so each table's row order must match what callers pass. Any index outside a
 * table gives an empty string.
 */
#include "i18n/reminderwords.h"

#include "i18n/wordtable.h"

#include <iterator>

namespace {
// In the order of ReminderWord.
const Words words[] = {
    {"提醒", "提醒", "Reminders"},
    {"新提醒", "新提醒", "New reminder"},
    {"修改提醒", "修改提醒", "Change reminder"},
    {"添加(&A)…", "新增(&A)…", "&Add…"},
    {"修改(&E)…", "修改(&E)…", "&Edit…"},
    {"删除(&D)", "刪除(&D)", "&Delete"},
    {"名称", "名稱", "Name"},
    {"日期", "日期", "Date"},
    {"下次", "下次", "Next"},
    {"还没有提醒。按“添加”记下每年要记得的日子。", "還沒有提醒。按「新增」記下每年要記得的日子。",
     "No reminders yet. Use Add for a date to remember every year."},
    {"名称(&N)：", "名稱(&N)：", "&Name:"},
    {"历法(&C)：", "曆法(&C)：", "&Calendar:"},
    {"月(&M)：", "月(&M)：", "&Month:"},
    {"日(&D)：", "日(&D)：", "&Day:"},
    {"日期(&T)：", "日期(&T)：", "Da&te:"},
    {"起始年(&S)：", "起始年(&S)：", "&Since year:"},
    {"提醒(&R)：", "提醒(&R)：", "&Remind:"},
    {"必填", "必填", "Required"},
    {"农历，每年", "農曆，每年", "Lunar, every year"},
    {"公历，每年", "公曆，每年", "Gregorian, every year"},
    {"仅一次", "僅一次", "One date only"},
    {"无", "無", "none"},
    {"仅当天", "僅當天", "On the day only"},
    {"提前%1天", "提前%1天", "%1 days before"},
    {"提前1天", "提前1天", "1 day before"},
    {"%1%2月", "%1%2月", "%1%2 month"},
    {"%1月", "%1月", "%1"},
    {"%1日", "%1日", "%1"},
    {"%1年%2月%3日 %4", "%1年%2月%3日 %4", "%4 %3 %2 %1"},
    {"不再有", "不再有", "none to come"},
    {"提醒未能保存：%1", "提醒未能儲存：%1", "The reminders could not be saved: %1"},
    {"%1 未能读取，为免丢失其内容，不会覆盖它。", "%1 未能讀取，為免遺失其內容，不會覆寫它。",
     "%1 could not be read, so it is not written over: its contents would be lost."},
    {"文件中有%1行未能读取，将原样保留。", "檔案中有%1行未能讀取，將原樣保留。",
     "%1 lines of the file could not be read and are kept as they are."},
    {"文件中有1行未能读取，将原样保留。", "檔案中有1行未能讀取，將原樣保留。",
     "1 line of the file could not be read and is kept as it is."},
};
// Ties the table's length to the enum's last member, so adding a member without its row, or a row
// without its member, fails to compile; rows in the wrong order still compile.
static_assert(std::size(words) == static_cast<std::size_t>(ReminderWord::OneUnreadableLine) + 1);
// Row 0 is Sunday, matching the 0-to-6 numbering that firstWeekdayOfLocale and shortWeekdayName
// use.
const Words weekdays[] = {
    {"周日", "週日", "Sun"}, {"周一", "週一", "Mon"}, {"周二", "週二", "Tue"},
    {"周三", "週三", "Wed"}, {"周四", "週四", "Thu"}, {"周五", "週五", "Fri"},
    {"周六", "週六", "Sat"},
};
// Twelve rows for months 1 to 12, looked up one below the month's number.
const Words months[] = {
    {"1", "1", "Jan"}, {"2", "2", "Feb"},   {"3", "3", "Mar"},   {"4", "4", "Apr"},
    {"5", "5", "May"}, {"6", "6", "Jun"},   {"7", "7", "Jul"},   {"8", "8", "Aug"},
    {"9", "9", "Sep"}, {"10", "10", "Oct"}, {"11", "11", "Nov"}, {"12", "12", "Dec"},
};
} // namespace

// The enum's value is the row, so NextDate (the 29th member) reads row 28.
QString reminderWord(ReminderWord word, Language language) {
    return wordOf(words, static_cast<int>(word), language);
}

// A weekday outside 0 to 6 passes wordOf's range check as a miss and gives an empty string.
QString shortWeekdayName(int weekday, Language language) {
    return wordOf(weekdays, weekday, language);
}

QString shortMonthName(int month, Language language) {
    // Month 9 reads row 8, "Sep" in English; month 0 gives row -1 and month 13 gives row 12, both
    // empty.
    return wordOf(months, month - 1, language);
}
