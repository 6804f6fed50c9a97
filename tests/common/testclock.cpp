/*
 * Test fixture for clocks. The constructor makes a temporary folder, makes it current and writes
 * the test skin there. seams() points each clock dependency at fields of the fixture through
 * lambdas capturing this, so the clocks, owned in m_clocks, must not outlive it. make sets face
 * and auto-hide through the probe before any skin or settings file is loaded.
 */
#include "tests/common/testclock.h"

#include "tests/common/clockprobe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

TestClock::TestClock() : TestClock(TestSkinOptions()) {}

namespace {
// Without a template this gives tempPath/appname-XXXXXX, or qt_temp in place of the name when the
// application has none.
QString folderTemplateOr(const QString& folderTemplate) {
    if (!folderTemplate.isEmpty())
        return folderTemplate;
    const QString app = QCoreApplication::applicationName();
    return QDir::tempPath() + QLatin1Char('/') + (app.isEmpty() ? QStringLiteral("qt_temp") : app) +
           QStringLiteral("-XXXXXX");
}
// The folder the test was started in, whatever fixture's folder is current now.
QString startFolder() {
    // The static is set on the first call, during the first fixture's construction and before any
    // fixture changes folder, so every later fixture returns to the same start folder.
    static const QString folder = QDir::currentPath();
    return folder;
}
} // namespace

TestClock::TestClock(const TestSkinOptions& skin, const QString& folderTemplate)
    : m_startFolder(startFolder()), m_folder(folderTemplateOr(folderTemplate)) {
    // With no folder nothing changes: the current folder stays and no skin is written, which
    // isValid() lets a test check.
    if (!m_folder.isValid())
        return;
    QDir::setCurrent(m_folder.path());
    writeTestSkin(QStringLiteral("skin/flower"), skin);
}

TestClock::~TestClock() {
    // The clocks go first, while the folder they may write to still exists; the QTemporaryDir
    // member removes the folder after this body.
    forget();
    // A fixture replaced by a newer one (reset(new TestClock)) ends after the newer one has
    // made its own folder current: that one stays current, so that nothing a test writes
    // lands in the folder the tests were started from.
    if (QDir::currentPath() == QDir(m_folder.path()).canonicalPath() ||
        QDir::currentPath() == m_folder.path())
        QDir::setCurrent(m_startFolder);
}

ClockSeams TestClock::seams() {
    ClockSeams seams;
    // Each lambda reads the field when called, so a test can move now or sinceBoot between ticks
    // and the clocks see the new value.
    seams.now = [this] { return now; };
    seams.sinceBoot = [this] { return sinceBoot; };
    seams.setSystemTime = [this](time_t t) {
        timesSet.append(t);
        // A failing setter still records the time, then returns setResult with errno set to EPERM.
        if (setResult != 0)
            errno = EPERM;
        return setResult;
    };
    seams.maySetSystemTime = [this] { return maySetTime; };
    seams.festivalCache = festivalCache();
    seams.chimeClaim = filePath(QStringLiteral("runtime/chime-hour"));
    seams.players.localPlayer = filePath(QStringLiteral("play"));
    seams.players.alertPlayers = {filePath(QStringLiteral("bin/alertprocess"))};
    seams.userSkinsFolder = filePath(QStringLiteral("skins"));
    seams.skinsFolders = {seams.userSkinsFolder, filePath(QStringLiteral("system-skins"))};
    seams.openUrl = [this](const QUrl& url) {
        urlsOpened.append(url);
        return true;
    };
    return seams;
}

MyClock& TestClock::make(const ClockOptions& options) {
    return make(seams(), options);
}

MyClock& TestClock::make(ClockSeams seams, const ClockOptions& options) {
    m_clocks.push_back(std::make_unique<MyClock>(std::move(seams)));
    MyClock& clock = *m_clocks.back();
    // The face and auto-hide settings are held before any skin is loaded, so the first frame is
    // already composed in the chosen mode.
    MyClockProbe::changeSettings(clock, [&](ConfigRecord& settings) {
        settings.calMode = options.face != ClockFace::Clock;
        settings.monthPage = options.face == ClockFace::MonthPage;
        settings.autoHide = options.autoHide;
    });
    if (options.position)
        clock.move(*options.position);
    // A settings file wins over skin and size: those then come from the file.
    if (!options.settingsFile.isEmpty())
        clock.loadConfig(options.settingsFile);
    else if (!options.skin.isEmpty())
        clock.setSkin(options.skin, options.size);
    return clock;
}

void TestClock::forget() {
    m_clocks.clear();
}

// settingsFile must be the file saveConfig writes; an unreadable file gives a default-constructed
// record.
ConfigRecord savedSettings(MyClock& clock, const QString& settingsFile) {
    clock.saveConfig();
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return ConfigRecord();
    return decodeConfigRecord(file.readAll());
}

void markFrame(MyClock& clock) {
    // The frame is null until a skin is loaded, so this needs a clock with a skin.
    MyClockProbe::frame(clock)->fill(Qt::magenta);
}

bool frameMarked(const MyClock& clock) {
    return MyClockProbe::frame(clock)->toImage().pixelColor(
               clock.width() / 2, clock.height() / 2) == QColor(Qt::magenta);
}
