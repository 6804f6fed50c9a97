#pragma once

#include <QWidget>

// The framework's widget base. It adds nothing to QWidget; it exists so that the clock's
// meta-object names "XWidget" as its superclass, as senders of the alarm hook expect.
class XWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
