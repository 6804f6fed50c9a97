#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The six pictures of one skin, saved as base + ".png", "_cal.png", "_h.png", "_m.png",
// "_s.png" and "_dot.png".
struct SkinImages {
    QImage face;
    QImage calendar;
    QImage hour;
    QImage minute;
    QImage second;
    QImage dot;
};

struct SkinDesign {
    QString name;
    SkinImages (*draw)();
};

SkinImages drawFlowerSkin();
SkinImages drawDinerSkin();
SkinImages drawModernSkin();
SkinImages drawSquareSkin();
SkinImages drawColorSkin();
SkinImages drawSkeletonSkin();

// Every skin the clock's menu offers, in menu order.
QList<SkinDesign> skinDesigns();

// Writes the six files; false (with the failing path in error) when one cannot be written.
// A tag such as "@2x" goes before each file's ".png".
bool saveSkin(const SkinImages& images, const QString& basePath, QString* error,
              const QString& tag = QString());
