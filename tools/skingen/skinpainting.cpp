/*
 * Shared drawing helpers for the skin images: a file-wide pixel density that sizes each new
 * canvas, builders for hand outlines and centred text, and paintCentred, which paints faces, hands
 * and dots around the image centre. setSkinResolution has to come before the images are made,
 * because transparentImage reads the density only when it creates a canvas.
 */
#include "skinpainting.h"

#include <QPainter>
#include <QtMath>

namespace {
int s_pixelsPerUnit = 1;
} // namespace

void setSkinResolution(int pixelsPerUnit) {
    s_pixelsPerUnit = pixelsPerUnit;
}

int skinResolution() {
    return s_pixelsPerUnit;
}

QImage transparentImage(int width, int height) {
    // A painter on an image with a pixel ratio draws in units, at the image's full detail.
    QImage image(width * s_pixelsPerUnit, height * s_pixelsPerUnit,
                 QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, drawing stays in units: at a ratio of 2 a face is 520 pixels square but
    // is still drawn centred at 130.
    image.setDevicePixelRatio(s_pixelsPerUnit);
    // A new QImage's pixels are uninitialised, so the canvas is cleared before any drawing.
    image.fill(Qt::transparent);
    return image;
}

void beginSmooth(QPainter& painter, QImage& image) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPointF polar(qreal radius, qreal degrees) {
    const qreal a = qDegreesToRadians(degrees);
    // At 0 degrees this gives (0, -r) at the top, and at 90 it gives (r, 0) on the right.
    return QPointF(radius * std::sin(a), -radius * std::cos(a));
}

QFont skinFont(const QString& family, qreal pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setKerning(true);
    return font;
}

QPainterPath centredText(const QString& text, const QFont& font, QPointF centre) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    // addText puts the baseline at y 0. Centring the ink box instead of the advance box puts the
    // glyphs' visible middle on centre.
    path.translate(centre - ink.center());
    return path;
}

QPainterPath taperedHand(qreal tail, qreal tailWidth, qreal baseWidth, qreal bulgeAt,
                         qreal bulgeWidth, qreal tipAt, qreal tipWidth, qreal length) {
    QPainterPath path;
    path.moveTo(-tailWidth / 2, tail);
    path.lineTo(-baseWidth / 2, 0);
    // The control point lies outside the bulge by a quarter of the width difference, so the side
    // swells. With equal widths, as in taperedHand(12, 8, 8, 40, ...), the side runs straight from
    // (-4, 0) to (-4, -40).
    path.quadTo(-bulgeWidth / 2 - (bulgeWidth - baseWidth) / 4, -bulgeAt * 0.6, -bulgeWidth / 2,
                -bulgeAt);
    path.quadTo(-(bulgeWidth + tipWidth) / 4, -(bulgeAt + tipAt) / 2, -tipWidth / 2, -tipAt);
    path.lineTo(0, -length);
    path.lineTo(tipWidth / 2, -tipAt);
    path.quadTo((bulgeWidth + tipWidth) / 4, -(bulgeAt + tipAt) / 2, bulgeWidth / 2, -bulgeAt);
    path.quadTo(bulgeWidth / 2 + (bulgeWidth - baseWidth) / 4, -bulgeAt * 0.6, baseWidth / 2, 0);
    path.lineTo(tailWidth / 2, tail);
    path.closeSubpath();
    return path;
}

QPainterPath barHand(qreal tail, qreal length, qreal width, qreal cornerRadius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(-width / 2, -length, width, length + tail), cornerRadius,
                        cornerRadius);
    return path;
}

QImage paintCentred(const std::function<void(QPainter&)>& draw) {
    QImage image = transparentImage(kFaceSide, kFaceSide);
    QPainter painter;
    beginSmooth(painter, image);
    painter.translate(kCentre, kCentre);
    draw(painter);
    painter.end();
    return image;
}

QImage handImage(const QPainterPath& shape, const QBrush& fill, const QPen& outline) {
    return paintCentred([&](QPainter& painter) {
        painter.setPen(outline);
        painter.setBrush(fill);
        painter.drawPath(shape);
    });
}
