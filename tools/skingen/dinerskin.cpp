/*
 * Paints the diner skin. The face is a chrome rim under a cream dial with a teal ring, red and
 * black ticks, shadowed red numerals, teal boomerangs and a red starburst. The skin also has
 * arrow-tipped block hands, a red second hand with a counterweight, a chrome centre dot and a red
 * calendar page with cream sparkles. The face draws the rim before the dial, so the dial's radius
 * of 111 decides how much chrome shows.
 */
#include "calendarpage.h"
#include "skinpainting.h"
#include "skins.h"

#include <QPainter>

namespace {
const QColor kCream(0xfa, 0xf1, 0xd8);
const QColor kCreamEdge(0xee, 0xdc, 0xb0);
const QColor kRed(0xc8, 0x1e, 0x2e);
const QColor kTeal(0x16, 0x9c, 0x98);
const QColor kInk(0x1c, 0x1c, 0x1e);
const QColor kChromeDark(0x6a, 0x6e, 0x74);

constexpr qreal kDialRadius = 111;

QConicalGradient chrome() {
    // The stop at every quarter turn is light. The stops between them run mid, dark, mid, dark at
    // 0.125, 0.375, 0.625 and 0.875. The stop at 1.0 repeats the colour at 0.0, so the sweep
    // closes without a seam.
    QConicalGradient metal(0, 0, 45);
    const QColor light(0xfb, 0xfb, 0xfb);
    const QColor mid(0xb9, 0xbd, 0xc3);
    for (int i = 0; i < 4; ++i) {
        metal.setColorAt(i * 0.25, light);
        metal.setColorAt(i * 0.25 + 0.125, i % 2 ? kChromeDark : mid);
    }
    metal.setColorAt(1.0, light);
    return metal;
}

void drawRim(QPainter& painter) {
    painter.setPen(QPen(QColor(0x4a, 0x4c, 0x50), 1.5));
    painter.setBrush(chrome());
    painter.drawEllipse(QPointF(0, 0), 129.2, 129.2);
    // A second, counter-turned band gives the rim its rolled edge.
    QConicalGradient inner = chrome();
    // Of the outer band, only 120 to 129.2 stays visible. This inner band shows from the dial's
    // edge at 111 out to 120.
    inner.setAngle(225);
    painter.setPen(QPen(QColor(0x80, 0x84, 0x8a), 1.0));
    painter.setBrush(inner);
    painter.drawEllipse(QPointF(0, 0), 120, 120);
}

void drawDial(QPainter& painter) {
    QRadialGradient fill(QPointF(0, -30), kDialRadius * 1.25);
    fill.setColorAt(0.0, kCream.lighter(103));
    fill.setColorAt(0.7, kCream);
    fill.setColorAt(1.0, kCreamEdge);
    painter.setPen(QPen(QColor(0x55, 0x57, 0x5b), 1.6));
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(0, 0), kDialRadius, kDialRadius);

    // The teal ring at radius 100 is drawn before the ticks, which run from 94 or 96 out to 107
    // and so cross it.
    painter.setPen(QPen(kTeal, 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), 100, 100);

    for (int minute = 0; minute < 60; ++minute) {
        const bool five = minute % 5 == 0;
        // Flat caps end each tick exactly at its radii instead of half a pen width past them.
        painter.setPen(QPen(five ? kRed : kInk, five ? 3.6 : 1.5, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(polar(five ? 94 : 96, minute * 6), polar(107, minute * 6));
    }

    const QFont font = skinFont("DejaVu Sans", 24, true);
    painter.setPen(Qt::NoPen);
    for (int hour = 1; hour <= 12; ++hour) {
        painter.setBrush(kInk);
        // The two-digit hours 10, 11 and 12 sit 3 pixels nearer the centre.
        const QPointF at = polar(hour >= 10 ? 75 : 78, hour * 30);
        // The ink copy, offset 1.2 pixels down and right, is the shadow under the red numeral.
        painter.drawPath(centredText(QString::number(hour), font, at + QPointF(1.2, 1.2)));
        painter.setBrush(kRed);
        painter.drawPath(centredText(QString::number(hour), font, at));
    }

    // Boomerangs and a starburst, the diner's atomic-age trim.
    painter.setBrush(kTeal);
    // side -1 and +1 mirror one outline across the vertical centre line.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath boomerang;
        boomerang.moveTo(side * 22, 30);
        boomerang.quadTo(side * 36, 32, side * 46, 20);
        boomerang.quadTo(side * 40, 36, side * 54, 44);
        boomerang.quadTo(side * 36, 42, side * 22, 30);
        painter.drawPath(boomerang);
    }
    QPainterPath star;
    for (int i = 0; i < 16; ++i) {
        // Odd points are the 3-pixel valleys. Points 0, 4, 8 and 12 reach 13 and the rest reach 9,
        // giving four long and four short rays about a centre 40 above the pivot.
        const qreal r = i % 2 ? 3 : (i % 4 ? 9 : 13);
        const QPointF p = polar(r, i * 22.5) + QPointF(0, -40);
        if (i == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closeSubpath();
    painter.setBrush(kRed);
    painter.drawPath(star);
}

QImage blockHand(qreal length, qreal width, qreal tail) {
    QPainterPath shape;
    // The outline is mirrored about x = 0. width is the full width at the pivot row, the barbs
    // spread to 1.5 times it, and a positive tail reaches below the pivot. For the hour hand, 58
    // long and 13 wide, the barbs stand 44.08 up at 9.75 either side.
    shape.moveTo(-width * 0.42, tail);
    shape.lineTo(-width * 0.5, 0);
    shape.lineTo(-width * 0.36, -length * 0.72);
    shape.lineTo(-width * 0.75, -length * 0.76);
    shape.lineTo(0, -length);
    shape.lineTo(width * 0.75, -length * 0.76);
    shape.lineTo(width * 0.36, -length * 0.72);
    shape.lineTo(width * 0.5, 0);
    shape.lineTo(width * 0.42, tail);
    shape.closeSubpath();
    return handImage(shape, kInk, QPen(QColor(0x00, 0x00, 0x00), 0.8));
}

QImage secondHand() {
    return paintCentred([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kRed);
        QPainterPath stem;
        stem.setFillRule(Qt::WindingFill);
        // The stem runs from 104 above the pivot to 26 below, ending in a counterweight of radius
        // 7 with a cream centre. With no pen, only the fill shows.
        stem.addRoundedRect(QRectF(-1.5, -104, 3.0, 130), 1.5, 1.5);
        stem.addEllipse(QPointF(0, 26), 7, 7);
        painter.drawPath(stem);
        painter.setBrush(kCream);
        painter.drawEllipse(QPointF(0, 26), 3, 3);
    });
}

void drawPageOrnament(QPainter& painter, const QRectF& band) {
    // A 4-pixel cream strip, then a 3-pixel teal strip that ends at the band's bottom edge.
    painter.fillRect(QRectF(0, band.bottom() - 7, band.width(), 4), kCream);
    painter.fillRect(QRectF(0, band.bottom() - 3, band.width(), 3), kTeal);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCream);
    // Each sparkle is four curves pulled toward a centre at y 19, making a four-pointed star 14
    // tall and 12 wide. The three sparkles stand 32 apart about the band's centre.
    for (const qreal x : {band.center().x() - 32, band.center().x(), band.center().x() + 32}) {
        QPainterPath sparkle;
        sparkle.moveTo(x, 12);
        sparkle.quadTo(x, 19, x + 6, 19);
        sparkle.quadTo(x, 19, x, 26);
        sparkle.quadTo(x, 19, x - 6, 19);
        sparkle.quadTo(x, 19, x, 12);
        painter.drawPath(sparkle);
    }
}
} // namespace

SkinImages drawDinerSkin() {
    SkinImages skin;
    skin.face = paintCentred([](QPainter& painter) {
        drawRim(painter);
        drawDial(painter);
    });
    skin.hour = blockHand(58, 13, 14);
    skin.minute = blockHand(90, 10, 16);
    skin.second = secondHand();
    skin.dot = paintCentred([](QPainter& painter) {
        painter.setPen(QPen(QColor(0x4a, 0x4c, 0x50), 1.0));
        QRadialGradient metal(QPointF(-3, -3), 12);
        metal.setColorAt(0.0, Qt::white);
        metal.setColorAt(1.0, QColor(0x8e, 0x92, 0x98));
        painter.setBrush(metal);
        painter.drawEllipse(QPointF(0, 0), 9, 9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kRed);
        painter.drawEllipse(QPointF(0, 0), 4.5, 4.5);
    });

    PageStyle page;
    page.paper = QColor(0xfd, 0xf8, 0xea);
    page.paperShadow = QColor(0xf1, 0xe6, 0xc8);
    page.band = QColor(0xd8, 0x2a, 0x3a);
    page.bandShadow = QColor(0xa8, 0x18, 0x26);
    page.border = QColor(0x7c, 0x1a, 0x22);
    page.frame = QColor(0xb4, 0xdf, 0xdb);
    page.ornament = drawPageOrnament;
    skin.calendar = drawCalendarPage(page);
    return skin;
}
