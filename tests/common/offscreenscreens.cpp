/*
 * Describes screens to Qt's offscreen platform through a screens.json file, named in
 * QT_QPA_PLATFORM, and finds a screen by its ratio once the application runs. The variable only
 * matters while the application object is being created.
 */
#include "tests/common/offscreenscreens.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

bool useOffscreenScreens(const QString& folder, const QList<qreal>& ratios, QSize size) {
    QString screens;
    int x = 0;
    for (qreal ratio : ratios) {
        // The first screen gets no leading comma. Example: ratios {1, 2} with width 2000 give
        // screens named "ratio 1" at x 0 and "ratio 2" at x 2000.
        screens += QString("%1{\"name\": \"ratio %2\", \"x\": %3, \"y\": 0, \"width\": %4, "
                           "\"height\": %5, \"dpr\": %2}")
                       .arg(screens.isEmpty() ? "" : ", ")
                       .arg(ratio)
                       .arg(x)
                       .arg(size.width())
                       .arg(size.height());
        x += size.width();
    }
    QFile file(QDir(folder).filePath("screens.json"));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QString("{\"screens\": [%1]}").arg(screens).toUtf8()) < 0)
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file.fileName()));
    return true;
}

QScreen* screenWithRatio(qreal ratio) {
    // qFuzzyCompare tolerates small floating-point differences between the ratio asked for and the
    // screen's.
    for (QScreen* screen : QGuiApplication::screens())
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio))
            return screen;
    return nullptr;
}
