/*
 * Compares layOver and copyInto with QPainter drawing the same source at the same place. This is
 * done for every pairing of RGB32 and premultiplied ARGB32 frames and sources, and for places
 * inside, across the edges of, around and outside a 37 × 26 frame. Each case uses a speckled
 * source and a band-shaped one, and runs layOver again with the source's paintedSpans.
 * refusesOtherFormats checks that unsupported formats and spans of the wrong height are refused
 * and leave the frame untouched.
 */
#include "render/boxblend.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <cstdlib>

namespace {
// Premultiplied pixels as hands and dots have them: mostly clear or opaque, with soft edges.
QImage randomImage(QSize size, QImage::Format format, quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const quint32 kind = random.bounded(4);
            // Each channel is drawn from 0 to alpha, so every pixel is valid premultiplied data. A
            // clear pixel gets bounded(1), which is 0, for each channel, and RGB32 pixels are
            // always opaque. Fixed seeds make each case use the same pixels on every run.
            const quint32 alpha = format == QImage::Format_RGB32 ? 255
                                  : kind == 0                    ? 0
                                  : kind == 1                    ? 255
                                                                 : random.bounded(256);
            const auto channel = [&] { return random.bounded(alpha + 1); };
            line[x] = alpha << 24 | channel() << 16 | channel() << 8 | channel();
        }
    }
    return image;
}

// A hand's picture: clear but for a slanted band, with whole clear rows above and below.
QImage bandImage(QSize size, QImage::Format format, quint32 seed) {
    QImage image = randomImage(size, format, seed);
    if (format == QImage::Format_RGB32)
        return image;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        // The band follows the diagonal: for 23 × 17 at y 8, middle is 184 / 17 = 10, which keeps
        // x from 7 to 13. The two top rows and the two bottom rows are cleared whole.
        const int middle = y * size.width() / size.height();
        for (int x = 0; x < size.width(); ++x)
            if (y < 2 || y >= size.height() - 2 || std::abs(x - middle) > 3)
                line[x] = 0;
    }
    return image;
}
} // namespace

class TestBoxBlend : public QObject {
    Q_OBJECT
private slots:
    void matchesPainter_data();
    void matchesPainter();
    void refusesOtherFormats_data();
    void refusesOtherFormats();
};

void TestBoxBlend::matchesPainter_data() {
    QTest::addColumn<int>("dstFormat");
    QTest::addColumn<int>("srcFormat");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QSize>("srcSize");
    const QList<QPair<const char*, QPair<QPoint, QSize>>> places = {
        {"inside", {QPoint(5, 3), QSize(23, 17)}},
        {"over the top left", {QPoint(-7, -4), QSize(29, 21)}},
        {"over the bottom right", {QPoint(30, 20), QSize(40, 30)}},
        {"larger all round", {QPoint(-3, -2), QSize(60, 45)}},
        {"outside", {QPoint(50, 0), QSize(10, 10)}},
    };
    const QList<QPair<const char*, QImage::Format>> formats = {
        {"rgb32", QImage::Format_RGB32}, {"argb32pm", QImage::Format_ARGB32_Premultiplied}};
    // Two destination formats × two source formats × five places give 20 rows.
    for (const auto& [dstName, dst] : formats)
        for (const auto& [srcName, src] : formats)
            for (const auto& [placeName, place] : places)
                QTest::addRow("%s on %s, %s", srcName, dstName, placeName)
                    << int(dst) << int(src) << place.first << place.second;
}

// Odd widths and every mix of clear, soft and opaque neighbours reach the painter's
// vector blends' edges as well as their middles.
void TestBoxBlend::matchesPainter() {
    QFETCH(int, dstFormat);
    QFETCH(int, srcFormat);
    QFETCH(QPoint, at);
    QFETCH(QSize, srcSize);
    const QImage base = randomImage(QSize(37, 26), QImage::Format(dstFormat), 1);
    const QImage speckled = randomImage(srcSize, QImage::Format(srcFormat), 2);
    for (const QImage& src : {speckled, bandImage(srcSize, QImage::Format(srcFormat), 3)}) {
        QImage painted = base;
        {
            QPainter painter(&painted);
            painter.drawImage(at, src);
        }
        QImage laid = base;
        QVERIFY(layOver(laid, src, at));
        QCOMPARE(laid, painted);
        // Visiting only the painted columns changes nothing.
        const RowSpans spans = paintedSpans(src);
        QImage spanned = base;
        QVERIFY(layOver(spanned, src, at, &spans));
        QCOMPARE(spanned, painted);
    }

    // copyInto refuses differing formats, so only matching formats are compared with the painter's
    // Source mode.
    if (srcFormat != dstFormat)
        return;
    QImage copied = base;
    QImage sourced = base;
    {
        QPainter painter(&sourced);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(at, speckled);
    }
    QVERIFY(copyInto(copied, speckled, at));
    QCOMPARE(copied, sourced);
}

void TestBoxBlend::refusesOtherFormats_data() {
    QTest::addColumn<int>("dstFormat");
    QTest::addColumn<int>("srcFormat");
    QTest::newRow("unpremultiplied source")
        << int(QImage::Format_RGB32) << int(QImage::Format_ARGB32);
    QTest::newRow("16-bit frame") << int(QImage::Format_RGB16)
                                  << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("copy across formats")
        << int(QImage::Format_RGB32) << int(QImage::Format_ARGB32_Premultiplied);
}

void TestBoxBlend::refusesOtherFormats() {
    QFETCH(int, dstFormat);
    QFETCH(int, srcFormat);
    QImage dst(8, 8, QImage::Format(dstFormat));
    dst.fill(Qt::red);
    const QImage before = dst;
    QImage src(8, 8, QImage::Format(srcFormat));
    src.fill(QColor(0, 0, 255, 128));
    // With a premultiplied source on an RGB32 frame, layOver would succeed and change dst, but the
    // final comparison needs dst unchanged. So this call is made only for the other pairings.
    if (srcFormat != QImage::Format_ARGB32_Premultiplied || dstFormat != QImage::Format_RGB32)
        QVERIFY(!layOver(dst, src, QPoint(0, 0)));
    // Spans of another image's height are no spans of this one.
    const RowSpans wrong(4, {0, 7});
    QVERIFY(!layOver(dst, src, QPoint(0, 0), &wrong));
    // Every row pairs two different formats, so copyInto refuses each one.
    QVERIFY(!copyInto(dst, src, QPoint(0, 0)));
    QCOMPARE(dst, before);
}

QTEST_MAIN(TestBoxBlend)
#include "tst_boxblend.moc"
