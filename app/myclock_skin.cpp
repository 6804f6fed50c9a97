#include "app/myclock.h"

#include "app/skinfit.h"
#include "render/skinimage.h"
#include "render/skinmasks.h"

#include <QPixmap>

void MyClock::setSkin(const QString& skinPath, int size) {
    if (m_skin && *m_skin == skinPath && size == m_size)
        return;
    loadSkin(skinPath, size);
}

// Loads the six images for the screen the clock is on: window size, shape, pivot and hand
// offsets come from the logical images, the pictures drawn are the sharp ones.
void MyClock::loadSkin(const QString& skinPath, int size) {
    // The path may be m_skin itself (a size command), which is about to be replaced.
    const QString skin = skinPath;
    freeSkin();
    delete m_skin;
    m_skin = new QString(skin);
    m_size = size;
    settingsChanged();
    m_pixelRatio = devicePixelRatioF();
    // No larger than a screen; m_size keeps the size chosen.
    const int fitted = skinSizeCodeWithin(skin, size, largestScreenSize());

    const auto load = [&](const char* suffix, QPixmap** shown, int sizeCode) {
        SkinPicture picture = loadSkinPicture(skin + QLatin1String(suffix), sizeCode, m_pixelRatio);
        *shown = new QPixmap(picture.shown);
        return picture.logical;
    };
    const QPixmap face = load(".png", &m_clock, fitted);
    const QPixmap cal = load("_cal.png", &m_cal, calendarSizeCode(fitted));
    const QPixmap hour = load("_h.png", &m_hour, fitted);
    const QPixmap minute = load("_m.png", &m_minute, fitted);
    const QPixmap second = load("_s.png", &m_second, fitted);
    const QPixmap dot = load("_dot.png", &m_dot, fitted);

    m_dotWidth = dot.width();
    m_dotHeight = dot.height();
    m_handX = -(m_dotWidth / 2);
    m_handY = -(m_dotHeight / 2);

    FaceSkin faceSkin;
    faceSkin.face = *m_clock;
    faceSkin.hands = {*m_hour, *m_minute, *m_second};
    faceSkin.dot = *m_dot;
    faceSkin.masks.face = monoMask(face);
    faceSkin.masks.calendar = monoMask(cal);
    faceSkin.masks.dot = monoMask(dot);
    faceSkin.masks.hour = prepareHandMask(hour, *m_hour);
    faceSkin.masks.minute = prepareHandMask(minute, *m_minute);
    faceSkin.masks.second = prepareHandMask(second, *m_second);
    faceSkin.dotHeight = m_dotHeight;
    faceSkin.handOffset = QPoint(m_handX, m_handY);
    m_face.setSkin(std::move(faceSkin));

    slotMode(m_calMode);
}

void MyClock::freeSkin() {
    stopTickTimer();
    for (QPixmap** image : {&m_clock, &m_cal, &m_hour, &m_minute, &m_second, &m_dot, &m_buffer}) {
        delete *image;
        *image = nullptr;
    }
    m_face.clear();
}
