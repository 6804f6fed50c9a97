#include "app/myclock.h"

#include "render/skinimage.h"

#include <QPixmap>

void MyClock::setSkin(const QString& skinPath, int size) {
    if (m_skin && *m_skin == skinPath && size == m_size)
        return;
    // The path may be m_skin itself (a size command), which is about to be replaced.
    const QString skin = skinPath;
    freeSkin();
    delete m_skin;
    m_skin = new QString(skin);
    m_size = size;

    m_clock = loadSkinImage(skin + QLatin1String(".png"), size);
    m_cal = loadSkinImage(skin + QLatin1String("_cal.png"), size);
    m_hour = loadSkinImage(skin + QLatin1String("_h.png"), size);
    m_minute = loadSkinImage(skin + QLatin1String("_m.png"), size);
    m_second = loadSkinImage(skin + QLatin1String("_s.png"), size);
    m_dot = loadSkinImage(skin + QLatin1String("_dot.png"), size);

    m_dotWidth = m_dot->width();
    m_dotHeight = m_dot->height();
    m_handX = -(m_dotWidth / 2);
    m_handY = -(m_dotHeight / 2);

    m_masks.face = monoMask(*m_clock);
    m_masks.dot = monoMask(*m_dot);
    m_masks.hour = prepareHandMask(*m_hour);
    m_masks.minute = prepareHandMask(*m_minute);
    m_masks.second = prepareHandMask(*m_second);

    slotMode(m_calMode);
}

void MyClock::freeSkin() {
    stopTickTimer();
    for (QPixmap** image : {&m_clock, &m_cal, &m_hour, &m_minute, &m_second, &m_dot, &m_buffer}) {
        delete *image;
        *image = nullptr;
    }
    m_masks = SkinMasks();
    m_clockShape.reset();
}
