/*
 * Draws the test skin's PNG files with QPainter. writeTestSkin creates the folder of base and
 * writes the set at scale 1, and again at scale 2 under "@2x" names when asked. Each transparent
 * picture is drawn in logical units on an image with scale pixels per unit, so both sets show the
 * same shapes.
 */
#include "tests/common/testskin.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace {
// Pictures are drawn in logical units on images with `scale` pixels per unit.
QImage transparent(QSize size, int scale) {
    QImage image(size * scale, QImage::Format_ARGB32);
    // With the device pixel ratio set, painter coordinates stay logical: a 100x100 picture at
    // scale 2 is 200x200 pixels.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

void saveHand(const QString& path, QSize size, int length, int width, QColor colour, int scale) {
    QImage image = transparent(size, scale);
    QPainter p(&image);
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    // The bar is centred on cx and ends at the centre, pointing to twelve. Dot 100x100, hour hand
    // of length 25: x 47 to 53, y 25 to 50.
    p.fillRect(cx - width / 2, cy - length, width, length, colour);
    p.end();
    image.save(path);
}

void writeSkinFiles(const QString& base, const TestSkinOptions& options, int scale,
                    const QString& tag) {
    const auto file = [&](const char* suffix) { return base + suffix + tag + ".png"; };
    QImage face = transparent(options.face, scale);
    {
        QPainter p(&face);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRect(QPoint(0, 0), options.face));
    }
    face.save(file(""));
    if (options.withCal) {
        // The calendar page is filled solid with no ratio set, so scale only multiplies its pixel
        // size.
        QImage cal(options.cal * scale, QImage::Format_ARGB32);
        cal.fill(QColor(250, 250, 240));
        cal.save(file("_cal"));
    }
    if (options.withHands) {
        // Hand lengths are 50, 80 and 95 percent of half the dot height: 25, 40 and 47 for a
        // 100-high dot.
        const int reach = options.dot.height() / 2;
        saveHand(file("_h"), options.dot, reach * 5 / 10, 6, Qt::black, scale);
        saveHand(file("_m"), options.dot, reach * 8 / 10, 4, Qt::black, scale);
        saveHand(file("_s"), options.dot, reach * 95 / 100, 2, Qt::blue, scale);
    }
    if (options.withDot) {
        QImage dot = transparent(options.dot, scale);
        QPainter p(&dot);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::darkGray);
        const QPoint c(options.dot.width() / 2, options.dot.height() / 2);
        // A disc of radius 4 logical units at the centre of the dot picture.
        p.drawEllipse(c, 4, 4);
        p.end();
        dot.save(file("_dot"));
    }
}
} // namespace

void writeTestSkin(const QString& base, const TestSkinOptions& options) {
    QDir().mkpath(QFileInfo(base).path());
    writeSkinFiles(base, options, 1, QString());
    if (options.withDouble)
        writeSkinFiles(base, options, 2, QStringLiteral("@2x"));
}
