#include "app/myclock.h"

#include "platform/compositor.h"
#include "platform/log.h"
#include "platform/x11desktop.h"

#include <QBitmap>
#include <QImage>

bool MyClock::translucentWindow() const {
    return testAttribute(Qt::WA_TranslucentBackground);
}

void MyClock::applyShape(const QImage& mask) {
    if (!translucentWindow()) {
        setMask(QBitmap::fromImage(mask));
        return;
    }
    // The whole window is drawn, its transparent pixels show the desktop, and clicks land
    // only on the face and the hands.
    if (!this->mask().isEmpty())
        clearMask();
    setX11InputShape(winId(), mask, devicePixelRatioF());
}

void MyClock::followCompositor(bool running) {
    if (running == translucentWindow())
        return;
    zlog("a compositing manager %s: the window is made again %s an alpha channel",
         running ? "started" : "stopped", running ? "with" : "without");
    const bool shown = isVisible();
    QPoint at = pos();
    // The toolkit may not know yet where the window manager put the window.
    if (const std::optional<QPoint> placed = x11WindowPosition(winId()); placed && shown)
        at = (QPointF(*placed) / devicePixelRatioF()).toPoint();
    if (shown)
        hide();
    // The visual is chosen when the native window is made.
    destroy();
    setAttribute(Qt::WA_TranslucentBackground, running);
    setAttribute(Qt::WA_NoSystemBackground);
    if (running)
        clearMask();
    create();
    move(at);
    keepOutOfTaskbar(winId());
    setOnAllWorkspaces(winId(), m_ini.allWorkspaces);
    // The new window gets its shape and a whole frame.
    if (m_buffer) {
        m_calDate = 0;
        if (m_calMode)
            showCalendar();
        else
            showClock();
    }
    if (shown)
        show();
}
