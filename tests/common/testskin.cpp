#include "tests/common/testskin.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace {
QImage transparent(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void saveHand(const QString& path, QSize size, int length, int width, QColor colour) {
    QImage image = transparent(size);
    QPainter p(&image);
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    p.fillRect(cx - width / 2, cy - length, width, length, colour);
    p.end();
    image.save(path);
}
} // namespace

void writeTestSkin(const QString& base, const TestSkinOptions& options) {
    QDir().mkpath(QFileInfo(base).path());
    QImage face = transparent(options.face);
    {
        QPainter p(&face);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRect(QPoint(0, 0), options.face));
    }
    face.save(base + ".png");
    if (options.withCal) {
        QImage cal(options.cal, QImage::Format_ARGB32);
        cal.fill(QColor(250, 250, 240));
        cal.save(base + "_cal.png");
    }
    if (options.withHands) {
        const int reach = options.dot.height() / 2;
        saveHand(base + "_h.png", options.dot, reach * 5 / 10, 6, Qt::black);
        saveHand(base + "_m.png", options.dot, reach * 8 / 10, 4, Qt::black);
        saveHand(base + "_s.png", options.dot, reach * 95 / 100, 2, Qt::blue);
    }
    if (options.withDot) {
        QImage dot = transparent(options.dot);
        QPainter p(&dot);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::darkGray);
        const QPoint c(options.dot.width() / 2, options.dot.height() / 2);
        p.drawEllipse(c, 4, 4);
        p.end();
        dot.save(base + "_dot.png");
    }
}
