#include "platform/x11blit.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {
// A pattern that differs at every pixel of the window's size.
QRgb patternAt(int x, int y) {
    return qRgb(x * 2, y * 3, (x * 7 + y * 5) & 255);
}

// The pattern's pixels in box, which may reach past the window.
QImage pattern(const QRect& box, QImage::Format format) {
    QImage image(box.size(), QImage::Format_RGB32);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            image.setPixel(x, y, patternAt(box.x() + x, box.y() + y));
    return image.convertToFormat(format);
}
} // namespace

// On a real X server: the pixels, and only they, land in the window exactly.
class TestX11Blit : public QObject {
    Q_OBJECT
private slots:
    void putsTheBox_data();
    void putsTheBox();
};

void TestX11Blit::putsTheBox_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("padded"); // a part of a larger image, with padding after each line
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("put");
    QTest::addColumn<QRect>("changed");
    const auto row = [](const char* name, QImage::Format format, QRect box, bool put, QRect changed,
                        bool padded = false) {
        QTest::newRow(name) << int(format) << padded << box << put << changed;
    };
    const QImage::Format rgb = QImage::Format_RGB32;
    row("opaque RGB", rgb, QRect(10, 20, 30, 40), true, QRect(10, 20, 30, 40));
    row("premultiplied", QImage::Format_ARGB32_Premultiplied, QRect(0, 0, 5, 3), true,
        QRect(0, 0, 5, 3));
    row("whole window", rgb, QRect(0, 0, 120, 80), true, QRect(0, 0, 120, 80));
    row("past the bottom right", rgb, QRect(100, 70, 50, 50), true, QRect(100, 70, 20, 10));
    row("past the top left", rgb, QRect(-20, -5, 30, 10), true, QRect(0, 0, 10, 5));
    row("outside", rgb, QRect(200, 0, 10, 10), true, QRect());
    row("straight alpha", QImage::Format_ARGB32, QRect(10, 20, 30, 40), false, QRect());
    row("16-bit", QImage::Format_RGB16, QRect(10, 20, 30, 40), false, QRect());
    row("padded lines", rgb, QRect(10, 20, 30, 40), false, QRect(), true);
}

void TestX11Blit::putsTheBox() {
    QFETCH(int, format);
    QFETCH(bool, padded);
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
    QTest::qWait(300);

    X11Blit blit;
    const QImage whole = pattern(box, QImage::Format(format));
    const QImage pixels = padded ? QImage(whole.constBits(), box.width() - 1, box.height(),
                                          whole.bytesPerLine(), whole.format())
                                 : whole;
    QCOMPARE(blit.put(window.winId(), pixels, box.topLeft()), put);

    // The server takes requests in order: the grab sees what was put before it.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const QRgb expected = changed.contains(x, y) ? patternAt(x, y) : grey.rgb();
            const QRgb shown = screen.pixel(origin + QPoint(x, y));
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
