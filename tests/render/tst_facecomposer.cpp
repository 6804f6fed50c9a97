#include "render/facecomposer.h"
#include "render/skinmasks.h"

#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {
QPixmap transparent(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A disc for the face and the dot, and a bar from the centre up for each hand: a hand image
// larger than the face reaches beyond its outline.
FaceSkin skin(int face, int hand) {
    FaceSkin skin;
    skin.face = transparent(QSize(face, face));
    {
        QPainter painter(&skin.face);
        painter.setBrush(Qt::red);
        painter.drawEllipse(0, 0, face - 1, face - 1);
    }
    for (QPixmap& each : skin.hands) {
        each = transparent(QSize(hand, hand));
        QPainter painter(&each);
        painter.fillRect(hand / 2 - 1, 0, 3, hand / 2, Qt::black);
    }
    skin.dot = transparent(QSize(6, 6));
    skin.dot.fill(Qt::blue);
    skin.masks.face = monoMask(skin.face);
    skin.masks.dot = monoMask(skin.dot);
    skin.masks.hour = prepareHandMask(skin.hands[0]);
    skin.masks.minute = prepareHandMask(skin.hands[1]);
    skin.masks.second = prepareHandMask(skin.hands[2]);
    skin.dotHeight = skin.dot.height();
    skin.handOffset = QPoint(-hand / 2, -hand / 2);
    return skin;
}

struct Frame {
    QRect damage;
    bool newShape = false;
};

Frame compose(FaceComposer& face, QPixmap& buffer, int second, bool followHands = true) {
    QPainter painter(&buffer);
    const FaceComposer::Frame frame =
        face.compose(painter, HandAngles{300, 60, 6 * second}, followHands);
    return {frame.damage, frame.newShape != nullptr};
}
} // namespace

// The face composer draws only what the hands changed and gives the window a new shape only
// when the hands change it.
class TestFaceComposer : public QObject {
    Q_OBJECT
private slots:
    void drawsOnlyWhatChanged();
    void shapeOnlyWhenItChanges_data();
    void shapeOnlyWhenItChanges();
    void forgottenWindowIsDrawnAndShapedAgain();
};

void TestFaceComposer::drawsOnlyWhatChanged() {
    FaceComposer face;
    face.setSkin(skin(60, 40));
    QPixmap buffer(60, 60);
    const QRect window = buffer.rect();
    QCOMPARE(compose(face, buffer, 10).damage, window);
    QVERIFY(compose(face, buffer, 10).damage.isEmpty());
    const QRect moved = compose(face, buffer, 11).damage;
    QVERIFY(!moved.isEmpty());
    QVERIFY(window.contains(moved));
    QVERIFY(moved.width() * moved.height() < window.width() * window.height() / 2);
    QCOMPARE(face.damage(), moved);
    QCOMPARE(face.angles().second, 66);
}

void TestFaceComposer::shapeOnlyWhenItChanges_data() {
    QTest::addColumn<int>("hand");
    QTest::addColumn<bool>("followHands");
    QTest::addColumn<bool>("reshapedEveryTick");
    QTest::newRow("hands inside the face") << 40 << true << false;
    QTest::newRow("hands beyond the face") << 100 << true << true;
    QTest::newRow("the face's own outline") << 100 << false << false;
}

void TestFaceComposer::shapeOnlyWhenItChanges() {
    QFETCH(int, hand);
    QFETCH(bool, followHands);
    QFETCH(bool, reshapedEveryTick);
    FaceComposer face;
    face.setSkin(skin(60, hand));
    QPixmap buffer(60, 60);
    // Seconds around 45 degrees: a long hand reaches past the disc into the face's corner.
    QCOMPARE(compose(face, buffer, 5, followHands).newShape, followHands);
    for (int second = 6; second < 10; ++second)
        QCOMPARE(compose(face, buffer, second, followHands).newShape, reshapedEveryTick);
}

void TestFaceComposer::forgottenWindowIsDrawnAndShapedAgain() {
    FaceComposer face;
    face.setSkin(skin(60, 40));
    QPixmap buffer(60, 60);
    compose(face, buffer, 0);
    face.forgetWindow();
    const Frame again = compose(face, buffer, 0);
    QCOMPARE(again.damage, buffer.rect());
    QVERIFY(again.newShape);
    face.restart();
    QCOMPARE(compose(face, buffer, 0).damage, buffer.rect());
    // A new skin starts from nothing drawn.
    face.setSkin(skin(60, 40));
    QCOMPARE(compose(face, buffer, 0).damage, buffer.rect());
}

QTEST_MAIN(TestFaceComposer)
#include "tst_facecomposer.moc"
