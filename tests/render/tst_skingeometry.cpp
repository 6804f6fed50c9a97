/*
 * Tests the arithmetic behind showing a skin: size codes that shrink or enlarge a picture, the
 * choice of a code that fits the screen, the point the hands turn about, and the hand angles for a
 * time of day. It also tests the masks loadSkinImage gives a picture with and without an alpha
 * channel. All but the mask tests feed table rows to pure functions; the mask tests write pictures
 * into a temporary folder.
 */
#include "render/handgeometry.h"
#include "render/skinimage.h"
#include "tests/common/loadskinimage.h"
#include "tests/common/testskin.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

class TestSkinGeometry : public QObject {
    Q_OBJECT
private slots:
    void sizeCodes_data();
    void sizeCodes();
    void fittingSizeCodes_data();
    void fittingSizeCodes();
    void pivot_data();
    void pivot();
    void angles_data();
    void angles();
    void loadedImageMasks();
    void brokenFilesGiveEmptyPixmaps();
};

void TestSkinGeometry::sizeCodes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QSize>("expected");
    const QSize natural(130, 130);
    // Positive codes 2 to 9 divide the natural size, and negative codes -2 to -4 multiply it.
    QTest::newRow("half") << 2 << QSize(65, 65);
    QTest::newRow("third, only from a settings file") << 3 << QSize(43, 43);
    // 130 / 4 = 32.5 is truncated to 32; likewise 130 / 3 gives 43 and 130 / 9 gives 14.
    QTest::newRow("quarter truncates") << 4 << QSize(32, 32);
    QTest::newRow("ninth is the last divisor") << 9 << QSize(14, 14);
    QTest::newRow("double") << -2 << QSize(260, 260);
    QTest::newRow("triple") << -3 << QSize(390, 390);
    QTest::newRow("quadruple") << -4 << QSize(520, 520);
    // Every other code, 1 included, keeps the natural size.
    for (int code : {1, 0, -1, -5, 10})
        QTest::addRow("code %d keeps the natural size", code) << code << natural;
}

void TestSkinGeometry::sizeCodes() {
    QFETCH(int, code);
    QFETCH(QSize, expected);
    QCOMPARE(scaledSkinSize(QSize(130, 130), code), expected);
}

void TestSkinGeometry::fittingSizeCodes_data() {
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<int>("code");
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<int>("expected");
    const QSize screen(1920, 1080);
    // A 1920×1080 screen is the limit in most rows.
    QTest::newRow("a size that fits is kept") << QSize(130, 130) << -4 << screen << -4;
    QTest::newRow("exactly the screen fits") << QSize(480, 270) << -4 << screen << -4;
    // At -4 the picture would be 12000 pixels; natural and half are still too large, while a third
    // gives 1000, which fits in 1080.
    QTest::newRow("3000 pixels at quadruple size: a third")
        << QSize(3000, 3000) << -4 << screen << 3;
    // 1600×1200 is too tall; triple gives 1200×900, which fits.
    QTest::newRow("too tall at quadruple size: triple") << QSize(400, 300) << -4 << screen << -3;
    QTest::newRow("too wide at double size: natural") << QSize(1000, 200) << -2 << screen << 1;
    // 2000 is wider than 1920; half gives 1000×500.
    QTest::newRow("natural size too large: half") << QSize(2000, 1000) << 1 << screen << 2;
    QTest::newRow("an odd code is treated as natural") << QSize(2000, 1000) << 0 << screen << 2;
    // A third gives 1365, above 1080; a quarter gives 1024.
    QTest::newRow("a third too large: a quarter") << QSize(4096, 4096) << 3 << screen << 4;
    // 4096 / 9 = 455 is still larger than 100, yet 9 is the smallest size there is, so it is
    // returned anyway.
    QTest::newRow("not even a ninth fits: a ninth")
        << QSize(4096, 4096) << -2 << QSize(100, 100) << 9;
    // An empty limit or an empty picture keeps the chosen code.
    QTest::newRow("no screen: no limit") << QSize(3000, 3000) << -4 << QSize() << -4;
    QTest::newRow("no picture") << QSize() << -4 << screen << -4;
}

// The size code a skin is loaded at: the one chosen unless its picture would be larger than the
// screen, then the largest that is not.
void TestSkinGeometry::fittingSizeCodes() {
    QFETCH(QSize, natural);
    QFETCH(int, code);
    QFETCH(QSize, limit);
    QFETCH(int, expected);
    QCOMPARE(fittingSizeCode(natural, code, limit), expected);
    // The chosen size must fit, unless it is 9, the last resort, which may still be too large.
    if (!limit.isEmpty()) {
        const QSize fitted = scaledSkinSize(natural, expected);
        QVERIFY(fitted.width() <= limit.width() || expected == 9);
        QVERIFY(fitted.height() <= limit.height() || expected == 9);
    }
}

void TestSkinGeometry::pivot_data() {
    QTest::addColumn<QSize>("face");
    QTest::addColumn<int>("dotHeight");
    QTest::addColumn<QPoint>("expected");
    // The expected points fit x = width / 2 − 1 and y = height − dotHeight / 2 − 1: for a 120×140
    // face with a dot of 120, 60 − 1 = 59 and 140 − 60 − 1 = 79.
    QTest::newRow("face as large as the dot") << QSize(100, 100) << 100 << QPoint(49, 49);
    QTest::newRow("tall face carries its dial at the bottom")
        << QSize(120, 140) << 120 << QPoint(59, 79);
    QTest::newRow("no dot puts the pivot on the bottom row")
        << QSize(65, 65) << 0 << QPoint(31, 64);
}

void TestSkinGeometry::pivot() {
    QFETCH(QSize, face);
    QFETCH(int, dotHeight);
    QFETCH(QPoint, expected);
    QCOMPARE(handPivot(face.width(), face.height(), dotHeight), expected);
}

void TestSkinGeometry::angles_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QList<int>>("expected");
    // The rows fit hour × 30 + minute / 2, minute × 6 + second / 10 and second × 6 degrees, in
    // integers: at 3:01:59 the hour hand stays at 90 because 1 / 2 = 0, and the minute hand is at
    // 6 + 5 = 11.
    QTest::newRow("three o'clock") << 3 << 0 << 0 << QList<int>{90, 0, 0};
    QTest::newRow("hour hand waits for the even minute") << 3 << 1 << 59 << QList<int>{90, 11, 354};
    // 15:30:45 gives 450 + 15 = 465: the hour angle is not taken modulo 360.
    QTest::newRow("afternoon is not reduced to twelve hours")
        << 15 << 30 << 45 << QList<int>{465, 184, 270};
    QTest::newRow("noon turns a full circle") << 12 << 0 << 0 << QList<int>{360, 0, 0};
    QTest::newRow("last second of the day") << 23 << 59 << 59 << QList<int>{719, 359, 354};
}

void TestSkinGeometry::angles() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(QList<int>, expected);
    // Only the hour, minute and second are set; every other field stays zero.
    struct tm t {};
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    const HandAngles a = handAngles(t);
    QCOMPARE((QList<int>{a.hour, a.minute, a.second}), expected);
}

void TestSkinGeometry::loadedImageMasks() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString base = dir.filePath("skin/test");
    writeTestSkin(base);

    // With an alpha channel: the mask is the disc, so the corner is cut away.
    QScopedPointer<QPixmap> face(loadSkinImage(base + ".png", 2));
    QCOMPARE(face->size(), QSize(50, 50));
    QVERIFY(face->hasAlphaChannel());
    QImage mask = face->mask().toImage();
    // In the mask image, white marks pixels cut away and black marks pixels kept.
    QCOMPARE(mask.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(mask.pixelColor(25, 25), QColor(Qt::black));

    // The same picture without alpha: the background colour is voted from the corners.
    QImage flat(100, 100, QImage::Format_RGB32);
    flat.fill(Qt::green);
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 70; ++x)
            flat.setPixelColor(x, y, Qt::red);
    QVERIFY(flat.save(dir.filePath("flat.png")));
    QScopedPointer<QPixmap> heuristic(loadSkinImage(dir.filePath("flat.png"), 1));
    mask = heuristic->mask().toImage();
    QCOMPARE(mask.pixelColor(5, 5), QColor(Qt::white));
    QCOMPARE(mask.pixelColor(50, 50), QColor(Qt::black));
}

void TestSkinGeometry::brokenFilesGiveEmptyPixmaps() {
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // A PNG signature followed by junk: the file looks like a PNG but cannot be decoded.
    broken.write("\x89PNG\r\n\x1a\nnot really");
    broken.close();
    for (const QString& path : {dir.filePath("broken.png"), dir.filePath("missing.png")}) {
        // A broken file and a missing file both give an empty pixmap object, never a null pointer,
        // so the test can dereference it.
        QScopedPointer<QPixmap> image(loadSkinImage(path, 2));
        QVERIFY(image->isNull());
        QCOMPARE(image->size(), QSize(0, 0));
        QVERIFY(!image->hasAlphaChannel());
    }
}

QTEST_MAIN(TestSkinGeometry)
#include "tst_skingeometry.moc"
