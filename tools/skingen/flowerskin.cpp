/*
 * Paints the blossom skin. The face has twelve leaves behind twelve petals around a pale dial. The
 * skin also has slim shaded hands, a second hand marked with a heart, a five-petal blossom as the
 * centre dot, and a pink calendar page with small blossoms and leaves across its band. drawBlossom
 * and leaf are reused at small sizes in the dot and on the page, so changing them changes those as
 * well.
 */
#include "calendarpage.h"
#include "skinpainting.h"
#include "skins.h"

#include <QPainter>

namespace {
const QColor kPetalBase(0xee, 0x8a, 0xad);
const QColor kPetalTip(0xfd, 0xe4, 0xed);
const QColor kPetalLine(0xc9, 0x63, 0x89);
const QColor kLeafLight(0x8c, 0xc4, 0x68);
const QColor kLeafDark(0x3d, 0x86, 0x44);
const QColor kLeafLine(0x2c, 0x64, 0x32);
const QColor kDial(0xff, 0xfc, 0xf8);
const QColor kDialEdge(0xfb, 0xea, 0xf0);
const QColor kRose(0xe0, 0x80, 0xa3);
const QColor kPlum(0x74, 0x22, 0x4c);
const QColor kSecond(0xe0, 0x3f, 0x78);

constexpr qreal kDialRadius = 84;

// Cherry-blossom petal pointing up: two lobes that reach the image edge, a notch between.
QPainterPath petal() {
    // The outline runs from a base 56 above the pivot up to the lobes near 130, with the notch
    // dipping to 124.
    QPainterPath path;
    path.moveTo(0, -56);
    path.cubicTo(-15, -66, -29, -96, -25, -115);
    path.cubicTo(-22, -126, -14, -130, -8, -129.8);
    path.cubicTo(-4, -129.6, -1, -127, 0, -124);
    path.cubicTo(1, -127, 4, -129.6, 8, -129.8);
    path.cubicTo(14, -130, 22, -126, 25, -115);
    path.cubicTo(29, -96, 15, -66, 0, -56);
    return path;
}

QPainterPath leaf() {
    QPainterPath path;
    path.moveTo(0, -70);
    path.cubicTo(-22, -88, -14, -116, 0, -128);
    path.cubicTo(14, -116, 22, -88, 0, -70);
    return path;
}

void drawLeaves(QPainter& painter) {
    for (int i = 0; i < 12; ++i) {
        painter.save();
        // The 15-degree offset puts each leaf between two petals, and the petals are painted
        // afterwards, so they lie on top where they meet.
        painter.rotate(15 + 30 * i);
        // In the turned coordinates the gradient runs across the leaf, light on one side and dark
        // on the other.
        QLinearGradient fill(-8, 0, 8, 0);
        fill.setColorAt(0.0, kLeafLight);
        fill.setColorAt(1.0, kLeafDark);
        painter.setPen(QPen(kLeafLine, 1.2));
        painter.setBrush(fill);
        painter.drawPath(leaf());
        painter.setPen(QPen(QColor(0xe4, 0xf4, 0xd4, 170), 1.0));
        painter.drawLine(QPointF(0, -80), QPointF(0, -122));
        painter.restore();
    }
}

void drawPetals(QPainter& painter) {
    for (int i = 0; i < 12; ++i) {
        painter.save();
        painter.rotate(30 * i);
        // Radius 130 matches the petal's reach. Stop 0.42 falls at about 55, the petal's base;
        // 0.72 falls at about 94; 1.0 falls at the tips.
        QRadialGradient fill(QPointF(0, 0), 130);
        fill.setColorAt(0.42, kPetalBase);
        fill.setColorAt(0.72, kPetalBase.lighter(112));
        fill.setColorAt(1.0, kPetalTip);
        painter.setPen(QPen(kPetalLine, 1.4));
        painter.setBrush(fill);
        painter.drawPath(petal());
        painter.setPen(QPen(QColor(255, 255, 255, 150), 1.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath vein;
        vein.moveTo(0, -88);
        vein.quadTo(1.5, -104, 0, -118);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(vein);
        painter.restore();
    }
}

void drawDial(QPainter& painter) {
    QRadialGradient fill(QPointF(0, -20), kDialRadius * 1.2);
    fill.setColorAt(0.0, kDial);
    fill.setColorAt(0.75, kDial);
    fill.setColorAt(1.0, kDialEdge);
    painter.setPen(QPen(kRose, 2.6));
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(0, 0), kDialRadius, kDialRadius);
    painter.setPen(QPen(QColor(0xf2, 0xc2, 0xd3), 1.0));
    painter.setBrush(Qt::NoBrush);
    // A thin inner ring at 78, 6 inside the rose edge.
    painter.drawEllipse(QPointF(0, 0), kDialRadius - 6, kDialRadius - 6);

    painter.setPen(Qt::NoPen);
    // Small dots at radius 75 for each minute that isn't on an hour mark.
    for (int minute = 0; minute < 60; ++minute) {
        if (minute % 5 == 0)
            continue;
        painter.setBrush(QColor(0xe6, 0xa6, 0xbd));
        painter.drawEllipse(polar(kDialRadius - 9, minute * 6), 0.9, 0.9);
    }
    const QFont font = skinFont("DejaVu Serif", 25, false);
    for (int hour = 1; hour <= 12; ++hour) {
        // Only 3, 6, 9 and 12 get numerals, at radius 60; the other hours get rose dots at 72.
        if (hour % 3 == 0) {
            painter.setBrush(kPlum);
            painter.drawPath(
                centredText(QString::number(hour), font, polar(kDialRadius - 24, hour * 30)));
        } else {
            painter.setBrush(kRose);
            painter.drawEllipse(polar(kDialRadius - 12, hour * 30), 3.4, 3.4);
        }
    }
}

void drawBlossom(QPainter& painter, qreal petalRadius, qreal reach, const QColor& fill,
                 const QColor& line) {
    painter.setPen(QPen(line, 0.9));
    painter.setBrush(fill);
    QPainterPath flower;
    flower.setFillRule(Qt::WindingFill);
    // Five circles 72 degrees apart. For the page blossoms (reach 4.2, radius 3.6), neighbouring
    // centres lie about 4.9 apart, less than the 7.2 diameter, so simplified merges them into one
    // outline. The centre disc, 2.52 there, covers the hole, which runs 0.6 out from the middle.
    for (int i = 0; i < 5; ++i)
        flower.addEllipse(polar(reach, i * 72), petalRadius, petalRadius);
    painter.drawPath(flower.simplified());
    painter.setPen(QPen(QColor(0xc4, 0x8a, 0x00), 0.8));
    painter.setBrush(QColor(0xff, 0xd0, 0x45));
    painter.drawEllipse(QPointF(0, 0), petalRadius * 0.7, petalRadius * 0.7);
}

QImage slimHand(qreal length, qreal width, qreal tail) {
    // The fill shades across the hand's width, light on the left and darker on the right.
    const QPainterPath shape = taperedHand(tail, width * 0.45, width * 0.55, length * 0.45, width,
                                           length * 0.86, width * 0.22, length);
    QLinearGradient fill(-width / 2, 0, width / 2, 0);
    fill.setColorAt(0.0, kPlum.lighter(135));
    fill.setColorAt(0.5, kPlum);
    fill.setColorAt(1.0, kPlum.darker(125));
    return handImage(shape, fill, QPen(kPlum.darker(140), 0.8));
}

QImage secondHand() {
    return paintCentred([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kSecond);
        QPainterPath stem;
        // The stem runs from 80 above the pivot to 24 below, and the counterweight sits at 22.
        stem.addRoundedRect(QRectF(-1.4, -80, 2.8, 104), 1.4, 1.4);
        painter.drawPath(stem);
        // A small heart near the tip keeps the thin hand easy to find.
        QPainterPath heart;
        heart.moveTo(0, -58);
        heart.cubicTo(-9, -64, -6, -75, 0, -70);
        heart.cubicTo(6, -75, 9, -64, 0, -58);
        painter.drawPath(heart);
        painter.drawEllipse(QPointF(0, 22), 3.6, 3.6);
    });
}

void drawPageOrnament(QPainter& painter, const QRectF& band) {
    const qreal y = band.center().y() + 4;
    // The blossoms sit 14 and 44 either side of centre. Odd ones drop 2 pixels and even ones rise
    // 1, and each turns a further 17 degrees so their petals don't line up.
    const qreal xs[] = {band.center().x() - 44, band.center().x() - 14, band.center().x() + 14,
                        band.center().x() + 44};
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.translate(xs[i], y + ((i % 2) ? 2 : -1));
        painter.rotate(i * 17);
        drawBlossom(painter, 3.6, 4.2, QColor(255, 255, 255, 235), kPetalLine);
        painter.restore();
    }
    painter.save();
    painter.translate(band.center().x(), y);
    for (int side = -1; side <= 1; side += 2) {
        painter.save();
        // The transforms act on the leaf in reverse order. Shifting it 100 down moves its base
        // from 70 above the anchor to 30 below and its tip to 28 above. The 0.2 scale makes it
        // about 11.6 long with a 1-pixel pen. The 100-degree turn points the tip outward, right
        // for side 1 and left for side -1, just below horizontal.
        painter.translate(side * 29, 2);
        painter.rotate(side * 100);
        painter.scale(0.2, 0.2);
        painter.translate(0, 100);
        painter.setPen(QPen(kLeafLine, 5));
        painter.setBrush(kLeafLight);
        painter.drawPath(leaf());
        painter.restore();
    }
    painter.restore();
}
} // namespace

SkinImages drawFlowerSkin() {
    SkinImages skin;
    skin.face = paintCentred([](QPainter& painter) {
        drawLeaves(painter);
        drawPetals(painter);
        drawDial(painter);
    });
    skin.hour = slimHand(52, 12, 12);
    skin.minute = slimHand(76, 9.5, 15);
    skin.second = secondHand();
    // The dot is the same blossom drawn larger, pink with a plum outline.
    skin.dot = paintCentred(
        [](QPainter& painter) { drawBlossom(painter, 4.6, 5.6, QColor(0xf4, 0x8f, 0xb5), kPlum); });

    PageStyle page;
    page.paper = QColor(0xff, 0xfb, 0xf7);
    page.paperShadow = QColor(0xf6, 0xe6, 0xea);
    page.band = QColor(0xf6, 0xb5, 0xca);
    page.bandShadow = QColor(0xe5, 0x86, 0xa7);
    page.border = QColor(0xc1, 0x65, 0x88);
    page.frame = QColor(0xf5, 0xd3, 0xdf);
    page.ornament = drawPageOrnament;
    skin.calendar = drawCalendarPage(page);
    return skin;
}
