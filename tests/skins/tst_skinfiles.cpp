#include <QColor>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTest>

namespace {
const QSize kFaceSize(260, 260);
const QSize kPageSize(260, 320);
const char* const kHandSuffixes[] = {"_h.png", "_m.png", "_s.png", "_dot.png"};

QString skinPath(const QString& base, const char* suffix) {
    return QDir(ZORVI_RUNDIR).filePath(base + suffix);
}

QImage loadArgb(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// The window shape keeps a pixel when its alpha reaches half.
bool inShape(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y)) >= 128;
}

bool anyInShape(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inShape(image, x, y))
                return true;
    return false;
}
} // namespace

class SkinFilesTest : public QObject {
    Q_OBJECT

private slots:
    void skins_data();
    void everyImageLoadsWithAlphaAtItsSize_data() { skins_data(); }
    void everyImageLoadsWithAlphaAtItsSize();
    void doubleResolutionImagesShowTheSamePicture_data() { skins_data(); }
    void doubleResolutionImagesShowTheSamePicture();
    void handsAndDotTurnAboutTheCentre_data() { skins_data(); }
    void handsAndDotTurnAboutTheCentre();
    void faceLeavesAClickableStripWhenSlidAway_data() { skins_data(); }
    void faceLeavesAClickableStripWhenSlidAway();
    void calendarTextAreaIsLight_data() { skins_data(); }
    void calendarTextAreaIsLight();
    void skeletonHandsReachBeyondItsFace();
    void icons_data();
    void icons();
};

void SkinFilesTest::skins_data() {
    QTest::addColumn<QString>("base");
    QTest::newRow("flower, the default skin") << "skin/flower";
    QTest::newRow("diner, chrome rim") << "skin/diner";
    QTest::newRow("modern, dark dial") << "skin/modern";
    QTest::newRow("square, fills its image") << "skin/square";
    QTest::newRow("color, coloured rim") << "skin/color";
    QTest::newRow("skeleton, hands beyond a small dial") << "skin/skeleton";
}

void SkinFilesTest::everyImageLoadsWithAlphaAtItsSize() {
    QFETCH(QString, base);
    const std::pair<const char*, QSize> files[] = {{".png", kFaceSize},   {"_cal.png", kPageSize},
                                                   {"_h.png", kFaceSize}, {"_m.png", kFaceSize},
                                                   {"_s.png", kFaceSize}, {"_dot.png", kFaceSize}};
    for (const auto& [suffix, size] : files) {
        const QImage image(skinPath(base, suffix));
        QVERIFY2(!image.isNull(), qPrintable(skinPath(base, suffix)));
        QVERIFY2(image.hasAlphaChannel(), suffix);
        QCOMPARE(image.size(), size);
    }
}

// Each image's "@2x" file is the same drawing with twice the pixels each way: halved, its
// coverage is the natural file's; edge pixels differ by a little alpha, never by much.
void SkinFilesTest::doubleResolutionImagesShowTheSamePicture() {
    QFETCH(QString, base);
    for (const char* suffix : {".png", "_cal.png", "_h.png", "_m.png", "_s.png", "_dot.png"}) {
        const QString path = skinPath(base, suffix);
        const QString doublePath = path.chopped(4) + "@2x.png";
        const QImage natural = loadArgb(path);
        const QImage sharp = loadArgb(doublePath);
        QVERIFY2(!sharp.isNull(), qPrintable(doublePath));
        QCOMPARE(sharp.size(), natural.size() * 2);
        const QImage halved =
            sharp.scaled(natural.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int shape = 0, differing = 0;
        for (int y = 0; y < natural.height(); ++y)
            for (int x = 0; x < natural.width(); ++x) {
                shape += inShape(natural, x, y);
                differing += qAbs(qAlpha(natural.pixel(x, y)) - qAlpha(halved.pixel(x, y))) > 100;
            }
        QVERIFY2(shape > 0, suffix);
        QVERIFY2(differing * 50 < shape,
                 qPrintable(QString("%1: %2 of %3").arg(suffix).arg(differing).arg(shape)));
    }
}

void SkinFilesTest::handsAndDotTurnAboutTheCentre() {
    QFETCH(QString, base);
    for (const char* suffix : kHandSuffixes) {
        const QImage image = loadArgb(skinPath(base, suffix));
        QVERIFY2(!image.isNull(), suffix);
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            QVERIFY2(qAlpha(image.pixel(corner)) == 0, suffix);
        // Pointing up from the centre, so the centre line just above it is covered.
        QVERIFY2(qAlpha(image.pixel(image.width() / 2, image.height() / 2 - 3)) == 255, suffix);
    }
}

void SkinFilesTest::faceLeavesAClickableStripWhenSlidAway() {
    QFETCH(QString, base);
    const QImage face = loadArgb(skinPath(base, ".png"));
    QVERIFY(!face.isNull());
    // Slid off the right edge the 8 leftmost columns stay on screen, off the top the 18
    // bottom rows; the top rows are checked too so the face is not just a lower half.
    QVERIFY(anyInShape(face, QRect(0, 0, 8, face.height())));
    QVERIFY(anyInShape(face, QRect(0, face.height() - 18, face.width(), 18)));
    QVERIFY(anyInShape(face, QRect(0, 0, face.width(), 18)));
    QVERIFY(inShape(face, face.width() / 2, face.height() / 2));
}

void SkinFilesTest::calendarTextAreaIsLight() {
    QFETCH(QString, base);
    const QImage page = loadArgb(skinPath(base, "_cal.png"));
    QVERIFY(!page.isNull());
    const int w = page.width();
    const int h = page.height();
    // Where the month grid and the day page put their text: below the header band, inside
    // a side margin, down to the lunar date line; the corner curl is the page-flip button.
    const QRect text(w * 5 / 100, h * 12 / 100, w * 90 / 100, h * 81 / 100);
    const QRect curl(w * 3 / 4, h * 3 / 4, w / 4, h / 4);
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            if (curl.contains(x, y))
                continue;
            const QColor pixel = QColor::fromRgba(page.pixel(x, y));
            if (pixel.alpha() != 255 || pixel.lightness() < 200)
                QFAIL(qPrintable(QString("dark or transparent text area at %1,%2").arg(x).arg(y)));
        }
    }
}

// The skin that shows what "Outline follows the hands" is for: a third of each hand and more lies
// where the face's own shape has nothing, so the window shows the hands only while its outline
// follows them.
void SkinFilesTest::skeletonHandsReachBeyondItsFace() {
    const QImage face = loadArgb(skinPath("skin/skeleton", ".png"));
    QVERIFY(!face.isNull());
    for (const char* suffix : {"_h.png", "_m.png", "_s.png"}) {
        const QImage hand = loadArgb(skinPath("skin/skeleton", suffix));
        int shown = 0, outside = 0;
        for (int y = 0; y < hand.height(); ++y)
            for (int x = 0; x < hand.width(); ++x)
                if (inShape(hand, x, y)) {
                    ++shown;
                    outside += !inShape(face, x, y);
                }
        QVERIFY2(shown > 0, suffix);
        QVERIFY2(outside * 3 > shown,
                 qPrintable(QString("%1: %2 of %3 outside").arg(suffix).arg(outside).arg(shown)));
    }
}

void SkinFilesTest::icons_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("side");
    QTest::newRow("about box badge, read as GIF")
        << "icons/Dialog_Exclamatory_Mark.gif" << QByteArray("gif") << 48;
    QTest::newRow("application icon") << "icons/zorviclock.png" << QByteArray("png") << 256;
    QTest::newRow("menu-size application icon")
        << "icons/zorviclock-16.png" << QByteArray("png") << 16;
}

void SkinFilesTest::icons() {
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    QFETCH(int, side);
    QImageReader reader(QDir(ZORVI_RUNDIR).filePath(file));
    QCOMPARE(reader.format(), format);
    const QImage icon = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(icon.size(), QSize(side, side));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(side / 2, side / 2)), 255);
}

QTEST_GUILESS_MAIN(SkinFilesTest)
#include "tst_skinfiles.moc"
