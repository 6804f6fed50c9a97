/*
 * Asks an EWMH window manager, over the toolkit's own XCB connection, to put a window on every
 * workspace or one, and to keep it out of the taskbar and pager. Each path first checks whether
 * the window is mapped. A mapped window gets client messages sent to its root. An unmapped one
 * gets its _NET_WM_DESKTOP or _NET_WM_STATE property written, for the manager to read when it maps
 * it. Atoms, the tree and attributes each cost a round trip, and every public path ends in a
 * flush.
 */
#include "platform/x11desktop.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace {
constexpr uint32_t kAllWorkspaces = 0xFFFFFFFF;
constexpr uint32_t kStateRemove = 0;
constexpr uint32_t kStateAdd = 1;

// Null without a QGuiApplication or on another platform, which turns every public call here into a
// no-op.
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Interns the name, creating the atom if it does not exist yet (only_if_exists is 0); NONE when
// the reply fails.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    return root;
}

// An unviewable window (mapped, with an unmapped ancestor) counts as mapped and is sent messages;
// a failed reply counts as unmapped.
bool isMapped(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(attributes);
    return mapped;
}

// A shown window asks the window manager with a message to the root window; a window not yet
// shown carries the wish in its own properties, which the manager reads when it maps it.
void sendToManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                   const uint32_t (&data)[5]) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::memcpy(event.data.data32, data, sizeof data);
    // Propagate is off and the mask is the one EWMH asks for, so the manager selecting
    // substructure redirect on the root receives it; callers flush.
    xcb_send_event(connection, 0, rootOf(connection, window),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// Adds or removes states in the property of a window not yet shown.
void changeStateProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t states,
                         const std::vector<xcb_atom_t>& wanted, bool add) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, states, XCB_ATOM_ATOM, 0, 64), nullptr);
    std::vector<xcb_atom_t> kept;
    if (reply && reply->format == 32) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) {
            // Drops every wanted atom, so adding never duplicates one. Example: held {A, B},
            // wanted {B}: kept is {A}; adding gives {A, B}, removing leaves {A}.
            if (std::find(wanted.begin(), wanted.end(), held[i]) == wanted.end())
                kept.push_back(held[i]);
        }
    }
    std::free(reply);
    if (add)
        kept.insert(kept.end(), wanted.begin(), wanted.end());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, states, XCB_ATOM_ATOM, 32,
                        uint32_t(kept.size()), kept.data());
}

void changeStates(WId id, std::initializer_list<const char*> names, bool add) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !id)
        return;
    const auto window = xcb_window_t(id);
    const xcb_atom_t states = atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> wanted;
    for (const char* name : names)
        wanted.push_back(atom(connection, name));
    // One message per state: the second property slot is NONE, and 1 as the source marks a normal
    // application.
    if (isMapped(connection, window)) {
        for (xcb_atom_t state : wanted)
            sendToManager(connection, window, states,
                          {add ? kStateAdd : kStateRemove, state, XCB_ATOM_NONE, 1, 0});
    } else {
        changeStateProperty(connection, window, states, wanted, add);
    }
    xcb_flush(connection);
}
} // namespace

void setOnAllWorkspaces(WId id, bool allWorkspaces) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !id)
        return;
    const auto window = xcb_window_t(id);
    const xcb_atom_t desktop = atom(connection, "_NET_WM_DESKTOP");
    if (isMapped(connection, window)) {
        // Back from every workspace, the clock stays on the one the user looks at.
        uint32_t current = 0;
        // One CARDINAL from the root; if it is missing or of another size, current stays 0, the
        // first desktop.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, rootOf(connection, window),
                             atom(connection, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        if (reply && xcb_get_property_value_length(reply) == 4)
            current = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        sendToManager(connection, window, desktop,
                      {allWorkspaces ? kAllWorkspaces : current, 1, 0, 0, 0});
    } else if (allWorkspaces) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, desktop, XCB_ATOM_CARDINAL,
                            32, 1, &kAllWorkspaces);
    } else {
        xcb_delete_property(connection, window, desktop);
    }
    xcb_flush(connection);
    // The sticky state follows the desktop choice through changeStates, which makes its own mapped
    // check and flush.
    changeStates(id, {"_NET_WM_STATE_STICKY"}, allWorkspaces);
}

void keepOutOfTaskbar(WId id) {
    changeStates(id, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}, true);
}
