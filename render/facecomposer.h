#pragma once

#include "render/handboxes.h"
#include "render/handdrawing.h"
#include "render/handgeometry.h"
#include "render/skinmasks.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <array>

class QPainter;

// The pictures a clock face is composed from. Pictures are those drawn, at the screen's
// resolution; the masks come from the logical pictures, whose size the window has.
struct FaceSkin {
    QPixmap face;
    std::array<QPixmap, 3> hands; // hour, minute, second
    QPixmap dot;
    SkinMasks masks;
    int dotHeight = 0; // logical: places the hands' pivot
    QPoint handOffset; // where hand pictures and the dot are drawn from the pivot
};

// Composes clock frames into a back buffer tick after tick, redrawing only where a hand left
// or arrived, and keeps the window shape that follows the hands. What it keeps between
// frames (the face with the slow hands, the second hand's sixty pictures, the shape's parts)
// belongs to one skin at one resolution.
class FaceComposer {
public:
    enum Hand { Hour, Minute, Second };

    // One frame's outcome: the part of the window it changed, in logical pixels, and the
    // window's new shape when it differs from the one the window was last given.
    struct Frame {
        QRect damage;
        const QImage* newShape = nullptr;
    };

    void setSkin(FaceSkin skin);
    void clear();
    const SkinMasks& masks() const { return m_masks; }

    // Draws the hands at these angles over the face with painter, which is active on the
    // back buffer, whose logical size is the window's. With followHands the frame also says
    // whether the window's shape must change.
    Frame compose(QPainter& painter, const HandAngles& angles, bool followHands);
    // What the last frame changed.
    const QRect& damage() const { return m_damage; }

    // The window now shows something else (a page, a new buffer): the next frame draws the
    // whole face and gives its shape, and the face's layers are let go until then.
    void restart();
    // Parts the shape hid may come into view: the next frame draws and shapes all of them.
    void forgetWindow();

    const HandAngles& angles() const { return m_angles; }

private:
    // One hand: its picture, the box of its painted pixels in the picture's own pixels, and
    // the turn and window box it was last composed with.
    struct FaceHand {
        QPixmap picture;
        QRect painted;
        int angle = -1;
        QTransform turn;
    };
    void turnHands(const HandAngles& angles, QPoint pivot);
    void drawSlowLayers(QSize pixels, qreal ratio, const DrawnHands& hands, const QRect& window);

    QPixmap m_face;
    std::array<FaceHand, 3> m_hands;
    QPixmap m_dot;
    int m_dotHeight = 0;
    QPoint m_handOffset;
    SkinMasks m_masks;
    ClockShape m_shape;
    quint64 m_shownShape = 0; // generation of the shape the window has; 0: none
    HandAngles m_angles;
    DrawnHands m_drawn; // the hands as the buffer last showed them
    QRect m_damage;
    // The face with the hour hand alone, and with the minute hand too, at the turns they
    // were drawn with.
    QPixmap m_hourLayer;
    QTransform m_hourTurn;
    QPixmap m_slowLayer;
    QTransform m_minuteTurn;
    TurnedHands m_turnedSeconds;
};
