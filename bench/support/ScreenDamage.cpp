/*
 * Opens its own X connection, subscribes to damage on the root window and hands the events out as
 * reports; the window lookups query the server over that same connection. The constructor marks
 * the connection open only after every step has succeeded, and take, findWindow and shownWindows
 * return an empty result while it is not. Replies and events are allocated by xcb and belong to
 * the caller, so each is freed here.
 */
#include "ScreenDamage.h"

#include <cstdlib>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

struct ScreenDamage::Connection {
    xcb_connection_t* link = nullptr;
    quint8 firstEvent = 0;
    bool open = false;

    // xcb_connect returns an object even when connecting fails, and that too must be disconnected,
    // so the constructor can return early and leave the cleanup to this.
    ~Connection() {
        if (link)
            xcb_disconnect(link);
    }
};

ScreenDamage::ScreenDamage() : m_x(std::make_unique<Connection>()) {
    m_x->link = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_x->link))
        return;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_x->link, &xcb_damage_id);
    if (!damage || !damage->present)
        return;
    // The extension answers only a client that said which version it speaks.
    free(xcb_damage_query_version_reply(
        m_x->link, xcb_damage_query_version(m_x->link, XCB_DAMAGE_MAJOR_VERSION, 1), nullptr));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x->link)).data;
    // At the raw level the server sends an event for each rectangle drawn. The other levels report
    // only growth of the accumulated damage, which would then have to be subtracted before the
    // same area is reported again.
    xcb_damage_create(m_x->link, xcb_generate_id(m_x->link), screen->root,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // xcb buffers requests, and reading events does not send them; without the flush the
    // subscription could sit unsent while take waits.
    xcb_flush(m_x->link);
    // The server assigns extension event numbers at run time, so the base is kept for take to
    // compare with.
    m_x->firstEvent = damage->first_event;
    m_x->open = true;
}

ScreenDamage::~ScreenDamage() = default;

bool ScreenDamage::isOpen() const {
    return m_x->open;
}

std::vector<ScreenDamage::Report> ScreenDamage::take(int waitMs, const QElapsedTimer& clock) {
    std::vector<Report> reports;
    if (!m_x->open)
        return reports;
    const auto read = [&] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_x->link)) {
            // The top bit only marks an event sent by another client, so it is masked off: with a
            // base of 91, both 91 and 219 match.
            if ((event->response_type & 0x7F) == m_x->firstEvent + XCB_DAMAGE_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                reports.push_back(
                    {QRect(notify->area.x, notify->area.y, notify->area.width, notify->area.height),
                     notify->timestamp, clock.nsecsElapsed()});
            }
            free(event);
        }
    };
    // Events may already sit in xcb's own queue, read from the socket while a window lookup waited
    // for its reply. Polling the socket would not show those, so the queue is emptied first.
    read();
    if (reports.empty() && waitMs > 0) {
        pollfd link{xcb_get_file_descriptor(m_x->link), POLLIN, 0};
        if (poll(&link, 1, waitMs) > 0)
            read();
    }
    return reports;
}

QRect ScreenDamage::findWindow(const QSize& size) {
    if (!m_x->open)
        return {};
    xcb_connection_t* link = m_x->link;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(link)).data->root;
    // A window manager puts the program's window inside a frame of its own,
    // so the children of the root's children are looked at too.
    std::vector<xcb_window_t> windows{root};
    // Breadth first, starting with the root itself, so a size equal to the whole screen matches
    // the root. The list grows inside the loop, hence an index and a copied id rather than
    // iterators or references.
    for (size_t next = 0; next < windows.size(); ++next) {
        const xcb_window_t window = windows[next];
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(link, xcb_get_geometry(link, window), nullptr);
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(link, xcb_get_window_attributes(link, window), nullptr);
        // A window can vanish between being listed and being asked about; its replies are then
        // null and it is passed over.
        const bool match = geometry && attributes &&
                           attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                           geometry->width == size.width() && geometry->height == size.height();
        free(geometry);
        free(attributes);
        if (match) {
            // Geometry is relative to the parent: a window at (4, 24) inside a frame at (100, 100)
            // lies at (104, 124) on the screen.
            xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
                link, xcb_translate_coordinates(link, window, root, 0, 0), nullptr);
            const QRect place = at ? QRect(QPoint(at->dst_x, at->dst_y), size) : QRect();
            free(at);
            return place;
        }
        if (xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(link, xcb_query_tree(link, window), nullptr)) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            windows.insert(windows.end(), children,
                           children + xcb_query_tree_children_length(tree));
            free(tree);
        }
    }
    return {};
}

std::vector<QRect> ScreenDamage::shownWindows(const QSize& least) {
    std::vector<QRect> shown;
    if (!m_x->open)
        return shown;
    xcb_connection_t* link = m_x->link;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(link)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(link, xcb_query_tree(link, root), nullptr);
    if (!tree)
        return shown;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(link, xcb_get_geometry(link, children[i]), nullptr);
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            link, xcb_get_window_attributes(link, children[i]), nullptr);
        // Only direct children of the root are looked at, so their positions are already screen
        // positions and need no translation.
        if (geometry && attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            geometry->width >= least.width() && geometry->height >= least.height())
            shown.emplace_back(geometry->x, geometry->y, geometry->width, geometry->height);
        free(geometry);
        free(attributes);
    }
    free(tree);
    return shown;
}
