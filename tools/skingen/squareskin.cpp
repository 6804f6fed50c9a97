/*
 * Draws the square skin: a rounded kFrame square around a shaded paper panel, minute dots and hour
 * bars placed on squares instead of circles, four quarter shapes, square-ended hands, a kRed
 * second hand with a square flag, and a calendar page whose band carries small shapes. All of it
 * is painted through paintCentred around the pivot. onSquare is what places the markers on the
 * square outlines.
 */
#include "calendarpage.h"
#include "skinpainting.h"
#include "skins.h"

#include <QPainter>
#include <QtMath>

namespace {
const QColor kFrame(0x17, 0x17, 0x18);
const QColor kPaper(0xf5, 0xf1, 0xe6);
const QColor kRed(0xd6, 0x28, 0x2f);
const QColor kBlue(0x1d, 0x4f, 0xa0);
const QColor kYellow(0xf3, 0xbd, 0x18);
const QColor kBlack(0x1a, 0x1a, 0x1a);

// kOuter equals kCentre, so the frame fills the whole 260-unit image, and the paper sits 14 units
// inside it.
constexpr qreal kOuter = 130;
constexpr qreal kInner = 116;
// Markers stand where each hour's ray meets a square this far from the centre.
constexpr qreal kMarkerSquare = 98;

QPointF onSquare(qreal half, qreal degrees) {
    const QPointF ray = polar(1, degrees);
    // The unit ray is stretched until its larger coordinate equals half. At 30 degrees, (0.5,
    // -0.866) scales by 113.2 to about (56.6, -98); at 45 degrees it lands on the corner (98,
    // -98).
    const qreal scale = half / std::max(std::abs(ray.x()), std::abs(ray.y()));
    return ray * scale;
}

void drawFace(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFrame);
    painter.drawRoundedRect(QRectF(-kOuter, -kOuter, 2 * kOuter, 2 * kOuter), 18, 18);
    QLinearGradient paper(0, -kInner, 0, kInner);
    paper.setColorAt(0.0, kPaper.lighter(103));
    paper.setColorAt(1.0, kPaper.darker(104));
    painter.setBrush(paper);
    painter.drawRoundedRect(QRectF(-kInner, -kInner, 2 * kInner, 2 * kInner), 8, 8);

    painter.setBrush(QColor(0xcf, 0xc8, 0xb6));
    for (int minute = 0; minute < 60; ++minute) {
        if (minute % 5 == 0)
            continue;
        const QPointF at = onSquare(kMarkerSquare + 10, minute * 6);
        painter.drawRect(QRectF(at - QPointF(1.6, 1.6), QSizeF(3.2, 3.2)));
    }

    // Hours 3, 6, 9 and 12 are skipped because the quarter shapes stand there.
    for (int hour = 1; hour <= 12; ++hour) {
        if (hour % 3 == 0)
            continue;
        painter.save();
        painter.translate(onSquare(kMarkerSquare, hour * 30));
        // After the rotation, local up points outward along the ray, so each bar reaches 6 units
        // out and 18 units in toward the pivot.
        painter.rotate(hour * 30);
        painter.setBrush(kBlack);
        painter.drawRect(QRectF(-4.5, -6, 9, 24));
        painter.restore();
    }
    // Square, circle, triangle and bar at the quarters, in the three primaries and black.
    const qreal q = kMarkerSquare - 6;
    painter.setBrush(kRed);
    // With q = 92, each shape's outer edge lies near the hour square: the square's top at -100,
    // the disc's right side at 101, the triangle's base at 98 and the bar's left end at -100.
    painter.drawRect(QRectF(-13, -q - 8, 26, 26));
    painter.setBrush(kBlue);
    painter.drawEllipse(QPointF(q - 5, 0), 14, 14);
    QPainterPath triangle;
    triangle.moveTo(0, q - 22);
    triangle.lineTo(16, q + 6);
    triangle.lineTo(-16, q + 6);
    triangle.closeSubpath();
    painter.setBrush(kYellow);
    painter.drawPath(triangle);
    painter.setBrush(kBlack);
    painter.drawRect(QRectF(-q - 8, -6, 28, 12));
}

QImage blockHand(qreal length, qreal width, qreal tail, const QColor& colour) {
    return handImage(barHand(tail, length, width, 0), colour, QPen(Qt::NoPen));
}

QImage secondHand() {
    return paintCentred([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kRed);
        QPainterPath hand;
        hand.setFillRule(Qt::WindingFill);
        // WindingFill keeps the overlap of the shaft and the 12-unit flag filled instead of
        // punched out.
        hand.addRect(QRectF(-1.5, -100, 3, 126));
        hand.addRect(QRectF(-6, -104, 12, 12));
        painter.drawPath(hand);
    });
}

void drawPageOrnament(QPainter& painter, const QRectF& band) {
    painter.setPen(Qt::NoPen);
    const qreal y = band.center().y() - 1;
    painter.setBrush(kRed);
    painter.drawRect(QRectF(band.center().x() - 30, y - 8, 16, 16));
    painter.setBrush(kYellow);
    painter.drawEllipse(QPointF(band.center().x(), y), 8.5, 8.5);
    QPainterPath triangle;
    triangle.moveTo(band.center().x() + 22, y + 8);
    triangle.lineTo(band.center().x() + 31, y - 8);
    triangle.lineTo(band.center().x() + 40, y + 8);
    triangle.closeSubpath();
    painter.setBrush(kPaper);
    painter.drawPath(triangle);
}
} // namespace

SkinImages drawSquareSkin() {
    SkinImages skin;
    skin.face = paintCentred(drawFace);
    skin.hour = blockHand(62, 15, 14, kBlack);
    skin.minute = blockHand(96, 10, 18, kBlack);
    skin.second = secondHand();
    skin.dot = paintCentred([](QPainter& painter) {
        painter.setPen(QPen(kBlack, 2.4));
        painter.setBrush(kYellow);
        painter.drawEllipse(QPointF(0, 0), 8, 8);
    });

    PageStyle page;
    page.paper = QColor(0xfa, 0xf7, 0xef);
    page.paperShadow = QColor(0xec, 0xe5, 0xd2);
    page.band = kBlue;
    page.bandShadow = kBlue.darker(115);
    page.border = kBlack;
    page.frame = QColor(0xe6, 0xdf, 0xcc);
    page.borderWidth = 3;
    page.cornerRadius = 6;
    page.binding = PageStyle::Binding::Holes;
    page.ornament = drawPageOrnament;
    skin.calendar = drawCalendarPage(page);
    return skin;
}
