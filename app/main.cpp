#include "app/commandline.h"
#include "app/myclock.h"
#include "chime/alarmbus.h"
#include "i18n/language.h"
#include "i18n/translations.h"
#include "platform/quitsignals.h"
#include "platform/zapplication.h"

#include <QStringList>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    // Help, version and a mistyped option are answered before any window or settings file.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = parseCommandLine(args);
    if (line.action != CommandLine::Run) {
        const bool error = line.action == CommandLine::UsageError;
        std::fputs(commandLineReply(line).toLocal8Bit().constData(), error ? stderr : stdout);
        return error ? 2 : 0;
    }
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
    MyClock* clock = new MyClock;
    clock->loadConfig(line.configPath);
    QObject::connect(&app, SIGNAL(aboutToQuit()), clock, SLOT(slotSaveConfig()));
    AlarmBus alarmBus(clock);
    alarmBus.exportOnSessionBus();
    app.setMainWidget(clock);
    clock->show();
    loadTranslations(translationFileForProcess());
    clock->redrawPageWithTranslations();
    quitOnSignals({SIGINT, SIGTERM});
    const int result = app.exec();
    freeTranslations();
    return result;
}
