/*
 * Builds the about text from per-language line tables, filling the version line and adding the
 * holiday line only when a first year is given.
 */
#include "i18n/abouttext.h"

#include "i18n/wordtable.h"

#include <QStringList>
#include <iterator>

namespace {
const Words aboutLines[] = {
    {"Zorvi时钟", "Zorvi時鐘", "Zorvi Clock"},
    {"版本 %1（%2）", "版本 %1（%2）", "Version %1 of %2"},
    {"指针时钟，附月历和农历日历页", "指針時鐘，附月曆和農曆日曆頁",
     "An analog clock with month and lunar day pages"},
    {"右键单击或按左方向键打开菜单", "右鍵單擊或按左方向鍵開啟選單",
     "Right-click it or press Left for the menu"},
};
const Words holidayLine[] = {
    {"中国大陆法定节假日：%1–%2年", "中國大陸法定節假日：%1–%2年",
     "Public holidays of mainland China: %1 to %2"},
};
} // namespace

QString aboutTextIn(Language language, const QString& version, const QString& releaseDate,
                    int holidaysFrom, int holidaysTo) {
    QStringList lines;
    for (int i = 0; i < static_cast<int>(std::size(aboutLines)); ++i)
        lines << wordOf(aboutLines, i, language);
    // The second line is the version template; version fills %1 and releaseDate %2.
    lines[1] = lines[1].arg(version, releaseDate);
    // Inserted at index 3, between the description and the menu hint.
    if (holidaysFrom > 0)
        lines.insert(3, wordOf(holidayLine, 0, language).arg(holidaysFrom).arg(holidaysTo));
    return lines.join(QStringLiteral("\r\n"));
}
