/*
 * Subscribes to damage on the root window over an X connection of its own and turns the reports
 * into a frame count. Events wait in the queue until restart or frames drains them, so counting
 * happens only in those calls. If setup stops early, the count stays 0.
 */
#include "ScreenFrames.h"

#include <cstdlib>
#include <xcb/damage.h>
#include <xcb/xcb.h>

struct ScreenFrames::Connection {
    xcb_connection_t* link = nullptr;
    quint8 firstEvent = 0;
    bool open = false;

    ~Connection() {
        if (link)
            xcb_disconnect(link);
    }
};

ScreenFrames::ScreenFrames(int height) : m_x(std::make_unique<Connection>()), m_height(height) {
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
    xcb_damage_create(m_x->link, xcb_generate_id(m_x->link), screen->root,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(m_x->link);
    m_x->firstEvent = damage->first_event;
    m_x->open = true;
}

ScreenFrames::~ScreenFrames() = default;

bool ScreenFrames::isOpen() const {
    return m_x->open;
}

void ScreenFrames::restart() {
    drain();
    m_frames = 0;
}

int ScreenFrames::frames() {
    drain();
    return m_frames;
}

void ScreenFrames::drain() {
    if (!m_x->open)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_x->link)) {
        // The mask drops the bit that marks events sent by another client; the server assigns the
        // extension's event base at run time.
        if ((event->response_type & 0x7F) == m_x->firstEvent + XCB_DAMAGE_NOTIFY) {
            const auto* report = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            // Reports of the right height at times 500, 500 and 503 make two frames. The flag lets
            // the first report count even at time 0, the initial last time.
            if (report->area.height == m_height &&
                (!m_anyTime || report->timestamp != m_lastTime)) {
                ++m_frames;
                m_lastTime = report->timestamp;
                m_anyTime = true;
            }
        }
        free(event);
    }
}
