/*
 * Paints a tear-off calendar page of kPageWidth by kPageHeight in a given PageStyle.
 * drawCalendarPage works back to front on one QPainter. It draws two lower sheets, then the top
 * sheet with its bottom-right corner cut away and a paper gradient. Clipped to that sheet come the
 * coloured band, the style's ornament and an inner frame. Then it adds the perforation and
 * binding, the sheet's border, and last the flap of the curled corner over the cut. Each step sets
 * its own pen and brush, because the previous one leaves them changed.
 */
#include "calendarpage.h"

#include "skinpainting.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal kBandHeight = 34;
// The pad's lower sheets peek out below the top one.
constexpr qreal kSheetBottom = kPageHeight - 6;
// The lifted bottom-right corner: the button that flips the page.
constexpr qreal kCurl = 30;

// A rounded rectangle from y 0 down to bottom, narrowed by inset on both sides.
QPainterPath sheetOutline(qreal inset, qreal bottom, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(inset, 0, kPageWidth - 2 * inset, bottom), radius, radius);
    return path;
}

// Removes a right triangle with legs of kCurl at the bottom right. Its outer points lie one pixel
// past the sheet, so no sliver of the edge survives.
QPainterPath cutCorner(const QPainterPath& sheet) {
    QPainterPath corner;
    corner.moveTo(kPageWidth - kCurl, kSheetBottom + 1);
    corner.lineTo(kPageWidth + 1, kSheetBottom + 1);
    corner.lineTo(kPageWidth + 1, kSheetBottom - kCurl);
    corner.closeSubpath();
    return sheet.subtracted(corner);
}

void drawLowerSheets(QPainter& painter, const PageStyle& style) {
    // Drawn from i = 2 down, so the sheet at i = 1 lies over the other. The i = 2 sheet is inset
    // 4, reaches kSheetBottom + 6, which is kPageHeight, and is darkened by 112. The i = 1 sheet
    // is inset 2, reaches kSheetBottom + 3 and is darkened by 106.
    for (int i = 2; i >= 1; --i) {
        const QPainterPath sheet =
            sheetOutline(2.0 * i, kSheetBottom + 3.0 * i, style.cornerRadius);
        painter.setPen(QPen(style.border, 1.0));
        painter.setBrush(style.paperShadow.darker(100 + 6 * i));
        painter.drawPath(sheet);
    }
}

void drawBinding(QPainter& painter, const PageStyle& style) {
    // Two holes, at 20% and 80% of the width. Each is a dark shadow with a smaller paper-coloured
    // ellipse set 0.6 lower inside it.
    if (style.binding == PageStyle::Binding::Holes) {
        for (const qreal x : {kPageWidth * 0.2, kPageWidth * 0.8}) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 120));
            painter.drawEllipse(QPointF(x, 16), 5.5, 4.0);
            painter.setBrush(style.paper.darker(112));
            painter.drawEllipse(QPointF(x, 16.6), 4.6, 3.2);
        }
        return;
    }
    // A wire spiral: each loop leaves its punched hole and runs up over the sheet's top edge.
    for (qreal x = 17; x < kPageWidth - 10; x += 16) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140));
        painter.drawEllipse(QPointF(x, 10), 3.2, 2.6);
        QPainterPath loop;
        loop.moveTo(x - 1, 10);
        loop.cubicTo(x - 2, 4, x + 1, -1, x + 4, -4);
        QLinearGradient metal(x - 2, 0, x + 4, 0);
        metal.setColorAt(0.0, QColor(0x70, 0x74, 0x7a));
        metal.setColorAt(0.45, QColor(0xfa, 0xfa, 0xfa));
        metal.setColorAt(1.0, QColor(0x8a, 0x8e, 0x94));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x3c, 0x3e, 0x42), 3.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(loop);
        painter.setPen(QPen(QBrush(metal), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(loop);
    }
}

void drawPerforation(QPainter& painter, const PageStyle& style) {
    QColor hole = style.border;
    hole.setAlpha(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hole);
    // Small dots every 6.5 pixels, 2.5 below the band's lower edge.
    for (qreal x = 12; x < kPageWidth - 10; x += 6.5)
        painter.drawEllipse(QPointF(x, kBandHeight + 2.5), 1.1, 1.1);
}

// a and b are the ends of the cut's diagonal, and folded is the missing corner mirrored across it.
// The flap is therefore the cut triangle turned back over the sheet, with slightly bowed sides. A
// faint shadow, shifted 3 pixels up and left, goes under it first.
void drawCurl(QPainter& painter, const PageStyle& style) {
    const QPointF a(kPageWidth - kCurl, kSheetBottom);
    const QPointF b(kPageWidth, kSheetBottom - kCurl);
    const QPointF folded(kPageWidth - kCurl, kSheetBottom - kCurl);

    QPainterPath shadow;
    shadow.moveTo(a + QPointF(-3, 0));
    shadow.lineTo(folded + QPointF(-3, -3));
    shadow.lineTo(b + QPointF(0, -3));
    shadow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 28));
    painter.drawPath(shadow);

    QPainterPath flap;
    flap.moveTo(a);
    flap.quadTo(folded + QPointF(4, 10), folded);
    flap.quadTo(folded + QPointF(10, 4), b);
    flap.closeSubpath();
    // The flap is plain paper at its folded tip and darkens toward the crease at the middle of a
    // and b.
    QLinearGradient back(folded, (a + b) / 2);
    back.setColorAt(0.0, style.paper);
    back.setColorAt(0.7, style.paperShadow);
    back.setColorAt(1.0, style.paperShadow.darker(118));
    painter.setPen(QPen(style.border, 1.0));
    painter.setBrush(back);
    painter.drawPath(flap);
}
} // namespace

QImage drawCalendarPage(const PageStyle& style) {
    QImage image = transparentImage(kPageWidth, kPageHeight);
    QPainter painter;
    beginSmooth(painter, image);

    drawLowerSheets(painter, style);

    // The sheet is inset by half the border width at the sides and moved down by it. Its top is
    // then at half and its bottom at kSheetBottom, so the border stroked at the end lies wholly
    // inside the image.
    const qreal half = style.borderWidth / 2;
    const QPainterPath sheet =
        cutCorner(sheetOutline(half, kSheetBottom - half, style.cornerRadius)).translated(0, half);
    // The gradient starts below the band, stays plain paper to 85% of the way down, then shades to
    // paperShadow at the bottom.
    QLinearGradient paper(0, kBandHeight, 0, kSheetBottom);
    paper.setColorAt(0.0, style.paper);
    paper.setColorAt(0.85, style.paper);
    paper.setColorAt(1.0, style.paperShadow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(paper);
    painter.drawPath(sheet);

    // The clip is saved and restored so that the perforation, the binding and the border drawn
    // later are not cut to the sheet.
    painter.save();
    painter.setClipPath(sheet);
    const QRectF band(0, 0, kPageWidth, kBandHeight);
    QLinearGradient bandFill(0, 0, 0, kBandHeight);
    bandFill.setColorAt(0.0, style.band);
    bandFill.setColorAt(1.0, style.bandShadow);
    painter.fillRect(band, bandFill);
    if (style.ornament)
        style.ornament(painter, band);
    painter.setPen(QPen(style.bandShadow.darker(130), 1.0));
    // The half-pixel offsets on this line and the frame below put each 1-pixel stroke on a single
    // row of pixels.
    painter.drawLine(QPointF(0, kBandHeight - 0.5), QPointF(kPageWidth, kBandHeight - 0.5));
    painter.setPen(QPen(style.frame, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(
        QRectF(6.5, kBandHeight + 6.5, kPageWidth - 13, kSheetBottom - kBandHeight - 13), 3, 3);
    painter.restore();

    drawPerforation(painter, style);
    drawBinding(painter, style);

    // The border is stroked after the binding, and the flap goes on last so that it covers the
    // border along the cut.
    painter.setPen(QPen(style.border, style.borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sheet);
    drawCurl(painter, style);
    painter.end();
    return image;
}
