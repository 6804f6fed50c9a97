/*
 * Paints the colour-wheel skin: twelve coloured sectors with white numerals, a pale centre disc
 * with coloured hour dots, two bar hands, a second hand, a centre dot, and a calendar page whose
 * header repeats the twelve colours. sectorColour is the one palette shared by the sectors, the
 * numeral shadows, the hour dots and the page stripes, so index i has the same colour everywhere.
 */
#include "calendarpage.h"
#include "skinpainting.h"
#include "skins.h"

#include <QPainter>

namespace {
constexpr qreal kRimOuter = 129.4;
constexpr qreal kRimInner = 84;

QColor sectorColour(int hour) {
    // Twelve steps round the colour wheel from red at 12 o'clock, the light yellows and
    // greens taken a little deeper so white numerals stand out on every sector.
    static const QColor wheel[12] = {
        QColor(0xe5, 0x39, 0x35), QColor(0xf5, 0x7c, 0x00), QColor(0xf2, 0xa9, 0x00),
        QColor(0x9c, 0xc0, 0x1b), QColor(0x43, 0xa0, 0x47), QColor(0x00, 0x9e, 0x8a),
        QColor(0x00, 0xa5, 0xd0), QColor(0x1e, 0x7b, 0xe5), QColor(0x3f, 0x51, 0xc5),
        QColor(0x8e, 0x35, 0xc8), QColor(0xc8, 0x2a, 0xa8), QColor(0xe8, 0x2f, 0x72)};
    // hour % 12 gives the numeral 12 entry 0, the colour of the sector at 12 o'clock.
    return wheel[hour % 12];
}

void drawFace(QPainter& painter) {
    const QRectF outer(-kRimOuter, -kRimOuter, 2 * kRimOuter, 2 * kRimOuter);
    for (int hour = 0; hour < 12; ++hour) {
        QPainterPath sector;
        // Sector 0 starts at 105 degrees and sweeps -30 to 75, so it is centred on 12 o'clock.
        // Sector 1 runs from 75 to 45, centred on 1 o'clock.
        sector.moveTo(0, 0);
        // Qt measures arcs counter-clockwise from 3 o'clock.
        sector.arcTo(outer, 90 - hour * 30 + 15, -30);
        sector.closeSubpath();
        painter.setPen(QPen(sectorColour(hour).darker(135), 1.2));
        painter.setBrush(sectorColour(hour));
        painter.drawPath(sector);
    }
    painter.setPen(QPen(Qt::white, 2.2));
    // The dividers sit at hour * 30 + 15, the sector boundaries, and start at the centre disc's
    // radius.
    for (int hour = 0; hour < 12; ++hour)
        painter.drawLine(polar(kRimInner, hour * 30 + 15), polar(kRimOuter - 1.5, hour * 30 + 15));

    const QFont font = skinFont("DejaVu Sans", 24, true);
    for (int hour = 1; hour <= 12; ++hour) {
        const QPainterPath digits = centredText(QString::number(hour), font, polar(107, hour * 30));
        painter.setPen(Qt::NoPen);
        // The shadow is the numeral's own sector colour, darkened, drawn 1.6 pixels down and right
        // before the white digits.
        painter.setBrush(sectorColour(hour).darker(175));
        painter.drawPath(digits.translated(1.6, 1.6));
        painter.setBrush(Qt::white);
        painter.drawPath(digits);
    }

    // The disc is painted after the sectors and dividers and covers their inner parts, leaving a
    // coloured ring from 84 to 129.4.
    QRadialGradient centre(QPointF(0, -20), kRimInner * 1.2);
    centre.setColorAt(0.0, Qt::white);
    centre.setColorAt(1.0, QColor(0xf1, 0xf1, 0xf4));
    painter.setPen(QPen(QColor(0x55, 0x55, 0x5f), 1.6));
    painter.setBrush(centre);
    painter.drawEllipse(QPointF(0, 0), kRimInner, kRimInner);

    painter.setPen(Qt::NoPen);
    // The dots lie at radius 73, on the disc. Every fifth dot is larger and takes its hour's
    // sector colour, so minute 15 uses entry 3.
    for (int minute = 0; minute < 60; ++minute) {
        const bool hour = minute % 5 == 0;
        painter.setBrush(hour ? sectorColour(minute / 5) : QColor(0xc4, 0xc4, 0xcc));
        const qreal r = hour ? 5 : 1.6;
        painter.drawEllipse(polar(kRimInner - 11, minute * 6), r, r);
    }
}

QImage roundHand(qreal length, qreal width, qreal tail, const QColor& colour) {
    return handImage(barHand(tail, length, width, width / 2), colour, QPen(Qt::white, 2.0));
}

QImage secondHand() {
    const QColor colour(0xff, 0x3d, 0x00);
    return paintCentred([&](QPainter& painter) {
        QPainterPath hand;
        hand.setFillRule(Qt::WindingFill);
        // The stem runs from 110 above the pivot to 24 below it. simplified merges it with the
        // ring at 66, so the white pen traces their union once.
        hand.addRoundedRect(QRectF(-1.5, -110, 3, 134), 1.5, 1.5);
        hand.addEllipse(QPointF(0, -66), 6, 6);
        painter.setPen(QPen(Qt::white, 1.4));
        painter.setBrush(colour);
        painter.drawPath(hand.simplified());
    });
}

void drawPageOrnament(QPainter& painter, const QRectF& band) {
    const qreal stripe = band.width() / 12;
    // Each stripe is half a pixel wider than its step, so fractional edges overlap instead of
    // leaving seams. For a band 260 wide the step is about 21.7.
    for (int i = 0; i < 12; ++i)
        painter.fillRect(QRectF(i * stripe, 0, stripe + 0.5, band.height()), sectorColour(i));
    // Laid over the stripes: light at the top, clear at mid-height, slightly dark at the bottom.
    QLinearGradient gloss(0, 0, 0, band.height());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 90));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
    gloss.setColorAt(1.0, QColor(0, 0, 0, 40));
    painter.fillRect(band, gloss);
}
} // namespace

SkinImages drawColorSkin() {
    SkinImages skin;
    skin.face = paintCentred(drawFace);
    skin.hour = roundHand(60, 11, 12, QColor(0x6a, 0x1b, 0x9a));
    skin.minute = roundHand(96, 8, 14, QColor(0x1e, 0x63, 0xe0));
    skin.second = secondHand();
    skin.dot = paintCentred([](QPainter& painter) {
        painter.setPen(QPen(Qt::white, 2.0));
        painter.setBrush(QColor(0xff, 0xc1, 0x07));
        painter.drawEllipse(QPointF(0, 0), 9, 9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xff, 0x3d, 0x00));
        painter.drawEllipse(QPointF(0, 0), 3.5, 3.5);
    });

    PageStyle page;
    page.paper = QColor(0xff, 0xfe, 0xfb);
    page.paperShadow = QColor(0xee, 0xee, 0xf2);
    page.band = Qt::white;
    page.bandShadow = QColor(0x88, 0x88, 0x90);
    page.border = QColor(0x55, 0x55, 0x5f);
    page.frame = QColor(0xe8, 0xe8, 0xee);
    // The band's stripes and gloss come from drawPageOrnament, not from the band colour.
    page.ornament = drawPageOrnament;
    skin.calendar = drawCalendarPage(page);
    return skin;
}
