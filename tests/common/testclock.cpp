#include "tests/common/testclock.h"

#include "tests/common/clockprobe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

TestClock::TestClock() : TestClock(TestSkinOptions()) {}

namespace {
QString folderTemplateOr(const QString& folderTemplate) {
    if (!folderTemplate.isEmpty())
        return folderTemplate;
    const QString app = QCoreApplication::applicationName();
    return QDir::tempPath() + QLatin1Char('/') + (app.isEmpty() ? QStringLiteral("qt_temp") : app) +
           QStringLiteral("-XXXXXX");
}
} // namespace

TestClock::TestClock(const TestSkinOptions& skin, const QString& folderTemplate)
    : m_startFolder(QDir::currentPath()), m_folder(folderTemplateOr(folderTemplate)) {
    if (!m_folder.isValid())
        return;
    QDir::setCurrent(m_folder.path());
    writeTestSkin(QStringLiteral("skin/flower"), skin);
}

TestClock::~TestClock() {
    forget();
    QDir::setCurrent(m_startFolder);
}

ClockSeams TestClock::seams() {
    ClockSeams seams;
    seams.now = [this] { return now; };
    seams.sinceBoot = [this] { return sinceBoot; };
    seams.setSystemTime = [this](time_t t) {
        timesSet.append(t);
        if (setResult != 0)
            errno = EPERM;
        return setResult;
    };
    seams.maySetSystemTime = [this] { return maySetTime; };
    seams.festivalCache = festivalCache();
    seams.chimeClaim = filePath(QStringLiteral("runtime/chime-hour"));
    seams.players.localPlayer = filePath(QStringLiteral("play"));
    seams.players.alertPlayers = {filePath(QStringLiteral("bin/alertprocess"))};
    return seams;
}

MyClock& TestClock::make(const ClockOptions& options) {
    return make(seams(), options);
}

MyClock& TestClock::make(ClockSeams seams, const ClockOptions& options) {
    m_clocks.push_back(std::make_unique<MyClock>(std::move(seams)));
    MyClock& clock = *m_clocks.back();
    MyClockProbe::changeSettings(clock, [&](ConfigRecord& settings) {
        settings.calMode = options.face != ClockFace::Clock;
        settings.monthPage = options.face == ClockFace::MonthPage;
        settings.autoHide = options.autoHide;
    });
    if (options.position)
        clock.move(*options.position);
    if (!options.settingsFile.isEmpty())
        clock.loadConfig(options.settingsFile);
    else if (!options.skin.isEmpty())
        clock.setSkin(options.skin, options.size);
    return clock;
}

void TestClock::forget() {
    m_clocks.clear();
}

ConfigRecord savedSettings(MyClock& clock, const QString& settingsFile) {
    clock.saveConfig();
    QFile file(settingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return ConfigRecord();
    return decodeConfigRecord(file.readAll());
}

void markFrame(MyClock& clock) {
    MyClockProbe::frame(clock)->fill(Qt::magenta);
}

bool frameMarked(const MyClock& clock) {
    return MyClockProbe::frame(clock)->toImage().pixelColor(
               clock.width() / 2, clock.height() / 2) == QColor(Qt::magenta);
}
