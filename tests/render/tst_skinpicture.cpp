/*
 * Tests loadSkinPicture, which yields two pixmaps. The logical one is at the chosen size code, the
 * one loadSkinImage has always produced, mask included. The shown one is that size times the
 * screen's device pixel ratio, taken from the @2x file when more pixels are needed than the
 * natural file has. Two fill colours tell which file the shown pixels came from. Other tests cover
 * refusing pictures larger than the cap, an @2x file larger than twice the natural one, and files
 * that other users may change, each logged through LogCapture, as well as the hand box measured in
 * shown pixels.
 */
#include "render/skinimage.h"
#include "render/skinmasks.h"
#include "tests/common/loadskinimage.h"
#include "tests/common/logcapture.h"

#include <QBitmap>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
// Natural and @2x files are filled with different colours, so centreColour tells which file a
// shown picture came from.
const QColor kNatural(30, 60, 200);
const QColor kDouble(240, 200, 20);

void writeFilled(const QString& path, QSize size, const QColor& colour) {
    // ARGB32 filled with an opaque colour: the file has an alpha channel but no transparent pixel.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

QColor centreColour(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    // The centre pixel lies away from the edges, where scaling blends colours.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

// One skin image loaded for a screen's device pixel ratio: the logical image that gives the
// window its size and shape, and the picture at the resolution it is shown at.
class TestSkinPicture : public QObject {
    Q_OBJECT
private slots:
    void doubleResolutionPaths_data();
    void doubleResolutionPaths();
    void shownResolution_data();
    void shownResolution();
    void guessedShapeIsTheLogicalOneEnlarged();
    void opaqueImageWithAlphaIsWhollyShown();
    void missingFileGivesEmptyPictures();
    void picturesLargerThanTheCap_data();
    void picturesLargerThanTheCap();
    void doubleFileLargerThanTwiceIsRefused();
    void picturesOfAnotherUser_data();
    void picturesOfAnotherUser();
    void handBoxIsInTheShownPixels();

private:
    // One temporary folder serves every test function; rows stay apart by using their data tag as
    // a subfolder or file name.
    QTemporaryDir m_dir;
};

void TestSkinPicture::doubleResolutionPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("face") << "skin/flower.png"
                          << "skin/flower@2x.png";
    // @2x goes before the last extension of the file name.
    QTest::newRow("suffix before the extension") << "skin/flower_cal.png"
                                                 << "skin/flower_cal@2x.png";
    // A dot in a folder name is not taken as an extension.
    QTest::newRow("dot in a folder name") << "my.skins/a b.png"
                                          << "my.skins/a b@2x.png";
    // Without an extension, @2x is appended.
    QTest::newRow("no extension") << "skin/plain"
                                  << "skin/plain@2x";
}

void TestSkinPicture::doubleResolutionPaths() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(doubleResolutionPath(path), expected);
}

void TestSkinPicture::shownResolution_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("sizeCode");
    QTest::addColumn<QSize>("doubleSize"); // empty: no double file
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<QSize>("device");
    QTest::addColumn<bool>("fromDouble");
    // The natural file is always 40×20; twice is the exact size of the @2x file.
    const QSize twice(80, 40);
    QTest::newRow("ratio 1 shows the logical image")
        << 1.0 << 1 << twice << QSize(40, 20) << QSize(40, 20) << false;
    // Half of 40×20 at ratio 2 needs 40×20 device pixels, exactly what the natural file has, so
    // the @2x file is not used.
    QTest::newRow("ratio 2 at half size uses the natural file as it is")
        << 2.0 << 2 << twice << QSize(20, 10) << QSize(40, 20) << false;
    // 80×40 device pixels are more than the natural 40×20, so the @2x file supplies them.
    QTest::newRow("ratio 2 at natural size takes the double file")
        << 2.0 << 1 << twice << QSize(40, 20) << QSize(80, 40) << true;
    QTest::newRow("ratio 2 at double size enlarges the double file")
        << 2.0 << -2 << twice << QSize(80, 40) << QSize(160, 80) << true;
    QTest::newRow("ratio 2 without a double file enlarges the natural one")
        << 2.0 << 1 << QSize() << QSize(40, 20) << QSize(80, 40) << false;
    // A 50×50 file is not 80×40, so it is ignored and the natural file is enlarged.
    QTest::newRow("a double file of the wrong size belongs to another picture")
        << 2.0 << 1 << QSize(50, 50) << QSize(40, 20) << QSize(80, 40) << false;
    QTest::newRow("ratio 1.5 at natural size scales the double file down")
        << 1.5 << 1 << twice << QSize(40, 20) << QSize(60, 30) << true;
    // 20×10 × 1.25 gives 25×12.5, and the height rounds up to 13.
    QTest::newRow("ratio 1.25 rounds the device size like the window system")
        << 1.25 << 2 << twice << QSize(20, 10) << QSize(25, 13) << false;
    // 10×5 × 3 gives 30×15, still within 40×20, so the natural file suffices.
    QTest::newRow("ratio 3 at quarter size stays below the natural size")
        << 3.0 << 4 << twice << QSize(10, 5) << QSize(30, 15) << false;
    QTest::newRow("ratio 3 at natural size")
        << 3.0 << 1 << twice << QSize(40, 20) << QSize(120, 60) << true;
}

void TestSkinPicture::shownResolution() {
    QFETCH(qreal, ratio);
    QFETCH(int, sizeCode);
    QFETCH(QSize, doubleSize);
    QFETCH(QSize, logical);
    QFETCH(QSize, device);
    QFETCH(bool, fromDouble);
    // Each row gets its own folder, so one row's @2x file never lies beside another row's face.
    const QString folder = m_dir.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/face.png";
    writeFilled(path, QSize(40, 20), kNatural);
    // An invalid size means the row has no @2x file.
    if (doubleSize.isValid())
        writeFilled(folder + "/face@2x.png", doubleSize, kDouble);

    const SkinPicture picture = loadSkinPicture(path, sizeCode, ratio);
    QCOMPARE(picture.logical.size(), logical);
    QCOMPARE(picture.logical.devicePixelRatio(), 1.0);
    QCOMPARE(picture.shown.size(), device);
    // The shown pixmap carries the ratio, so logicalSize turns its device size back into the
    // logical size.
    QCOMPARE(picture.shown.devicePixelRatio(), ratio);
    QCOMPARE(logicalSize(picture.shown), logical);
    QCOMPARE(centreColour(picture.shown), fromDouble ? kDouble : kNatural);

    // The logical image is the one the clock has always loaded, mask and all.
    QScopedPointer<QPixmap> plain(loadSkinImage(path, sizeCode));
    QCOMPARE(picture.logical.size(), plain->size());
    // The masks are compared bit for bit.
    QVERIFY(sameBits(monoMask(picture.logical), monoMask(*plain)));
}

void TestSkinPicture::guessedShapeIsTheLogicalOneEnlarged() {
    // No alpha: the shape is cut from the corners' colour.
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A dark green rectangle on white: the corners are white, so white is cut away.
    QPainter(&image).fillRect(8, 5, 13, 17, Qt::darkGreen);
    const QString path = m_dir.filePath("plain.png");
    QVERIFY(image.save(path));

    const SkinPicture picture = loadSkinPicture(path, 1, 2.0);
    QVERIFY(!picture.shown.mask().isNull());
    const QImage logicalMask = picture.logical.mask().toImage();
    const QImage shownMask = picture.shown.mask().toImage();
    QCOMPARE(shownMask.size(), QSize(60, 60));
    // Each pixel of the shown mask equals the logical mask at half its coordinates, so the shape
    // is the logical one enlarged pixel for pixel.
    for (int y = 0; y < shownMask.height(); ++y)
        for (int x = 0; x < shownMask.width(); ++x)
            QCOMPARE(shownMask.pixel(x, y), logicalMask.pixel(x / 2, y / 2));
}

void TestSkinPicture::opaqueImageWithAlphaIsWhollyShown() {
    // A plain page without a transparent pixel: its shape is all of it, not a guess from the
    // corners, which would cut the uniform sheet away completely.
    const QString path = m_dir.filePath("opaque.png");
    writeFilled(path, QSize(24, 16), kNatural);
    QScopedPointer<QPixmap> image(loadSkinImage(path, 1));
    // A mask with every bit set: the whole 24×16 page is kept.
    QImage all = newMonoImage(QSize(24, 16));
    all.fill(1);
    QVERIFY(sameBits(monoMask(*image), all));
}

void TestSkinPicture::missingFileGivesEmptyPictures() {
    const SkinPicture picture = loadSkinPicture(m_dir.filePath("missing.png"), 1, 2.0);
    QVERIFY(picture.logical.isNull());
    QVERIFY(picture.shown.isNull());
    // A null shown pixmap has a logical size of 0×0.
    QCOMPARE(logicalSize(picture.shown), QSize(0, 0));
}

void TestSkinPicture::picturesLargerThanTheCap_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("read");
    // A side equal to the cap is read; one pixel more is refused.
    QTest::newRow("as wide as the cap") << QSize(kSkinPictureLimit, 8) << true;
    QTest::newRow("wider") << QSize(kSkinPictureLimit + 1, 8) << false;
    QTest::newRow("as tall as the cap") << QSize(8, kSkinPictureLimit) << true;
    QTest::newRow("taller") << QSize(8, kSkinPictureLimit + 1) << false;
}

// A picture that declares more pixels than the cap is refused before it is decoded, as if it
// were missing, with one log line.
void TestSkinPicture::picturesLargerThanTheCap() {
    QFETCH(QSize, size);
    QFETCH(bool, read);
    // The data tag becomes the file name, so each row's log line names its own file.
    const QString path = m_dir.filePath(QTest::currentDataTag() + QStringLiteral(".png"));
    writeFilled(path, size, kNatural);

    LogCapture capture;
    const SkinPicture picture = loadSkinPicture(path, 1, 2.0);
    const QStringList refused = {
        QStringLiteral("[log]%1: %2x%3 pixels, more than 4096x4096, not read")
            .arg(path)
            .arg(size.width())
            .arg(size.height())};
    // Only a refused picture logs a line, with its path and declared size.
    QCOMPARE(capture.lines(), read ? QStringList() : refused);
    QCOMPARE(picture.logical.size(), read ? size : QSize(0, 0));
    QCOMPARE(picture.shown.isNull(), !read);
    // declaredSkinPictureSize applies the same cap and gives an invalid size for a refused
    // picture.
    QCOMPARE(declaredSkinPictureSize(path), read ? size : QSize());
}

void TestSkinPicture::doubleFileLargerThanTwiceIsRefused() {
    const QString folder = m_dir.filePath(QStringLiteral("double"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/face.png";
    writeFilled(path, QSize(40, 20), kNatural);
    // 81×40 is one column more than twice the 40×20 face.
    writeFilled(folder + "/face@2x.png", QSize(81, 40), kDouble);

    LogCapture capture;
    const SkinPicture picture = loadSkinPicture(path, 1, 2.0);
    QCOMPARE(
        capture.lines(),
        QStringList{QStringLiteral("[log]%1/face@2x.png: 81x40 pixels, more than 80x40, not read")
                        .arg(folder)});
    // Once the @2x file is refused, the natural file enlarged to 80×40 takes its place.
    QCOMPARE(picture.shown.size(), QSize(80, 40));
    QCOMPARE(centreColour(picture.shown), kNatural);
}

void TestSkinPicture::picturesOfAnotherUser_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("faceMode");
    QTest::addColumn<int>("doubleMode");
    QTest::addColumn<QColor>("shown"); // invalid: nothing
    QTest::addColumn<QStringList>("log");
    // %1: the picture's folder.
    const QString reason = "[log]skin picture not read: %1/%2";
    // The two-argument arg fills %1 with itself and %2 with the reason in one pass, so %1 survives
    // to take the folder when the row runs.
    const QString shared = reason.arg("%1", "face.png is in a folder other users may change");
    const QString open = "may be changed by other users";
    // 0755 and 0644 let only the owner write; 0777 and 0666 let anyone write.
    QTest::newRow("the user's own") << 0755 << 0644 << 0644 << kDouble << QStringList();
    QTest::newRow("a folder others may change")
        << 0777 << 0644 << 0644 << QColor() << QStringList{shared};
    QTest::newRow("a face others may change")
        << 0755 << 0666 << 0644 << QColor() << QStringList{reason.arg("%1", "face.png " + open)};
    QTest::newRow("a double picture others may change")
        << 0755 << 0644 << 0666 << kNatural << QStringList{reason.arg("%1", "face@2x.png " + open)};
}

// A picture another user could have put in place is left out as if it were missing, with one
// log line saying why.
void TestSkinPicture::picturesOfAnotherUser() {
    QFETCH(int, folderMode);
    QFETCH(int, faceMode);
    QFETCH(int, doubleMode);
    QFETCH(QColor, shown);
    QFETCH(QStringList, log);
    const QString folder = m_dir.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/face.png";
    writeFilled(path, QSize(40, 20), kNatural);
    writeFilled(folder + "/face@2x.png", QSize(80, 40), kDouble);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(faceMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder + "/face@2x.png").constData(), mode_t(doubleMode)),
             0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);

    LogCapture capture;
    const SkinPicture picture = loadSkinPicture(path, 1, 2.0);
    // Puts this row's folder into each expected line.
    for (QString& line : log)
        line = line.arg(folder);
    QCOMPARE(capture.lines(), log);
    QCOMPARE(picture.shown.isNull(), !shown.isValid());
    if (shown.isValid())
        QCOMPARE(centreColour(picture.shown), shown);
    // declaredSkinPictureSize follows the same rules, so in these rows it is valid exactly when
    // something is shown.
    QCOMPARE(declaredSkinPictureSize(path).isValid(), shown.isValid());
    // Sets the folder back to 0755 after rows that changed its mode.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
}

void TestSkinPicture::handBoxIsInTheShownPixels() {
    QImage hand(20, 20, QImage::Format_ARGB32);
    hand.fill(Qt::transparent);
    // A 2×8 black bar at (9, 3) in an otherwise transparent 20×20 hand.
    QPainter(&hand).fillRect(9, 3, 2, 8, Qt::black);
    const QString path = m_dir.filePath("hand.png");
    QVERIFY(hand.save(path));

    const SkinPicture picture = loadSkinPicture(path, 1, 2.0);
    const HandMask mask = prepareHandMask(picture.logical, picture.shown);
    // The mask bits and the opaque box are in logical pixels.
    QCOMPARE(mask.bits.size(), QSize(20, 20));
    QCOMPARE(mask.opaque, QRect(9, 3, 2, 8));
    // Smooth enlargement spreads the edge by a pixel or so; the box holds every painted pixel.
    QVERIFY(mask.painted.contains(QRect(18, 6, 4, 16)));
    QVERIFY(QRect(16, 4, 8, 20).contains(mask.painted));
}

QTEST_MAIN(TestSkinPicture)
#include "tst_skinpicture.moc"
