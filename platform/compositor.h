#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <optional>

class QImage;
struct xcb_connection_t;

// Whether a compositing manager runs on the X11 screen the toolkit opened: it owns the
// selection _NET_WM_CM_S<screen>. The server tells of every change of owner (XFixes), so
// following it costs no timer and no wakeup. Never running on another window system.
class CompositorWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit CompositorWatch(QObject* parent = nullptr);
    ~CompositorWatch() override;

    bool running() const { return m_running; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void changed(bool running);

private:
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_selection = 0;  // the atom _NET_WM_CM_S<screen>
    uint8_t m_notifyEvent = 0; // the XFixes selection notify event's code
    bool m_running = false;
};

// The depth of an X11 window's visual: 32 for one with an alpha channel, 24 for plain RGB; 0
// for no X11 window.
int x11WindowDepth(uintptr_t window);

// Where an X11 window stands on its screen, in the screen's own pixels, as the X server has it;
// nothing for no X11 window. The toolkit may learn of a window manager's placement later.
std::optional<QPoint> x11WindowPosition(uintptr_t window);

// Where an X11 window takes pointer input: the set bits of a one-bit image (Format_MonoLSB, set
// = opaque) in the window's logical pixels, scaled by ratio to the window's own pixels. Its
// visible shape is left as it is: a window with an alpha channel shows its soft edges through
// its pixels' alpha, not through a one-bit shape. False where that cannot be done.
bool setX11InputShape(uintptr_t window, const QImage& shape, double ratio);
