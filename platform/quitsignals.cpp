#include "platform/quitsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here; the event loop picks it up from the pipe.
    [[maybe_unused]] ssize_t written = write(g_pipe[1], &byte, 1);
}
} // namespace

void quitOnSignals(std::initializer_list<int> signalNumbers) {
    if (g_pipe[0] < 0) {
        if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto* notifier =
            new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
            char buffer[16];
            while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
            }
            // One quit is enough: a second signal during shutdown must not save twice.
            notifier->setEnabled(false);
            QCoreApplication::quit();
        });
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : signalNumbers)
        sigaction(signal, &action, nullptr);
}
