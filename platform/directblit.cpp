#include "platform/directblit.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

DirectBlit::DirectBlit(QWidget* widget) : QObject(widget), m_widget(widget) {}

bool DirectBlit::put(const QPixmap& buffer, const QRect& box) {
    QWindow* window = m_widget->windowHandle();
    if (!window || !m_widget->isVisible())
        return false;
    if (m_watched != window) {
        // A window made anew (another visual) may come back under the same id.
        m_blit.forget();
        window->installEventFilter(this);
        m_watched = window;
    }
    // The buffer's pixels, shared for the moment of the copy.
    const QImage frame = buffer.toImage();
    const qreal ratio = buffer.devicePixelRatio();
    const QRect pixels =
        QRectF(box.x() * ratio, box.y() * ratio, box.width() * ratio, box.height() * ratio)
            .toAlignedRect();
    if (!m_blit.put(window->winId(), frame, pixels))
        return false;
    m_storeStale = true;
    return true;
}

// The toolkit shows an exposed part from its backing store without repainting it; after
// direct puts that store still holds older frames.
bool DirectBlit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watched && event->type() == QEvent::Expose && m_storeStale) {
        m_storeStale = false;
        m_widget->update();
    }
    return QObject::eventFilter(watched, event);
}
