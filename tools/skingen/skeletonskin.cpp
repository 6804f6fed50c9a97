#include "calendarpage.h"
#include "skinpainting.h"
#include "skins.h"

#include <QPainter>

// A small dial with twelve markers standing free around it and long, thin hands reaching out to
// the markers: most of what it shows lies outside the face's own shape, so the window shows it
// only while its outline follows the hands.
namespace {
const QColor kSteel(0x2b, 0x30, 0x38);
const QColor kSteelEdge(0x12, 0x15, 0x1a);
const QColor kBright(0xf4, 0xf5, 0xf7);
const QColor kRed(0xe2, 0x2b, 0x2b);

constexpr qreal kDialRadius = 36;
// The markers reach the image's edge, so that a strip of the clock stays to be clicked when it
// has slid away to the right or the top.
constexpr qreal kMarkerOuter = 128.5;

void drawMarker(QPainter& painter, int hour) {
    const bool quarter = hour % 3 == 0;
    const qreal width = quarter ? 9 : 6;
    const qreal length = quarter ? 24 : 15;
    painter.save();
    painter.rotate(hour * 30);
    painter.setPen(QPen(kSteelEdge, 1.5));
    painter.setBrush(kBright);
    painter.drawRoundedRect(QRectF(-width / 2, -kMarkerOuter, width, length), 2, 2);
    painter.restore();
}

void drawFace(QPainter& painter) {
    for (int hour = 0; hour < 12; ++hour)
        drawMarker(painter, hour);

    QRadialGradient dial(QPointF(-10, -14), kDialRadius * 1.6);
    dial.setColorAt(0.0, QColor(0x4a, 0x52, 0x5e));
    dial.setColorAt(1.0, kSteel);
    painter.setPen(QPen(kBright, 2.2));
    painter.setBrush(dial);
    painter.drawEllipse(QPointF(0, 0), kDialRadius, kDialRadius);
    painter.setPen(QPen(kSteelEdge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), kDialRadius + 1.6, kDialRadius + 1.6);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xb8, 0xbe, 0xc8));
    for (int minute = 0; minute < 60; minute += 5)
        painter.drawEllipse(polar(kDialRadius - 7, minute * 6), 1.6, 1.6);
}

// White with a dark edge, so that the hand shows on a light desktop and on a dark one alike.
QImage needle(qreal length, qreal width, qreal tail) {
    QPainterPath shape =
        taperedHand(tail, width, width, length * 0.5, width, length - 6, width * 0.6, length);
    shape.setFillRule(Qt::WindingFill);
    shape.addEllipse(QPointF(0, 0), width, width);
    return handImage(shape, kBright, QPen(kSteelEdge, 1.7));
}

QImage secondHand() {
    return paintCentred([](QPainter& painter) {
        painter.setPen(QPen(QColor(0x6a, 0x0c, 0x0c), 0.8));
        painter.setBrush(kRed);
        QPainterPath hand;
        hand.setFillRule(Qt::WindingFill);
        hand.addRect(QRectF(-1.1, -124, 2.2, 152));
        hand.addEllipse(QPointF(0, 22), 5, 5);
        hand.addEllipse(QPointF(0, 0), 4.5, 4.5);
        painter.drawPath(hand.simplified());
    });
}

void drawPageOrnament(QPainter& painter, const QRectF& band) {
    painter.fillRect(QRectF(0, band.bottom() - 3, band.width(), 3), kRed);
}
} // namespace

SkinImages drawSkeletonSkin() {
    SkinImages skin;
    skin.face = paintCentred(drawFace);
    skin.hour = needle(80, 8, 12);
    skin.minute = needle(118, 6, 16);
    skin.second = secondHand();
    skin.dot = paintCentred([](QPainter& painter) {
        painter.setPen(QPen(QColor(0x6a, 0x0c, 0x0c), 1));
        painter.setBrush(kRed);
        painter.drawEllipse(QPointF(0, 0), 6.5, 6.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBright);
        painter.drawEllipse(QPointF(0, 0), 2, 2);
    });

    PageStyle page;
    page.paper = QColor(0xfa, 0xfa, 0xf8);
    page.paperShadow = QColor(0xe8, 0xe9, 0xea);
    page.band = QColor(0x34, 0x3a, 0x44);
    page.bandShadow = QColor(0x1c, 0x20, 0x26);
    page.border = QColor(0x22, 0x26, 0x2c);
    page.frame = QColor(0xe4, 0xe5, 0xe7);
    page.cornerRadius = 6;
    page.binding = PageStyle::Binding::Holes;
    page.ornament = drawPageOrnament;
    skin.calendar = drawCalendarPage(page);
    return skin;
}
