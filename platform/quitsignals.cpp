#include "platform/quitsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
QSocketNotifier* g_notifier = nullptr;

void onSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here; the event loop picks it up from the pipe.
    [[maybe_unused]] ssize_t written = write(g_pipe[1], &byte, 1);
}
} // namespace

void quitOnSignals(std::initializer_list<int> signalNumbers) {
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    if (!g_notifier && QCoreApplication::instance()) {
        g_notifier =
            new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(g_notifier, &QSocketNotifier::activated, g_notifier, [] {
            char buffer[16];
            while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
            }
            // One quit is enough: a second signal during shutdown (a session's SIGTERM
            // followed by its SIGHUP) must neither save twice nor end the clock unsaved.
            g_notifier->setEnabled(false);
            QCoreApplication::quit();
        });
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : signalNumbers) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}
