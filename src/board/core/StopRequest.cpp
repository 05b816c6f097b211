/*
 * Latches the lamp: only the press that lights it returns Lit, and goOut reports whether it was
 * lit.
 */
#include "board/core/StopRequest.h"

StopRequest::Press StopRequest::press(bool boardShowsStop) {
    if (!boardShowsStop)
        return Press::Refused;
    if (m_lit)
        return Press::AlreadyLit;
    m_lit = true;
    return Press::Lit;
}

bool StopRequest::goOut() {
    const bool wasLit = m_lit;
    m_lit = false;
    return wasLit;
}
