/*
 * Shows a modal QMessageBox kept above other windows, with one accept-role button per non-null
 * label in order, and blocks until it closes.
 */
#include "platform/zmessagebox.h"

#include <QMessageBox>
#include <QPushButton>

int ZMessageBox::information(QWidget* parent, const QPixmap& icon, const QString& text,
                             const QString& button1, const QString& button2, const QString& button3,
                             int) {
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("zorviclock"));
    box.setIconPixmap(icon);
    // The framework's texts end their lines with CR LF; a label wants plain line feeds.
    box.setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QList<QPushButton*> buttons;
    for (const QString& label : {button1, button2, button3}) {
        if (!label.isNull())
            buttons << box.addButton(label, QMessageBox::AcceptRole);
    }
    box.exec();
    // An index among the added buttons only, so a null button2 moves button3 to index 1; no
    // clicked button gives -1.
    return int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}
