#include "i18n/abouttext.h"

#include "i18n/wordtable.h"

#include <QStringList>
#include <iterator>

namespace {
const Words aboutLines[] = {
    {"Zorvi时钟 v0.08beta5", "Zorvi時鐘 v0.08beta5", "Zorvi Clock v0.08beta5"},
    {"Build Dec  4 2007 09:53:22", "Build Dec  4 2007 09:53:22", "Build Dec  4 2007 09:53:22"},
    {"指针时钟，附月历和农历日历页", "指針時鐘，附月曆和農曆日曆頁",
     "An analog clock with month and lunar day pages"},
    {"右键单击或按左方向键打开菜单", "右鍵單擊或按左方向鍵開啟選單",
     "Right-click it or press Left for the menu"},
    {"[广告招商]", "[廣告招商]", "[Ads here]"},
    {"沙发!!!", "沙發!!!", "Sofa!!!"},
    {"板凳!!~", "板凳!!~", "Stool!!~"},
};
const Words aboutButton[] = {{"坐地板", "坐地板", "Sit on floor"}};
} // namespace

QString aboutTextIn(Language language) {
    QStringList lines;
    for (int i = 0; i < static_cast<int>(std::size(aboutLines)); ++i)
        lines << wordOf(aboutLines, i, language);
    return lines.join(QStringLiteral("\r\n"));
}

QString aboutButtonIn(Language language) {
    return wordOf(aboutButton, 0, language);
}
