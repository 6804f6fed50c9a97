/*
 * Finds the largest screen by area and picks a size code at which a skin's face and calendar fit a
 * limit, logging when the asked code had to change.
 */
#include "app/skinfit.h"

#include "platform/log.h"
#include "render/skinimage.h"

#include <QGuiApplication>
#include <QScreen>

QSize largestScreenSize() {
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->size();
        // The area is taken in qint64 so the product cannot overflow int; with no screens the
        // result stays empty.
        if (largest.isEmpty() ||
            qint64(size.width()) * size.height() > qint64(largest.width()) * largest.height())
            largest = size;
    }
    return largest;
}

int skinSizeCodeWithin(const QString& skin, int sizeCode, QSize limit) {
    // Each dimension is the larger of the face's and the calendar's, so both pictures fit.
    const QSize natural =
        declaredSkinPictureSize(skin + QLatin1String(".png"))
            .expandedTo(declaredSkinPictureSize(skin + QLatin1String("_cal.png")));
    const int fitted = fittingSizeCode(natural, sizeCode, limit);
    if (fitted != sizeCode) {
        const QSize asked = scaledSkinSize(natural, sizeCode);
        zlog("skin %s at size %d is %dx%d, larger than the screen's %dx%d: loaded at size %d",
             qUtf8Printable(skin), sizeCode, asked.width(), asked.height(), limit.width(),
             limit.height(), fitted);
    }
    return fitted;
}
