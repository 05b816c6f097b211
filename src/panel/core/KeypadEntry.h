#pragma once

#include <QString>
#include <QStringView>

// The route and section displays of the keypad and the rules of its twelve
// keys: digits 0..9 go to the display chosen last ("系統" the route, "区間"
// the section; the section at start), up to five route or three section
// digits. Pressing "系統" or "区間" chooses its display and empties it; there
// is no delete key.
class KeypadEntry {
public:
    static constexpr int routeKey = 10;
    static constexpr int sectionKey = 11;
    static constexpr int routeDigits = 5;
    static constexpr int sectionDigits = 3;

    // Applies key 0..11; any other key changes nothing.
    void press(int key);
    // Presses "系統", the route's digits, "区間" and the section's digits,
    // as an operator entering both would.
    void type(QStringView route, QStringView section);

    // True when the keypad (or the five route and three section lists)
    // could have entered these texts: up to five digits 0..9 for the route,
    // up to three for the section.
    static bool typable(QStringView route, QStringView section);

    const QString& route() const { return m_route; }
    const QString& section() const { return m_section; }

private:
    QString m_route;
    QString m_section;
    bool m_digitsToRoute = false;
};
