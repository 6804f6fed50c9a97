#include "app/commandline.h"
#include "app/myclock.h"
#include "app/singleclock.h"
#include "app/skincheckcommand.h"
#include "chime/alarmbus.h"
#include "i18n/language.h"
#include "i18n/messages.h"
#include "i18n/translations.h"
#include "platform/log.h"
#include "platform/quitsignals.h"
#include "platform/textemplate.h"
#include "platform/zapplication.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr std::initializer_list<int> kQuitSignals = {SIGINT, SIGTERM, SIGHUP};
MyClock* g_clock = nullptr;
bool g_loopEnded = false;

// The toolkit ends the process with exit() when the display connection breaks (a logout
// whose X server goes first): the settings are saved on the way out, as at a quit.
void saveWhenTheDisplayGoes() {
    if (g_clock && !g_loopEnded)
        g_clock->saveConfig();
}
} // namespace

int main(int argc, char** argv) {
    // Help, version and a mistyped option are answered before any window or settings file.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = parseCommandLine(args);
    if (line.action == CommandLine::CheckSkin) {
        // Pictures are loaded as the clock loads them, as pixmaps, without any window.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QTextStream out(stdout);
        return printSkinCheck(line.skinToCheck, languageOfProcess(), out);
    }
    if (line.action != CommandLine::Run) {
        const bool error = line.action == CommandLine::UsageError;
        std::fputs(commandLineReply(line).toLocal8Bit().constData(), error ? stderr : stdout);
        return error ? 2 : 0;
    }
    // A session's end sends SIGTERM and at once SIGHUP, also while the clock is still starting.
    quitOnSignals(kQuitSignals);
    int toolkitArgc = line.toolkitArgumentCount;
    // A shared-memory upload makes the X connection wait for the server after every frame,
    // a round trip that wakes two threads each second; a plain upload of the few changed
    // pixels needs none. The X connection reads the setting once; the players and other
    // programs the clock starts get the environment as it was.
    const bool plainUpload = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (plainUpload)
        qputenv("QT_XCB_NO_MITSHM", "1");
    ZApplication app(toolkitArgc, argv, ZApplication::GuiClient);
    if (plainUpload)
        qunsetenv("QT_XCB_NO_MITSHM");
    quitOnSignals(kQuitSignals);
    SingleClock single(line.configPath);
    if (!single.lock()) {
        // Autostart and a click on the menu entry: the clock that runs comes forward, and
        // nothing else happens, no second window, chime or save.
        if (!single.askRunningClockToShow())
            zlog("a clock already runs on %s", QFile::encodeName(line.configPath).constData());
        return 0;
    }
    MyClock* clock = new MyClock;
    clock->loadConfig(line.configPath);
    if (!clock->missingSkin().isEmpty()) {
        const QString text = fillTemplate(messageIn(Message::NoSkin, languageOfProcess()),
                                          {QDir::current().absoluteFilePath(clock->missingSkin())});
        std::fprintf(stderr, "zorviclock: %s\n", text.toLocal8Bit().constData());
        // Started from a menu, the user sees no terminal.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QMessageBox::critical(nullptr, QStringLiteral("zorviclock"), text);
        return 1;
    }
    g_clock = clock;
    std::atexit(saveWhenTheDisplayGoes);
    QObject::connect(&app, SIGNAL(aboutToQuit()), clock, SLOT(slotSaveConfig()));
    AlarmBus alarmBus(clock);
    alarmBus.exportOnSessionBus();
    app.setMainWidget(clock);
    clock->show();
    single.answerOnSessionBus();
    QObject::connect(&single, &SingleClock::showRequested, clock, &MyClock::comeForward);
    loadTranslations(translationFileForProcess());
    clock->redrawPageWithTranslations();
    const int result = app.exec();
    g_loopEnded = true;
    freeTranslations();
    // A quit whose settings could not be written is no success.
    return result != 0 ? result : clock->lastSaveFailed() ? 1 : 0;
}
