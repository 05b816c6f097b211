/*
 * Sends each digit to one of two strings, with m_routeTarget remembering which one is being
 * filled.
 */
#include "panel/KeypadEntry.h"

void KeypadEntry::press(int key) {
    if (key == routeKey) {
        m_routeTarget = true;
        m_route.clear();
        return;
    }
    if (key == sectionKey) {
        m_routeTarget = false;
        m_section.clear();
        return;
    }
    if (key < 0 || key > 9)
        return;
    QString& target = m_routeTarget ? m_route : m_section;
    const int limit = m_routeTarget ? routeDigits : sectionDigits;
    // A digit beyond the limit is dropped, so a sixth route digit changes nothing.
    if (target.size() < limit)
        target.append(QChar(u'0' + key));
}
