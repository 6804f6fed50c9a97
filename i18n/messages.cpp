/*
 * Stores the user-facing messages as rows of simplified, traditional and English text and looks
 * one up by turning its Message value into a row index.
 */
#include "i18n/messages.h"

#include "i18n/wordtable.h"

namespace {
// In the order of Message.
const Words messages[] = {
    {"无法保存设置到 %1：%2", "無法儲存設定到 %1：%2", "The settings could not be saved to %1: %2"},
    {"无法载入表盘 %1，时钟无法显示。", "無法載入錶盤 %1，時鐘無法顯示。",
     "The skin %1 could not be loaded; the clock has nothing to show."},
    {"要把系统时钟设回 %1 吗？", "要把系統時鐘設回 %1 嗎？", "Set the system clock back to %1?"},
    {"无法设置系统时钟：%1", "無法設定系統時鐘：%1", "The system clock could not be set: %1"},
    {"确定", "確定", "OK"},
    {"取消", "取消", "Cancel"},
    {"位置已锁定：在菜单 %1 > %2 中取消勾选即可拖动",
     "位置已鎖定：在選單 %1 > %2 中取消勾選即可拖動",
     "The position is locked: untick %1 > %2 in the menu to move the clock"},
    {"另有%1项", "另有%1項", "+%1 more"},
    {"已把未来30年的%1个日子写入 %2，可导入手机或电脑的日历。",
     "已把未來30年的%1個日子寫入 %2，可匯入手機或電腦的行事曆。",
     "%1 dates of the next 30 years were written to %2, ready to import into a phone's or "
     "computer's calendar."},
    {"无法写入 %1：%2", "無法寫入 %1：%2", "%1 could not be written: %2"},
    {"iCalendar 日历文件 (*.ics)", "iCalendar 行事曆檔案 (*.ics)", "iCalendar files (*.ics)"},
};
} // namespace

QString messageIn(Message message, Language language) {
    // The cast makes each enumerator's position its row, so the eleven rows must track the eleven
    // enumerators; a row inserted out of step shifts every later message.
    return wordOf(messages, static_cast<int>(message), language);
}
