#pragma once

#include "platform/x11blit.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class QPixmap;
class QWidget;
class QWindow;

// Puts a box of a widget's back buffer straight into its X11 window, past the toolkit's
// backing store, which then lags behind what the window shows. The store is repainted
// before the toolkit shows it again: at the next exposure of the window, the widget is
// updated from its buffer.
class DirectBlit : public QObject {
public:
    explicit DirectBlit(QWidget* widget);

    // Puts box, in the widget's logical pixels, of buffer (which has the screen's device
    // pixels) into the widget's window. False when that cannot be done exactly here, or the
    // window is not shown: the caller repaints the box the toolkit's way.
    bool put(const QPixmap& buffer, const QRect& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    X11Blit m_blit;
    bool m_storeStale = false;
    QPointer<QWindow> m_watched; // the window whose exposures repaint a stale store
};
