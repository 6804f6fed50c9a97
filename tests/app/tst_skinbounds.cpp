#include "app/configrecord.h"
#include "app/skinfit.h"
#include "tests/common/clockprobe.h"
#include "tests/common/logcapture.h"
#include "tests/common/offscreenscreens.h"
#include "tests/common/testclock.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// One screen, smaller than the offscreen platform's own, so that skins outgrow it early.
const QSize kScreen(600, 400);
} // namespace

// Skins that would take more memory or room than a screen can show: a picture beyond the cap
// is refused like a missing one, and a skin larger than the screen at its size code is loaded
// at a smaller one.
class TestSkinBounds : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowNoLargerThanTheScreen_data();
    void windowNoLargerThanTheScreen();
    void refusedFaceGivesTheFirstStartSkin_data();
    void refusedFaceGivesTheFirstStartSkin();

private:
    QScopedPointer<TestClock> m_fixture;
};

void TestSkinBounds::init() {
    m_fixture.reset(new TestClock);
    QVERIFY(m_fixture->isValid());
}

// Each test in a fresh working folder, the last one gone before the next is made.
void TestSkinBounds::cleanup() {
    m_fixture.reset();
}

void TestSkinBounds::windowNoLargerThanTheScreen_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("calendar");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("dot"); // the hands' and the dot's size, each way
    QTest::addColumn<QStringList>("log");
    const QStringList fitted = {
        "[log]skin skin/big at size -4 is 800x800, larger than the screen's 600x400: loaded at "
        "size -2"};
    QTest::newRow("quadruple is loaded at double")
        << -4 << false << QSize(400, 400) << 400 << fitted;
    QTest::newRow("the calendar page too") << -4 << true << QSize(400, 320) << 400 << fitted;
    QTest::newRow("double fits") << -2 << false << QSize(400, 400) << 400 << QStringList();
    QTest::newRow("natural size fits") << 1 << false << QSize(200, 200) << 200 << QStringList();
}

void TestSkinBounds::windowNoLargerThanTheScreen() {
    QFETCH(int, size);
    QFETCH(bool, calendar);
    QFETCH(int, dot);
    QCOMPARE(largestScreenSize(), kScreen);
    TestSkinOptions skin;
    skin.face = QSize(200, 200);
    skin.dot = QSize(200, 200);
    skin.cal = QSize(200, 160);
    writeTestSkin(QStringLiteral("skin/big"), skin);

    ClockOptions options;
    options.skin = QStringLiteral("skin/big");
    options.size = size;
    options.face = calendar ? ClockFace::DayPage : ClockFace::Clock;
    LogCapture capture;
    MyClock& clock = m_fixture->make(options);
    QTEST(capture.lines().filter(QStringLiteral("larger than the screen")), "log");
    QTEST(clock.size(), "window");
    QTEST(MyClockProbe::frame(clock)->size(), "window");
    // Every picture of the skin at the same size code, so that the hands fit the face.
    QCOMPARE(MyClockProbe::layout(clock), (QList<int>{-dot / 2, -dot / 2, dot, dot, calendar}));
    // The size chosen stays the setting: on a larger screen the skin grows again.
    QCOMPARE(MyClockProbe::settings(clock).size, size);
}

void TestSkinBounds::refusedFaceGivesTheFirstStartSkin_data() {
    QTest::addColumn<QSize>("faceSize");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("face wider than the cap")
        << QSize(4097, 8) << "[log]skin/huge.png: 4097x8 pixels, more than 4096x4096, not read";
    QTest::newRow("face taller than the cap")
        << QSize(8, 4097) << "[log]skin/huge.png: 8x4097 pixels, more than 4096x4096, not read";
}

// A settings file that names a skin the clock refuses starts the clock as the first start
// does, with the skin it ships.
void TestSkinBounds::refusedFaceGivesTheFirstStartSkin() {
    QFETCH(QSize, faceSize);
    QFETCH(QString, refusal);
    TestSkinOptions skin;
    skin.face = faceSize;
    writeTestSkin(QStringLiteral("skin/huge"), skin);
    ConfigRecord record;
    record.skin = "skin/huge";
    record.size = 1;
    const QString settings = m_fixture->filePath(QStringLiteral("clock.conf"));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(encodeConfigRecord(record)) > 0);
    file.close();

    ClockOptions options;
    options.settingsFile = settings;
    LogCapture capture;
    MyClock& clock = m_fixture->make(options);
    const QStringList log = capture.lines();
    QCOMPARE(log.filter(QStringLiteral("skin/huge.png")), QStringList{refusal});
    QCOMPARE(MyClockProbe::settings(clock).skin, QByteArray("skin/flower"));
    QVERIFY(MyClockProbe::hasFace(clock));
}

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    if (!useOffscreenScreens(config.path(), {1.0}, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestSkinBounds test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skinbounds.moc"
