/*
 * Draws parts of a frame straight into an X11 window over the toolkit's xcb connection. prepare
 * checks once per window that its visual is true-colour RGB at depth 24 or 32 and that the server
 * takes 32-bit words in the host's byte order, then keeps a graphics context for that window. put
 * then sends the rows with PutImage: at depth 32 it copies them, and at depth 24 it makes each
 * pixel opaque through opaqueEdgeRow. forget drops the context and the remembered window, so the
 * next put prepares again.
 */
#include "platform/x11blit.h"

#include "platform/log.h"
#include "platform/windowpixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {
// Null without a GUI application or off X11, so each xcb call below first checks for a connection.
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Whether the server takes an image of this depth as 32-bit words in this machine's byte order.
bool takesWords(const xcb_setup_t* setup, int depth) {
    // For rows to go as they lie in memory, the server's image byte order must match the host's
    // and the pixmap format of that depth must use 32 bits per pixel.
    const bool lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    if (lsbFirst != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN))
        return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data->bits_per_pixel == 32;
    return false;
}

// The depth of the visual, 24 or 32, when it holds red, green and blue in the bytes the
// toolkit's RGB32 and ARGB32 hold them (and alpha in the top byte at depth 32); else 0.
int rgbVisualDepth(const xcb_setup_t* setup, xcb_visualid_t id) {
    // Walks every screen's allowed depths and visuals until the id turns up; a visual listed
    // nowhere gives 0.
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
             xcb_depth_next(&depth)) {
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
                 xcb_visualtype_next(&visual)) {
                const xcb_visualtype_t* v = visual.data;
                if (v->visual_id != id)
                    continue;
                const int bits = depth.data->depth;
                // The masks must match the toolkit's 0x00RRGGBB layout exactly, so a visual with
                // blue in the high byte, or one that is not true colour, is refused.
                const bool rgb = v->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                                 v->red_mask == 0xff0000 && v->green_mask == 0xff00 &&
                                 v->blue_mask == 0xff;
                return rgb && (bits == 24 || bits == 32) ? bits : 0;
            }
        }
    }
    return 0;
}
} // namespace

// The context is freed only while a connection can still be found.
X11Blit::~X11Blit() {
    if (xcb_connection_t* connection = x11Connection(); connection && m_gc)
        xcb_free_gc(connection, m_gc);
}

void X11Blit::forget() {
    if (xcb_connection_t* connection = x11Connection(); connection && m_gc)
        xcb_free_gc(connection, m_gc);
    m_gc = 0;
    m_window = 0;
    m_usable = false;
    m_depth = 0;
}

bool X11Blit::prepare(WId window) {
    // The answer is kept per window: a window checked before gets its earlier answer, a refusal
    // included, until forget is called or another window comes.
    if (window == m_window)
        return m_usable;
    xcb_connection_t* connection = x11Connection();
    // Switching windows frees the old context first, because each context is created for one
    // window.
    if (connection && m_gc)
        xcb_free_gc(connection, m_gc);
    m_gc = 0;
    m_window = window;
    m_usable = false;
    m_depth = 0;
    if (!connection || !window)
        return false;

    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto id = xcb_window_t(window);
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), nullptr);
    if (!attributes)
        return false;
    const xcb_visualid_t visual = attributes->visual;
    // xcb allocates the reply with malloc, so it is released with free once the visual id is
    // copied out.
    std::free(attributes);
    const int depth = rgbVisualDepth(setup, visual);
    if (!depth || !takesWords(setup, depth)) {
        zlog("the window's pixels are neither 24-bit RGB nor 32-bit ARGB; the clock repaints "
             "through the toolkit");
        return false;
    }
    m_depth = depth;
    m_connection = connection;
    m_gc = xcb_generate_id(connection);
    // Graphics exposures off, so drawing with this context asks for no exposure events.
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, m_gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // xcb gives the maximum request length in 4-byte units, hence the factor.
    m_maxRequestBytes = xcb_get_maximum_request_length(connection) * 4;
    m_usable = true;
    return true;
}

bool X11Blit::put(WId window, const QImage& frame, const QRect& box) {
    if (frame.format() != QImage::Format_RGB32 &&
        frame.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // The box is clipped to the frame first, so parts of it beyond the frame are never sent.
    const QRect area = box & frame.rect();
    // The request carries 16-bit places and sizes and a 24-byte header.
    constexpr uint32_t header = 24;
    // Places beyond 32767 would not fit the request's signed 16-bit fields.
    if (area.right() > 0x7fff || area.bottom() > 0x7fff)
        return false;
    // A single row plus the header must fit one request, or no strip could carry it.
    if (!prepare(window) || uint32_t(area.width()) * 4 + header > m_maxRequestBytes)
        return false;
    // An empty box sends nothing, but it is tested only after prepare, so an unsuitable window
    // still gives false.
    if (area.isEmpty())
        return true;
    xcb_connection_t* connection = m_connection;
    const int width = area.width();
    const int rowBytes = width * 4;
    // A box too large for one request goes as strips of whole rows.
    const int rowsPerRequest =
        std::min(area.height(), int((m_maxRequestBytes - header) / uint32_t(rowBytes)));
    // The buffer is kept between calls and sized for one strip.
    m_pixels.resize(size_t(width) * size_t(rowsPerRequest));
    for (int top = area.top(); top <= area.bottom(); top += rowsPerRequest) {
        // The last strip may be shorter: it runs only to the bottom of the area.
        const int rows = std::min(rowsPerRequest, area.bottom() + 1 - top);
        for (int r = 0; r < rows; ++r) {
            uint32_t* row = &m_pixels[size_t(r) * size_t(width)];
            // At depth 32 the premultiplied pixels go unchanged, alpha included; at depth 24 each
            // pixel is made opaque first, so an edge shows no blend with black.
            if (m_depth == 32)
                std::memcpy(row, frame.constScanLine(top + r) + area.left() * 4, size_t(rowBytes));
            else
                opaqueEdgeRow(frame, top + r, area.left(), width, row);
        }
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window), m_gc,
                      uint16_t(width), uint16_t(rows), int16_t(area.left()), int16_t(top), 0,
                      uint8_t(m_depth), uint32_t(rows * rowBytes),
                      reinterpret_cast<const uint8_t*>(m_pixels.data()));
    }
    // xcb only queues requests; the flush sends them before put returns.
    xcb_flush(connection);
    return true;
}
