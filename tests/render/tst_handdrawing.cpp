#include "render/handboxes.h"
#include "render/handdrawing.h"
#include "render/handgeometry.h"
#include "render/skinimage.h"
#include "render/skinmasks.h"

#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <cmath>

namespace {
struct Skin {
    QPixmap face;  // shown, carries the ratio
    QPixmap hand;  // the second hand, shown
    QRect painted; // the hand's painted box in its own pixels
    int handX = 0;
    int handY = 0;
    QPoint pivot;
};

Skin loadSkin(const QString& base, qreal ratio) {
    Skin skin;
    skin.face = loadSkinPicture(base + QStringLiteral(".png"), 2, ratio).shown;
    const SkinPicture hand = loadSkinPicture(base + QStringLiteral("_s.png"), 2, ratio);
    skin.hand = hand.shown;
    skin.painted = prepareHandMask(hand.logical, hand.shown).painted;
    const QPixmap dot = loadSkinPicture(base + QStringLiteral("_dot.png"), 2, ratio).logical;
    skin.handX = -(dot.width() / 2);
    skin.handY = -(dot.height() / 2);
    const QSize size = logicalSize(skin.face);
    skin.pivot = handPivot(size.width(), size.height(), dot.height());
    return skin;
}

// The face as the frame holds it before the second hand: over white, at the screen's pixels.
QPixmap faceFrame(const Skin& skin) {
    QPixmap frame(skin.face.size());
    frame.setDevicePixelRatio(skin.face.devicePixelRatio());
    frame.fill(Qt::color0);
    QPainter(&frame).drawPixmap(0, 0, skin.face);
    return frame;
}
} // namespace

class TestHandDrawing : public QObject {
    Q_OBJECT
private slots:
    void picturesMatchTurning_data();
    void picturesMatchTurning();
    void newHandImageIsDrawnAnew();
};

void TestHandDrawing::picturesMatchTurning_data() {
    QTest::addColumn<QString>("skin");
    QTest::addColumn<qreal>("ratio");
    for (const char* skin : {"flower", "modern", "diner", "color", "square", "skeleton"}) {
        // Whole ratios take the pictures; the others draw through the turn, which is what the
        // pictures are measured against.
        for (qreal ratio : {1.0, 2.0, 3.0, 1.5})
            QTest::addRow("%s at ratio %g", skin, ratio) << QString::fromLatin1(skin) << ratio;
    }
}

// Every place of the second hand, and again in the next minute when the pictures are reused:
// the pixels of drawing through the turn. Over part of the window the same pixels show
// there and the face elsewhere.
void TestHandDrawing::picturesMatchTurning() {
    QFETCH(QString, skin);
    QFETCH(qreal, ratio);
    const Skin parts = loadSkin(QStringLiteral(ZORVI_RUNDIR "/skin/") + skin, ratio);
    QVERIFY(!parts.hand.isNull());
    const QPixmap face = faceFrame(parts);
    const QRect window(QPoint(0, 0), logicalSize(face));
    // A part that cuts through the hand at many of its places.
    const QRect part(window.width() / 3, 0, window.width() / 3, window.height() * 2 / 3);
    TurnedHands turned;
    for (int tick = 0; tick < 120; ++tick) {
        QTransform matrix;
        matrix.translate(parts.pivot.x(), parts.pivot.y());
        const int turn = 6 * (tick % 60);
        matrix.rotate(turn);
        const QRect box = handWindowBox(matrix, parts.painted, parts.hand.devicePixelRatio(),
                                        parts.handX, parts.handY);
        QPixmap whole = face;
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            drawHand(&painter, matrix, &parts.hand, parts.painted, parts.handX, parts.handY, box,
                     window);
        }
        QPixmap inPart = face;
        {
            QPainter painter(&inPart);
            painter.setClipRect(part);
            painter.drawPixmap(0, 0, whole);
        }
        // Drawn through the turn, a part cut through the hand changes the hand's pixels by a
        // level or so at the cut.
        const bool pictures = ratio == std::floor(ratio);
        for (const auto& [area, expected] : {std::pair(window, whole), std::pair(part, inPart)}) {
            if (area == part && !pictures)
                continue;
            QPixmap actual = face;
            {
                QPainter painter(&actual);
                turned.draw(&painter, turn, matrix, parts.hand, parts.painted, parts.handX,
                            parts.handY, box, area);
            }
            QVERIFY2(actual.toImage() == expected.toImage(),
                     qPrintable(QStringLiteral("tick %1, %2")
                                    .arg(tick)
                                    .arg(area == window ? "window" : "part")));
        }
    }
}

// A hand image of the same size but other pixels, as after loading another skin without
// clearing, never shows the old hand's picture.
void TestHandDrawing::newHandImageIsDrawnAnew() {
    const Skin flower = loadSkin(QStringLiteral(ZORVI_RUNDIR "/skin/flower"), 1);
    QPixmap other(flower.hand.size());
    other.fill(Qt::transparent);
    QPainter(&other).fillRect(flower.painted, Qt::blue);
    const QPixmap face = faceFrame(flower);
    QTransform matrix;
    matrix.translate(flower.pivot.x(), flower.pivot.y());
    matrix.rotate(90);
    const QRect box = handWindowBox(matrix, flower.painted, 1, flower.handX, flower.handY);
    TurnedHands turned;
    QPixmap first = face;
    {
        QPainter painter(&first);
        turned.draw(&painter, 90, matrix, flower.hand, flower.painted, flower.handX, flower.handY,
                    box, QRect(QPoint(0, 0), face.size()));
    }
    QPixmap expected = face, actual = face;
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawHand(&painter, matrix, &other, flower.painted, flower.handX, flower.handY, box,
                 QRect(QPoint(0, 0), face.size()));
    }
    {
        QPainter painter(&actual);
        turned.draw(&painter, 90, matrix, other, flower.painted, flower.handX, flower.handY, box,
                    QRect(QPoint(0, 0), face.size()));
    }
    QVERIFY(first.toImage() != expected.toImage());
    QVERIFY(actual.toImage() == expected.toImage());
}

QTEST_MAIN(TestHandDrawing)
#include "tst_handdrawing.moc"
