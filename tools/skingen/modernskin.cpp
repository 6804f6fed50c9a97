/*
 * Draws the modern skin's six images: a kGraphite dial in a gradient bezel with ticks and hour
 * bars, two baton hands, a kOrange second hand and dot, and a calendar page. Every picture goes
 * through paintCentred, so all shapes are laid out in units around the pivot at (0, 0), with y
 * pointing down.
 */
#include "calendarpage.h"
#include "skinpainting.h"
#include "skins.h"

#include <QPainter>

namespace {
const QColor kGraphite(0x3a, 0x3d, 0x43);
const QColor kGraphiteEdge(0x24, 0x26, 0x2a);
const QColor kBezel(0x17, 0x18, 0x1b);
const QColor kWhite(0xf6, 0xf6, 0xf4);
const QColor kTick(0x8d, 0x91, 0x98);
const QColor kOrange(0xff, 0x6b, 0x1a);

// The bezel reaches 129.3 and its 1.4-wide pen adds 0.7, so its outer edge lands exactly on
// kCentre, 130, which is the image's edge.
constexpr qreal kDialRadius = 123;

void drawFace(QPainter& painter) {
    QLinearGradient bezel(0, -130, 0, 130);
    bezel.setColorAt(0.0, QColor(0x5a, 0x5e, 0x65));
    bezel.setColorAt(0.5, kBezel);
    bezel.setColorAt(1.0, QColor(0x44, 0x47, 0x4d));
    painter.setPen(QPen(QColor(0x0c, 0x0c, 0x0e), 1.4));
    painter.setBrush(bezel);
    painter.drawEllipse(QPointF(0, 0), 129.3, 129.3);

    QRadialGradient dial(QPointF(0, -40), kDialRadius * 1.3);
    dial.setColorAt(0.0, kGraphite);
    dial.setColorAt(1.0, kGraphiteEdge);
    painter.setPen(QPen(QColor(0x0e, 0x0f, 0x11), 1.2));
    painter.setBrush(dial);
    painter.drawEllipse(QPointF(0, 0), kDialRadius, kDialRadius);

    // Every fifth minute is left to the hour bars, and FlatCap ends each tick exactly at radius
    // 110 and 117.
    for (int minute = 0; minute < 60; ++minute) {
        if (minute % 5 == 0)
            continue;
        painter.setPen(QPen(kTick, 1.6, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(polar(110, minute * 6), polar(117, minute * 6));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWhite);
    for (int hour = 0; hour < 12; ++hour) {
        const bool quarter = hour % 3 == 0;
        const qreal width = quarter ? 8 : 5;
        painter.save();
        painter.rotate(hour * 30);
        // All bars start at -117, level with the ticks' outer end. Quarter bars reach -87 and the
        // rest reach -95. save and restore stop each rotation from adding to the next.
        painter.drawRoundedRect(QRectF(-width / 2, -117, width, quarter ? 30 : 22), 1, 1);
        painter.restore();
    }
}

QImage baton(qreal length, qreal width, qreal tail) {
    QLinearGradient fill(-width / 2, 0, width / 2, 0);
    fill.setColorAt(0.0, Qt::white);
    fill.setColorAt(1.0, QColor(0xd4, 0xd6, 0xda));
    // The corner radius is width / 2.5, so baton(66, 8, 14) gives a bar 8 wide from y -66 to +14,
    // with corners of 3.2.
    return handImage(barHand(tail, length, width, width / 2.5), fill,
                     QPen(QColor(0x10, 0x11, 0x13, 160), 0.8));
}

QImage secondHand() {
    return paintCentred([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOrange);
        QPainterPath hand;
        // WindingFill keeps the overlap of the shaft and the counterweight, y 12 to 30, filled;
        // the default odd-even rule would punch it out.
        hand.setFillRule(Qt::WindingFill);
        hand.addRect(QRectF(-1.2, -114, 2.4, 144));
        hand.addRoundedRect(QRectF(-3, 12, 6, 20), 3, 3);
        painter.drawPath(hand);
    });
}

void drawPageOrnament(QPainter& painter, const QRectF& band) {
    // The strip is 3 high and lies along the band's bottom edge.
    painter.fillRect(QRectF(0, band.bottom() - 3, band.width(), 3), kOrange);
}
} // namespace

SkinImages drawModernSkin() {
    SkinImages skin;
    skin.face = paintCentred(drawFace);
    skin.hour = baton(66, 8, 14);
    skin.minute = baton(104, 5.5, 16);
    skin.second = secondHand();
    skin.dot = paintCentred([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOrange);
        painter.drawEllipse(QPointF(0, 0), 6.5, 6.5);
        painter.setBrush(kGraphiteEdge);
        painter.drawEllipse(QPointF(0, 0), 2, 2);
    });

    PageStyle page;
    page.paper = QColor(0xf8, 0xf8, 0xf6);
    page.paperShadow = QColor(0xe6, 0xe6, 0xe3);
    page.band = QColor(0x3e, 0x41, 0x47);
    page.bandShadow = QColor(0x23, 0x25, 0x29);
    page.border = QColor(0x2a, 0x2c, 0x30);
    page.frame = QColor(0xe6, 0xe6, 0xe4);
    page.cornerRadius = 8;
    page.binding = PageStyle::Binding::Holes;
    page.ornament = drawPageOrnament;
    skin.calendar = drawCalendarPage(page);
    return skin;
}
