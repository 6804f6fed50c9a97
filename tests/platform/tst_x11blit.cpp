/*
 * Shows a grey, frameless, always-on-top window on the X server, puts a patterned frame into it
 * through X11Blit, then grabs the screen and compares every pixel of the window. Inside the
 * expected changed rectangle each pixel must show the pattern, and everywhere else the grey. The
 * rows cover two accepted formats, boxes clipped by the frame or lying outside it, and formats
 * that put refuses, where nothing may change.
 */
#include "platform/x11blit.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {
// A pattern that differs at every pixel of the window's size.
QRgb patternAt(int x, int y) {
    // For a 120 × 80 window, x * 2 and y * 3 stay below 256 and differ for each column and each
    // row, so a pixel shifted by one place shows up.
    return qRgb(x * 2, y * 3, (x * 7 + y * 5) & 255);
}

QImage pattern(QSize size, QImage::Format format) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, patternAt(x, y));
    return image.convertToFormat(format);
}
} // namespace

// On a real X server: the box, and only the box, of a frame lands in the window exactly.
class TestX11Blit : public QObject {
    Q_OBJECT
private slots:
    void putsTheBox_data();
    void putsTheBox();
};

void TestX11Blit::putsTheBox_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("put");
    QTest::addColumn<QRect>("changed");
    const QSize size(120, 80);
    QTest::newRow("opaque RGB") << int(QImage::Format_RGB32) << QRect(10, 20, 30, 40) << true
                                << QRect(10, 20, 30, 40);
    QTest::newRow("premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << QRect(0, 0, 5, 3)
                                   << true << QRect(0, 0, 5, 3);
    QTest::newRow("whole frame") << int(QImage::Format_RGB32) << QRect(QPoint(), size) << true
                                 << QRect(QPoint(), size);
    // The frame is 120 × 80, so the box starting at (100, 70) is cut to 20 × 10.
    QTest::newRow("box past the frame")
        << int(QImage::Format_RGB32) << QRect(100, 70, 50, 50) << true << QRect(100, 70, 20, 10);
    // put still reports success for a box wholly outside the frame; the null expected rectangle
    // contains no pixel, so every pixel must stay grey.
    QTest::newRow("box outside") << int(QImage::Format_RGB32) << QRect(200, 0, 10, 10) << true
                                 << QRect();
    QTest::newRow("straight alpha")
        << int(QImage::Format_ARGB32) << QRect(10, 20, 30, 40) << false << QRect();
    QTest::newRow("16-bit") << int(QImage::Format_RGB16) << QRect(10, 20, 30, 40) << false
                            << QRect();
}

void TestX11Blit::putsTheBox() {
    QFETCH(int, format);
    QFETCH(QRect, box);
    QFETCH(bool, put);
    QFETCH(QRect, changed);
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    const QColor grey(90, 90, 90);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, grey);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(120, 80);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Gives the window time to finish its own grey fill, which could otherwise land after the put
    // and cover it.
    QTest::qWait(300);

    X11Blit blit;
    const QImage frame = pattern(window.size(), QImage::Format(format));
    QCOMPARE(blit.put(window.winId(), frame, box), put);

    // The server takes requests in order: the grab sees what was put before it.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const QRgb expected = changed.contains(x, y) ? patternAt(x, y) : grey.rgb();
            const QRgb shown = screen.pixel(origin + QPoint(x, y));
            // The grabbed pixel's alpha is dropped, so only the colour is compared.
            if (qRgb(qRed(shown), qGreen(shown), qBlue(shown)) != expected)
                QFAIL(qPrintable(QString("pixel %1,%2 is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(shown).name(), QColor(expected).name())));
        }
    }
}

QTEST_MAIN(TestX11Blit)
#include "tst_x11blit.moc"
