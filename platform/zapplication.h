#pragma once

#include <QApplication>

class QWidget;

// The phone framework's application object: a QApplication that takes its own options out
// of argc/argv in place and knows the program's main widget.
class ZApplication : public QApplication {
    Q_OBJECT
public:
    enum Type { GuiClient };

    ZApplication(int& argc, char** argv, Type type = GuiClient);

    void setMainWidget(QWidget* widget);
    QWidget* mainWidget() const { return m_mainWidget; }

private:
    QWidget* m_mainWidget = nullptr;
};
