#include "render/facecomposer.h"

#include <QPainter>

void FaceComposer::setSkin(FaceSkin skin) {
    clear();
    m_face = std::move(skin.face);
    for (int hand : {Hour, Minute, Second}) {
        m_hands[hand].picture = std::move(skin.hands[hand]);
        m_hands[hand].angle = -1;
    }
    m_hands[Hour].painted = skin.masks.hour.painted;
    m_hands[Minute].painted = skin.masks.minute.painted;
    m_hands[Second].painted = skin.masks.second.painted;
    m_dot = std::move(skin.dot);
    m_dotHeight = skin.dotHeight;
    m_handOffset = skin.handOffset;
    m_masks = std::move(skin.masks);
}

void FaceComposer::clear() {
    m_face = QPixmap();
    m_hands = {};
    m_dot = QPixmap();
    m_masks = SkinMasks();
    m_shape.reset();
    restart();
}

void FaceComposer::restart() {
    forgetWindow();
    m_slowLayer = QPixmap();
    m_hourLayer = QPixmap();
    m_turnedSeconds.clear();
}

void FaceComposer::forgetWindow() {
    m_shownShape = 0;
    m_drawn = DrawnHands();
    m_damage = QRect();
}

// A hand's turn changes only with its angle: the hour and minute hands keep theirs for
// minutes and seconds.
void FaceComposer::turnHands(const HandAngles& angles, QPoint pivot) {
    const int wanted[] = {angles.hour, angles.minute, angles.second};
    for (int hand : {Hour, Minute, Second}) {
        FaceHand& each = m_hands[hand];
        if (each.angle == wanted[hand] && each.turn.dx() == pivot.x() &&
            each.turn.dy() == pivot.y())
            continue;
        each.turn = QTransform::fromTranslate(pivot.x(), pivot.y());
        each.turn.rotate(wanted[hand]);
        each.angle = wanted[hand];
    }
    m_angles = angles;
}

FaceComposer::Frame FaceComposer::compose(QPainter& painter, const HandAngles& angles,
                                          bool followHands) {
    const QPaintDevice* buffer = painter.device();
    const QSize pixels(buffer->width(), buffer->height());
    const qreal ratio = buffer->devicePixelRatioF();
    const QRect window(QPoint(0, 0), (QSizeF(pixels) / ratio).toSize());
    const QPoint pivot = handPivot(window.width(), window.height(), m_dotHeight);
    turnHands(angles, pivot);

    DrawnHands hands;
    hands.valid = true;
    for (int hand : {Hour, Minute, Second}) {
        const FaceHand& each = m_hands[hand];
        hands.turns[hand] = each.turn;
        hands.boxes[hand] = handWindowBox(each.turn, each.painted, each.picture.devicePixelRatio(),
                                          m_handOffset.x(), m_handOffset.y());
    }
    Frame frame;
    // One box keeps every blend a plain clipped copy.
    frame.damage = handsDamage(m_drawn, hands, window).boundingRect();
    m_damage = frame.damage;
    m_drawn = hands;
    if (frame.damage.isEmpty())
        return frame;

    drawSlowLayers(pixels, ratio, hands, window);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawLayer(&painter, m_slowLayer, frame.damage);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(frame.damage);
    const FaceHand& second = m_hands[Second];
    if (!second.picture.isNull())
        m_turnedSeconds.draw(&painter, angles.second, second.turn, second.picture, second.painted,
                             m_handOffset.x(), m_handOffset.y(), hands.boxes[Second], frame.damage);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(frame.damage);
    if (!m_dot.isNull())
        painter.drawPixmap(pivot + m_handOffset, m_dot);
    if (!followHands)
        return frame;

    const QImage& shape = m_shape.compose(m_masks, angles.hour, angles.minute, angles.second);
    // Hands that stay inside the face leave the shape as it was; reshaping the window costs
    // the window system far more than composing it.
    if (!shape.isNull() && m_shape.generation() != m_shownShape) {
        m_shownShape = m_shape.generation();
        frame.newShape = &shape;
    }
    return frame;
}

// The face with the hour and minute hands changes only every ten seconds: it is kept whole
// and copied, so that a tick turns only the second hand. The hour hand turns only every two
// minutes: the face with it is kept too, and every ten seconds only the minute hand is drawn
// again. The layers keep their pixels' memory from one turn to the next.
void FaceComposer::drawSlowLayers(QSize pixels, qreal ratio, const DrawnHands& hands,
                                  const QRect& window) {
    const auto sized = [pixels, ratio](QPixmap& layer) {
        if (layer.size() == pixels)
            return false;
        layer = QPixmap(pixels);
        layer.setDevicePixelRatio(ratio);
        // A layer keeps the face's alpha, so that its soft edges can blend with the desktop.
        layer.fill(Qt::transparent);
        return true;
    };
    if (m_slowLayer.size() == pixels && m_hourTurn == hands.turns[Hour] &&
        m_minuteTurn == hands.turns[Minute])
        return;
    const FaceHand& hour = m_hands[Hour];
    if (sized(m_hourLayer) || m_hourTurn != hands.turns[Hour]) {
        // Soft edges keep their alpha and are never drawn over the previous frame.
        m_hourLayer.fill(Qt::transparent);
        QPainter painter(&m_hourLayer);
        // The face is not turned: drawn without smoothing, in strips, it needs no helper
        // threads.
        drawLayer(&painter, m_face, window);
        painter.setClipping(false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawHand(&painter, hour.turn, &hour.picture, hour.painted, m_handOffset.x(),
                 m_handOffset.y(), hands.boxes[Hour], window);
        m_hourTurn = hands.turns[Hour];
    }
    sized(m_slowLayer);
    const FaceHand& minute = m_hands[Minute];
    QPainter painter(&m_slowLayer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawLayer(&painter, m_hourLayer, window);
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawHand(&painter, minute.turn, &minute.picture, minute.painted, m_handOffset.x(),
             m_handOffset.y(), hands.boxes[Minute], window);
    m_minuteTurn = hands.turns[Minute];
}
