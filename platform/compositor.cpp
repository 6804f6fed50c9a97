/*
 * Works over the toolkit's own XCB connection. CompositorWatch names the compositing-manager
 * selection for the display's screen, reads its owner once, then asks XFixes to report owner
 * changes on the root window and picks those events out of the toolkit's native event stream,
 * signalling only when the running state flips. The free functions query a window's depth and
 * root-relative position with blocking round trips, and set its input shape from a one-bit image.
 * With no X11 connection each returns a neutral value (0, nothing, false).
 */
#include "platform/compositor.h"

#include <QBitmap>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace {
xcb_connection_t* x11Connection() {
    // qGuiApp is null before the application exists, and the native interface is null on a
    // platform other than X11; either way the connection is null.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The screen the display name chose (":0.1" is screen 1), as the toolkit's connection took it.
int displayScreen() {
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // A null name makes xcb_parse_display read DISPLAY; it allocates host only on success, and on
    // failure screen stays 0.
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    return screen;
}

xcb_window_t rootOf(xcb_connection_t* connection, int screen) {
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // A screen number past the server's count gives XCB_WINDOW_NONE, which makes the constructor
    // skip the event setup.
    for (int i = 0; it.rem; ++i, xcb_screen_next(&it))
        if (i == screen)
            return it.data->root;
    return XCB_WINDOW_NONE;
}

bool ownerNow(xcb_connection_t* connection, xcb_atom_t selection) {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    // A failed request gives a null reply, counted as no owner; XCB replies are malloc'd, so they
    // are released with std::free.
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}
} // namespace

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const int screen = displayScreen();
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // only_if_exists is 0, so the atom is made if no compositor has made it yet, and it can be
    // watched before one starts.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()),
        nullptr);
    if (!atom)
        return;
    m_selection = atom->atom;
    std::free(atom);
    m_connection = connection;
    // Read once here; later changes arrive only as events.
    m_running = ownerNow(connection, m_selection);

    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    const xcb_window_t root = rootOf(connection, screen);
    // Without XFixes or a root window, m_notifyEvent stays 0, no filter is installed and running()
    // keeps the value just read.
    if (!xfixes || !xfixes->present || root == XCB_WINDOW_NONE)
        return;
    // A client names the version it speaks before its first XFixes request.
    std::free(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
    // Extension events are numbered from the extension's first_event; selection notify is XFixes'
    // event 0.
    m_notifyEvent = uint8_t(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    // The three masks cover a new owner, the owner's window destroyed and the owner's client
    // closing its connection, the ways a compositor starts or stops.
    xcb_xfixes_select_selection_input(connection, root, m_selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Sends the buffered requests now instead of at the toolkit's next flush.
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CompositorWatch::~CompositorWatch() {
    // The filter was installed only when m_notifyEvent was set, and the application may already be
    // gone at shutdown.
    if (m_notifyEvent && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!m_notifyEvent || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client; masking it lets such a copy match too.
    if ((event->response_type & 0x7f) != m_notifyEvent)
        return false;
    const auto* notify = static_cast<const xcb_xfixes_selection_notify_event_t*>(message);
    if (notify->selection != m_selection)
        return false;
    const bool running = notify->owner != XCB_WINDOW_NONE;
    // A repeated event with the same owner state emits nothing.
    if (running != m_running) {
        m_running = running;
        // Told after the toolkit has dealt with the event: a window may be made anew then.
        QMetaObject::invokeMethod(
            this, [this, running] { emit changed(running); }, Qt::QueuedConnection);
    }
    // The toolkit watches the same selection for itself.
    return false;
}

int x11WindowDepth(uintptr_t window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window)
        return 0;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, xcb_drawable_t(window)), nullptr);
    // A failed request gives depth 0, as for no window.
    const int depth = geometry ? geometry->depth : 0;
    std::free(geometry);
    return depth;
}

std::optional<QPoint> x11WindowPosition(uintptr_t window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window)
        return std::nullopt;
    // The tree reply gives the window's root; translating the window's origin into it gives the
    // top-left on the screen, whatever parents, such as a window manager's frame, sit between.
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, xcb_window_t(window)), nullptr);
    if (!tree)
        return std::nullopt;
    const xcb_window_t root = tree->root;
    std::free(tree);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, xcb_window_t(window), root, 0, 0),
        nullptr);
    if (!place)
        return std::nullopt;
    const QPoint at(place->dst_x, place->dst_y);
    std::free(place);
    return at;
}

bool setX11InputShape(uintptr_t window, const QImage& shape, double ratio) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window || shape.isNull())
        return false;
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_shape_id);
    if (!extension || !extension->present)
        return false;
    // The region covers the image's set bits, merged into rectangles.
    const QRegion region(QBitmap::fromImage(shape));
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(size_t(region.rectCount()));
    for (const QRect& rect : region) {
        // toAlignedRect rounds outwards: (1,1) sized 3x3 at ratio 1.5 becomes (1.5,1.5) sized
        // 4.5x4.5, then (1,1) sized 5x5, so the input area is never shrunk at a fractional scale.
        const QRect pixels =
            QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio)
                .toAlignedRect();
        rectangles.push_back({int16_t(pixels.x()), int16_t(pixels.y()), uint16_t(pixels.width()),
                              uint16_t(pixels.height())});
    }
    // SO_SET replaces any earlier input shape whole; UNSORTED claims no order of the rectangles,
    // at offset 0,0 from the window.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                         XCB_CLIP_ORDERING_UNSORTED, xcb_window_t(window), 0, 0,
                         uint32_t(rectangles.size()), rectangles.data());
    xcb_flush(connection);
    return true;
}
