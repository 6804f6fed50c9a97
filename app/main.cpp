#include "app/myclock.h"
#include "chime/alarmbus.h"
#include "i18n/translations.h"
#include "platform/quitsignals.h"
#include "platform/zapplication.h"

#include <csignal>

int main(int argc, char** argv) {
    ZApplication app(argc, argv, ZApplication::GuiClient);
    MyClock* clock = new MyClock;
    clock->loadConfig(argc >= 2 ? QString::fromLocal8Bit(argv[argc - 1])
                                : QStringLiteral("clock.conf"));
    QObject::connect(&app, SIGNAL(aboutToQuit()), clock, SLOT(slotSaveConfig()));
    AlarmBus alarmBus(clock);
    alarmBus.exportOnSessionBus();
    app.setMainWidget(clock);
    clock->show();
    loadTranslations("clock.i18n");
    clock->redrawPageWithTranslations();
    quitOnSignals({SIGINT, SIGTERM});
    const int result = app.exec();
    freeTranslations();
    return result;
}
