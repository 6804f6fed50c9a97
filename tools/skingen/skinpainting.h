#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <functional>

class QPainter;

// Every face, hand and dot image has this size; the hands turn about its centre.
constexpr int kFaceSide = 260;
constexpr qreal kCentre = kFaceSide / 2.0;

// How many pixels the images get per unit of the drawing's coordinates: 1 for the skins'
// natural size, 2 for the double-resolution files that high-density screens use. The
// drawings themselves never change with it.
void setSkinResolution(int pixelsPerUnit);
int skinResolution();

// A fully transparent premultiplied canvas of width × height units at the skin resolution.
QImage transparentImage(int width, int height);

// A painter on the image with anti-aliasing on.
void beginSmooth(QPainter& painter, QImage& image);

// A point at the given distance from the origin, the angle in degrees clockwise from
// 12 o'clock on a y-down screen.
QPointF polar(qreal radius, qreal degrees);

// Only the fonts every install of DejaVu's core package brings, unhinted so the outlines
// are the same on every machine.
QFont skinFont(const QString& family, qreal pixelSize, bool bold);

// The outline of the text with the centre of its ink box at the given point.
QPainterPath centredText(const QString& text, const QFont& font, QPointF centre);

// A shape for a hand pointing up from the pivot at (0, 0): y runs from -length to +tail.
// The widths are full widths; the outline is mirrored about the centre line.
QPainterPath taperedHand(qreal tail, qreal tailWidth, qreal baseWidth, qreal bulgeAt,
                         qreal bulgeWidth, qreal tipAt, qreal tipWidth, qreal length);

// A rectangle hand with rounded or square ends, from +tail below the pivot to -length.
QPainterPath barHand(qreal tail, qreal length, qreal width, qreal cornerRadius);

// A face-sized image drawn by the function with the origin at the image centre, where
// the hands turn and the dot sits.
QImage paintCentred(const std::function<void(QPainter&)>& draw);

// A hand image: one filled and outlined shape around the pivot.
QImage handImage(const QPainterPath& shape, const QBrush& fill, const QPen& outline);
