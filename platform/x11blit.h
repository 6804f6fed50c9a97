#pragma once

#include <QRect>
#include <QtGui/qwindowdefs.h>
#include <cstdint>
#include <vector>

class QImage;
struct xcb_connection_t;

// Puts a box of a frame straight into an X11 window, in one request and one write to the
// server. The toolkit's repaint of a small box costs many times that: it marks, clips to the
// window's shape, paints the backing store and flushes it. The backing store is then behind
// what the window shows, and the caller repaints it before the toolkit shows it again.
class X11Blit {
public:
    X11Blit() = default;
    ~X11Blit();
    X11Blit(const X11Blit&) = delete;
    X11Blit& operator=(const X11Blit&) = delete;

    // Copies box, in the frame's pixels, to the same place in window, whose origin is the
    // frame's. The frame is 32-bit premultiplied ARGB (or opaque RGB). A window with an alpha
    // channel (32-bit ARGB, shown by a compositing manager) takes the pixels as they are; a
    // 24-bit window takes them opaque (opaqueEdgeRow). Sends nothing and returns false where
    // that cannot be done exactly: another window system, or a window whose pixels are
    // neither of these in the frame's byte order.
    bool put(WId window, const QImage& frame, const QRect& box);
    // Lets go of the window: the next put looks at its window afresh, even one with the same
    // id (a window made again with another visual).
    void forget();
    // The window's depth as last prepared: 32 for ARGB, 24 for RGB, 0 when not usable.
    int depth() const { return m_usable ? m_depth : 0; }

private:
    bool prepare(WId window);

    xcb_connection_t* m_connection = nullptr; // the toolkit's, which outlives every window
    WId m_window = 0;
    bool m_usable = false;
    int m_depth = 0;
    uint32_t m_gc = 0;
    uint32_t m_maxRequestBytes = 0;
    std::vector<uint32_t> m_pixels; // the box's rows, packed
};
