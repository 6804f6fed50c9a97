#include "ui/abouttext.h"

#include <QStringList>

namespace {
bool chinese(const QString& language) {
    return language == QLatin1String("zh-CN");
}
} // namespace

QString aboutText(const QString& language) {
    const bool zh = chinese(language);
    const QStringList lines = {
        zh ? QStringLiteral("Zorvi时钟 v0.08beta5") : QStringLiteral("Zorvi Clock v0.08beta5"),
        QStringLiteral("Build Dec  4 2007 09:53:22"),
        zh ? QStringLiteral("指针时钟，附月历和农历日历页")
           : QStringLiteral("An analog clock with month and lunar day pages"),
        zh ? QStringLiteral("右键单击或按左方向键打开菜单")
           : QStringLiteral("Right-click it or press Left for the menu"),
        zh ? QStringLiteral("[广告招商]") : QStringLiteral("[Ads here]"),
        zh ? QStringLiteral("沙发!!!") : QStringLiteral("Sofa!!!"),
        zh ? QStringLiteral("板凳!!~") : QStringLiteral("Stool!!~"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString aboutButton(const QString& language) {
    return chinese(language) ? QStringLiteral("坐地板") : QStringLiteral("Sit on floor");
}
