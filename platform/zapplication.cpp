/*
 * Forwards argc/argv to QApplication and ignores the type; setMainWidget only stores it.
 */
#include "platform/zapplication.h"

ZApplication::ZApplication(int& argc, char** argv, Type) : QApplication(argc, argv) {}

void ZApplication::setMainWidget(QWidget* widget) {
    m_mainWidget = widget;
}
