/*
 * Checks how opaqueEdgePixel, opaqueEdgeRow and opaqueEdges turn a premultiplied frame into opaque
 * pixels. Each data row builds a 3 × 3 frame. edgePixel requires the single-pixel call at the
 * centre to agree with the middle of a three-pixel row call, and every pixel of that row to be
 * fully opaque. boxKeepsRatioAndPlace checks that a box is cut from the frame in the frame's own
 * pixels and keeps the device pixel ratio.
 */
#include "platform/windowpixels.h"

#include <QImage>
#include <QTest>

namespace {
// frameOf writes raw values into a premultiplied image, so they must already be scaled by alpha.
QRgb premultiplied(int red, int green, int blue, int alpha) {
    return qPremultiply(qRgba(red, green, blue, alpha));
}

// A 3 × 3 frame, transparent but for the pixels given, the centre last.
QImage frameOf(const QList<QPair<QPoint, QRgb>>& pixels) {
    QImage frame(3, 3, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    for (const auto& [at, pixel] : pixels)
        reinterpret_cast<QRgb*>(frame.scanLine(at.y()))[at.x()] = pixel;
    return frame;
}
} // namespace

// What a window without alpha shows of a frame's soft edges: the skin's own colours opaque,
// never a blend with anything else.
class TestWindowPixels : public QObject {
    Q_OBJECT
private slots:
    void edgePixel_data();
    void edgePixel();
    void boxKeepsRatioAndPlace();
};

void TestWindowPixels::edgePixel_data() {
    QTest::addColumn<QImage>("frame");
    QTest::addColumn<QRgb>("shown");
    const QPoint centre(1, 1);
    QTest::newRow("opaque stays as it is")
        << frameOf({{centre, qRgb(200, 10, 30)}}) << qRgb(200, 10, 30);
    // This pixel is stored as about 10, 10, 12 at alpha 128, yet the expected pixel is the
    // straight colour 20, 20, 24.
    QTest::newRow("half transparent dark edge shows its own dark colour, not a grey")
        << frameOf({{centre, premultiplied(20, 20, 24, 128)}}) << qRgb(20, 20, 24);
    QTest::newRow("a light edge keeps its colour at full strength")
        << frameOf({{centre, premultiplied(202, 99, 138, 139)}}) << qRgb(202, 99, 138);
    // Of the centre's neighbours, the one with alpha 102 wins over the one with alpha 40.
    QTest::newRow("nearly transparent takes the most opaque neighbour's colour")
        << frameOf({{QPoint(0, 0), premultiplied(250, 250, 250, 40)},
                    {QPoint(2, 1), premultiplied(10, 60, 200, 102)},
                    {centre, premultiplied(255, 255, 255, 3)}})
        << qRgb(10, 60, 200);
    QTest::newRow("transparent inside an edge takes the edge's colour")
        << frameOf({{QPoint(1, 0), premultiplied(30, 40, 50, 255)}}) << qRgb(30, 40, 50);
    QTest::newRow("transparent with nothing painted near is black") << frameOf({}) << qRgb(0, 0, 0);
    QTest::newRow("nearly transparent alone keeps what its channels hold")
        << frameOf({{centre, premultiplied(0, 0, 0, 20)}}) << qRgb(0, 0, 0);
}

void TestWindowPixels::edgePixel() {
    QFETCH(QImage, frame);
    QFETCH(QRgb, shown);
    QCOMPARE(QColor(opaqueEdgePixel(frame, 1, 1)), QColor(shown));
    quint32 row[3];
    opaqueEdgeRow(frame, 1, 0, 3, row);
    QCOMPARE(QColor(row[1]), QColor(shown));
    for (quint32 pixel : row)
        QCOMPARE(qAlpha(pixel), 255);
}

void TestWindowPixels::boxKeepsRatioAndPlace() {
    QImage frame(40, 30, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    frame.setDevicePixelRatio(2);
    reinterpret_cast<QRgb*>(frame.scanLine(12))[25] = premultiplied(100, 150, 200, 255 * 2 / 5);
    // The box runs from x 20 to 49, but the frame is only 40 wide, so it is cut to 20 × 5. Frame
    // pixel (25, 12) lands at (5, 2), and its alpha of 255 * 2 / 5 = 102 is undone back to the
    // straight colour.
    const QImage box = opaqueEdges(frame, QRect(20, 10, 30, 5));
    QCOMPARE(box.size(), QSize(20, 5));
    QCOMPARE(box.devicePixelRatio(), 2.0);
    QCOMPARE(box.format(), QImage::Format_RGB32);
    QCOMPARE(QColor(box.pixel(5, 2)), QColor(100, 150, 200));
    QCOMPARE(QColor(box.pixel(0, 0)), QColor(Qt::black));
}

QTEST_MAIN(TestWindowPixels)
#include "tst_windowpixels.moc"
