#pragma once

#include <QList>
#include <QSize>
#include <QString>

class QScreen;

// Describes screens side by side, one for each device pixel ratio, each of size logical
// pixels, to the offscreen platform in a file in folder, and makes the platform read it. Call
// before the application object exists; false when the file cannot be written.
bool useOffscreenScreens(const QString& folder, const QList<qreal>& ratios,
                         QSize size = QSize(2000, 2000));

// The screen of that ratio, or null.
QScreen* screenWithRatio(qreal ratio);
