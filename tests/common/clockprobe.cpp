/*
 * Gives tests read and write access to a MyClock's private state. Settings go in and out as a
 * ConfigRecord, and timers and slides can be stepped by hand. paintedFrame redraws the face, hands
 * and dot the way the clock composes them, so the result can be compared as an image. Every
 * function takes the clock by reference and reads or sets its members directly.
 */
#include "tests/common/clockprobe.h"

#include "chime/chimegate.h"

#include "render/handboxes.h"
#include "render/handdrawing.h"
#include "render/handgeometry.h"

#include <QPainter>
#include <QPixmap>
#include <QTransform>
#include <cmath>

namespace {
QString heldText(const QString* text) {
    // A text the clock never set is a null pointer and reads as a null QString.
    return text ? *text : QString();
}

// A text is replaced only when the test changed it, so that one never set stays unset.
void holdText(QString*& text, const QByteArray& wanted) {
    // A null text reads as empty, so a record with an empty text leaves a null pointer null.
    if (heldText(text).toUtf8() == wanted)
        return;
    // The clock's pointer owns its text; the old one is deleted before the new one takes its
    // place.
    delete text;
    text = new QString(QString::fromUtf8(wanted));
}
} // namespace

ConfigRecord MyClockProbe::settings(const MyClock& c) {
    ConfigRecord record;
    record.skin = heldText(c.m_skin).toUtf8();
    record.soundDir = heldText(c.m_soundDir).toUtf8();
    record.size = c.m_size;
    record.chime = c.m_chime;
    record.calMode = c.m_calMode;
    record.sticky = c.m_sticky;
    record.homeX = c.m_homeX;
    record.homeY = c.m_homeY;
    record.monthPage = c.m_monthPage;
    record.autoHide = c.m_autoHide;
    record.hideEdge = c.m_hideEdge;
    // savedTime is unsigned in the clock and signed in the record; holdSettings casts it back, so
    // the bits survive the round trip.
    record.savedTime = qint32(c.m_savedTime);
    record.plainMask = c.m_plainMask;
    record.volume = c.m_volume;
    return record;
}

void MyClockProbe::holdSettings(MyClock& c, const ConfigRecord& record) {
    holdText(c.m_skin, record.skin);
    holdText(c.m_soundDir, record.soundDir);
    c.m_size = record.size;
    // Any nonzero value in the record counts as true.
    c.m_chime = record.chime != 0;
    c.m_calMode = record.calMode != 0;
    c.m_sticky = record.sticky != 0;
    c.m_homeX = record.homeX;
    c.m_homeY = record.homeY;
    c.m_monthPage = record.monthPage != 0;
    c.m_autoHide = record.autoHide != 0;
    c.m_hideEdge = record.hideEdge;
    c.m_savedTime = quint32(record.savedTime);
    c.m_plainMask = record.plainMask != 0;
    c.m_volume = record.volume;
}

bool MyClockProbe::hidden(const MyClock& c) {
    return c.m_hidden;
}

bool MyClockProbe::hiding(const MyClock& c) {
    return c.m_hiding;
}

bool MyClockProbe::sliding(const MyClock& c) {
    return c.m_animTimer != nullptr;
}

int MyClockProbe::finishSlide(MyClock& c) {
    int steps = 0;
    // Steps the slide one frame per call until the timer is gone. The cap of 200 steps stops a
    // slide that never ends, and a result of 200 means it may still be running.
    while (c.m_animTimer && steps < 200) {
        c.slotPlayAnimation();
        ++steps;
    }
    return steps;
}

int MyClockProbe::ticks(const MyClock& c) {
    return c.m_ticks;
}

void MyClockProbe::setTicks(MyClock& c, int ticks) {
    c.m_ticks = ticks;
}

const QTimer* MyClockProbe::tickTimer(const MyClock& c) {
    return c.m_timer;
}

const QPixmap* MyClockProbe::frame(const MyClock& c) {
    return c.m_buffer;
}

QPixmap* MyClockProbe::frame(MyClock& c) {
    return c.m_buffer;
}

const QPixmap& MyClockProbe::calendarPicture(const MyClock& c) {
    // Dereferences m_cal, so the calendar picture must exist before this is called.
    return *c.m_cal;
}

bool MyClockProbe::hasFace(const MyClock& c) {
    return c.m_clock && c.m_clock->width() > 0;
}

int MyClockProbe::pageDate(const MyClock& c) {
    return c.m_calDate;
}

void MyClockProbe::redrawPage(MyClock& c) {
    c.m_calDate = 0;
    c.slotTimeout();
}

std::optional<QDate> MyClockProbe::browsedDay(const MyClock& c) {
    // Gives no day while the clock is not browsing; otherwise the shown day becomes a QDate.
    if (!c.m_browse.browsing())
        return std::nullopt;
    const CivilDay& day = c.m_browse.shownDay();
    return QDate(day.year, day.month, day.day);
}

QList<int> MyClockProbe::layout(const MyClock& c) {
    // Hand offsets, then dot size, then 1 or 0 for calendar mode.
    return {c.m_handX, c.m_handY, c.m_dotWidth, c.m_dotHeight, c.m_calMode ? 1 : 0};
}

int MyClockProbe::hourAngle(const MyClock& c) {
    const QTransform& m = *c.m_hourMatrix;
    // atan2 of m12 and m11 gives the hour matrix's rotation in degrees from -180 to 180. Adding
    // 360 and taking the remainder maps it into 0 to 359, so -90 reads as 270.
    const int degrees = qRound(std::atan2(m.m12(), m.m11()) * 180 / M_PI);
    return (degrees + 360) % 360;
}

qreal MyClockProbe::pixelRatio(const MyClock& c) {
    return c.m_pixelRatio;
}

const SkinMasks& MyClockProbe::masks(const MyClock& c) {
    return c.m_face.masks();
}

QImage MyClockProbe::paintedFrame(const MyClock& c) {
    // A fresh pixmap of the buffer's size and pixel ratio, so the painted copy lines up with the
    // real frame pixel for pixel.
    QPixmap frame(c.m_buffer->size());
    frame.setDevicePixelRatio(c.m_buffer->devicePixelRatio());
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.drawPixmap(0, 0, *c.m_clock);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Each hand is drawn only within a window box worked out from its matrix, painted mask, pixel
    // ratio and the hand offset.
    const auto box = [&c](const QTransform* matrix, const QPixmap* hand, const HandMask& mask) {
        return handWindowBox(*matrix, mask.painted, hand->devicePixelRatio(), c.m_handX, c.m_handY);
    };
    drawHand(&painter, *c.m_hourMatrix, c.m_hour, c.m_face.masks().hour.painted, c.m_handX,
             c.m_handY, box(c.m_hourMatrix, c.m_hour, c.m_face.masks().hour), c.rect());
    drawHand(&painter, *c.m_minuteMatrix, c.m_minute, c.m_face.masks().minute.painted, c.m_handX,
             c.m_handY, box(c.m_minuteMatrix, c.m_minute, c.m_face.masks().minute), c.rect());
    TurnedHands seconds;
    seconds.draw(&painter, c.m_face.angles().second, *c.m_secondMatrix, *c.m_second,
                 c.m_face.masks().second.painted, c.m_handX, c.m_handY,
                 box(c.m_secondMatrix, c.m_second, c.m_face.masks().second), c.rect());
    // Smoothing and clipping are off for the dot, which is pasted at the pivot shifted by the hand
    // offset.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipping(false);
    const QPoint pivot = handPivot(c.width(), c.height(), c.m_dotHeight);
    painter.drawPixmap(pivot + QPoint(c.m_handX, c.m_handY), *c.m_dot);
    painter.end();
    // Converted to premultiplied ARGB32, so the image compares in one known format.
    return frame.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QMenu* MyClockProbe::menu(const MyClock& c) {
    return c.m_menu;
}

void MyClockProbe::buildMenu(MyClock& c) {
    c.buildMenu();
}

void MyClockProbe::refreshSkinMenu(MyClock& c) {
    c.buildMenu();
    c.refreshSkinMenu();
}

int MyClockProbe::chimesStarted(const MyClock& c) {
    return c.m_chimeGate->started();
}

bool MyClockProbe::chimePlaying(const MyClock& c) {
    return c.m_chimeGate->playing();
}
