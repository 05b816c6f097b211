/*
 * Keeps the route and section texts that the keypad edits. press is the one place that changes
 * them, and type replays whole texts through it, so typed and pressed input follow the same
 * limits.
 */
#include "panel/core/KeypadEntry.h"

void KeypadEntry::press(int key) {
    if (key == routeKey) {
        m_digitsToRoute = true;
        m_route.clear();
        return;
    }
    if (key == sectionKey) {
        m_digitsToRoute = false;
        m_section.clear();
        return;
    }
    if (key < 0 || key > 9)
        return;
    QString& target = m_digitsToRoute ? m_route : m_section;
    const int limit = m_digitsToRoute ? routeDigits : sectionDigits;
    // A digit beyond the limit is dropped: after 12345 a further 6 leaves the route at 12345.
    if (target.size() < limit)
        target.append(QChar(u'0' + key));
}

namespace {

// The digit key for `c`; anything else is no key at all (':' must not
// become the route key).
int digitKey(QChar c) {
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

bool digitsOnly(QStringView text, int most) {
    if (text.size() > most)
        return false;
    for (QChar c : text) {
        if (digitKey(c) < 0)
            return false;
    }
    return true;
}

} // namespace

// A character that is no digit becomes -1, which press ignores, so 1a2 is entered as 12.
void KeypadEntry::type(QStringView route, QStringView section) {
    press(routeKey);
    for (QChar c : route)
        press(digitKey(c));
    press(sectionKey);
    for (QChar c : section)
        press(digitKey(c));
}

bool KeypadEntry::typable(QStringView route, QStringView section) {
    return digitsOnly(route, routeDigits) && digitsOnly(section, sectionDigits);
}
