#pragma once

#include <QPixmap>
#include <QString>

class QWidget;

// The framework's modal message box: an icon, a text and up to three buttons. Returns the
// index of the button pressed; returns only when the box is closed.
namespace ZMessageBox {
int information(QWidget* parent, const QPixmap& icon, const QString& text, const QString& button1,
                const QString& button2 = QString(), const QString& button3 = QString(),
                int flag = 0);
}
