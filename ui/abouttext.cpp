#include "ui/abouttext.h"

#include <QStringList>

namespace {
enum class AboutLanguage { Simplified, Traditional, English };

AboutLanguage aboutLanguage(const QString& language) {
    if (language == QLatin1String("zh-CN"))
        return AboutLanguage::Simplified;
    if (language == QLatin1String("zh-TW"))
        return AboutLanguage::Traditional;
    return AboutLanguage::English;
}

// One text in each language: simplified, traditional, English.
QString pick(AboutLanguage language, const char* simplified, const char* traditional,
             const char* english) {
    switch (language) {
    case AboutLanguage::Simplified:
        return QString::fromUtf8(simplified);
    case AboutLanguage::Traditional:
        return QString::fromUtf8(traditional);
    case AboutLanguage::English:
        break;
    }
    return QString::fromUtf8(english);
}
} // namespace

QString aboutText(const QString& language) {
    const AboutLanguage lang = aboutLanguage(language);
    const QStringList lines = {
        pick(lang, "Zorvi时钟 v0.08beta5", "Zorvi時鐘 v0.08beta5", "Zorvi Clock v0.08beta5"),
        QStringLiteral("Build Dec  4 2007 09:53:22"),
        pick(lang, "指针时钟，附月历和农历日历页", "指針時鐘，附月曆和農曆日曆頁",
             "An analog clock with month and lunar day pages"),
        pick(lang, "右键单击或按左方向键打开菜单", "右鍵單擊或按左方向鍵開啟選單",
             "Right-click it or press Left for the menu"),
        pick(lang, "[广告招商]", "[廣告招商]", "[Ads here]"),
        pick(lang, "沙发!!!", "沙發!!!", "Sofa!!!"),
        pick(lang, "板凳!!~", "板凳!!~", "Stool!!~"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString aboutButton(const QString& language) {
    return pick(aboutLanguage(language), "坐地板", "坐地板", "Sit on floor");
}
