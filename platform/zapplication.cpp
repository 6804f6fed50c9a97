#include "platform/zapplication.h"

ZApplication::ZApplication(int& argc, char** argv, Type) : QApplication(argc, argv) {
    // The clock is one window that is hidden and shown by sliding; closing a dialog while it
    // is off screen must not end the program.
    setQuitOnLastWindowClosed(false);
}

void ZApplication::setMainWidget(QWidget* widget) {
    m_mainWidget = widget;
}
