#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <functional>

class QPainter;

// The calendar background: 260 x 320, the size the pages' text layout is scaled from
// (a page 130 pixels wide is scale 1).
constexpr int kPageWidth = 260;
constexpr int kPageHeight = 320;

// The pages draw their texts from 12% of the height down to the bottom, across the full
// width less a small side margin, in colours chosen for a light sheet; so every style keeps
// the sheet pale there and puts its colour in the header band and the thin borders.
struct PageStyle {
    enum class Binding { ChromeRings, Holes };

    QColor paper;
    QColor paperShadow;
    QColor band;
    QColor bandShadow;
    QColor border;
    QColor frame;
    qreal borderWidth = 1.5;
    qreal cornerRadius = 12;
    Binding binding = Binding::ChromeRings;
    // Extra decoration painted over the header band, clipped to it.
    std::function<void(QPainter&, const QRectF& band)> ornament;
};

QImage drawCalendarPage(const PageStyle& style);
