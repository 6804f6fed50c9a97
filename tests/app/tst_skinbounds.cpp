#include "app/configrecord.h"
#include "app/skinfit.h"
#include "tests/common/clockprobe.h"
#include "tests/common/logcapture.h"
#include "tests/common/offscreenscreens.h"
#include "tests/common/testclock.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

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
    void pageOfAnotherUserIsLeftOut();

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
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QSize>("faceSize");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("faceMode");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("face wider than the cap")
        << "skin/huge" << QSize(4097, 8) << 0755 << 0644
        << "[log]skin/huge.png: 4097x8 pixels, more than 4096x4096, not read";
    QTest::newRow("face taller than the cap")
        << "skin/huge" << QSize(8, 4097) << 0755 << 0644
        << "[log]skin/huge.png: 8x4097 pixels, more than 4096x4096, not read";
    QTest::newRow("a skin in a folder others may change")
        << "shared/mine" << QSize(100, 100) << 0777 << 0644
        << "[log]skin picture not read: shared/mine.png is in a folder other users may change";
    QTest::newRow("a face others may change")
        << "skin/mine" << QSize(100, 100) << 0755 << 0666
        << "[log]skin picture not read: skin/mine.png may be changed by other users";
}

// A settings file that names a skin the clock refuses starts the clock as the first start
// does, with the skin it ships.
void TestSkinBounds::refusedFaceGivesTheFirstStartSkin() {
    QFETCH(QString, skin);
    QFETCH(QSize, faceSize);
    QFETCH(int, folderMode);
    QFETCH(int, faceMode);
    QFETCH(QString, refusal);
    TestSkinOptions options;
    options.face = faceSize;
    writeTestSkin(skin, options);
    const QByteArray face = QFile::encodeName(skin + QStringLiteral(".png"));
    QCOMPARE(::chmod(face.constData(), mode_t(faceMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(QFileInfo(skin).path()).constData(), mode_t(folderMode)), 0);
    ConfigRecord record;
    record.skin = skin.toUtf8();
    record.size = 1;
    const QString settings = m_fixture->filePath(QStringLiteral("clock.conf"));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(encodeConfigRecord(record)) > 0);
    file.close();

    ClockOptions clockOptions;
    clockOptions.settingsFile = settings;
    LogCapture capture;
    MyClock& clock = m_fixture->make(clockOptions);
    QCOMPARE(capture.lines().filter(QString::fromUtf8(face)), QStringList{refusal});
    QCOMPARE(MyClockProbe::settings(clock).skin, QByteArray("skin/flower"));
    QVERIFY(MyClockProbe::hasFace(clock));
}

// A calendar page another user could have put in place is left out: the clock stays on its
// face, as with a skin that has no page.
void TestSkinBounds::pageOfAnotherUserIsLeftOut() {
    QCOMPARE(::chmod("skin/flower_cal.png", 0666), 0);
    ClockOptions options;
    options.face = ClockFace::DayPage;
    LogCapture capture;
    MyClock& clock = m_fixture->make(options);
    QCOMPARE(capture.lines().filter(QStringLiteral("skin/flower_cal.png")),
             QStringList{"[log]skin picture not read: skin/flower_cal.png may be changed by other "
                         "users"});
    QVERIFY(MyClockProbe::calendarPicture(clock).isNull());
    QVERIFY(MyClockProbe::hasFace(clock));
    QCOMPARE(MyClockProbe::pageDate(clock), 0);
    QCOMPARE(clock.size(), QSize(100, 100));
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
