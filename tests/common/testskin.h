#pragma once

#include <QSize>
#include <QString>

// A small skin written as PNG files: a red disc face, a light calendar page, three bars
// pointing up for the hands and a small dot, each with an alpha channel.
struct TestSkinOptions {
    QSize face{100, 100};
    QSize dot{100, 100};
    QSize cal{100, 80};
    bool withCal = true;
    bool withHands = true;
    bool withDot = true;
    // Also the same pictures at twice the resolution, under their "@2x" names.
    bool withDouble = false;
};

// Writes base + ".png", "_cal.png", "_h.png", "_m.png", "_s.png", "_dot.png" (those asked
// for); base may contain folders, which are created.
void writeTestSkin(const QString& base, const TestSkinOptions& options = {});
