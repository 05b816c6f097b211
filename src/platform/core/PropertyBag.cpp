/*
 * Keeps at most one entry per name in a list: write() removes the old entry before it appends, so
 * a rewritten property moves to the end, and writing the default just removes it. read() must be
 * given the same default as write(), since an omitted value leaves no trace.
 */
#include "platform/core/PropertyBag.h"

namespace {

bool isNumber(const QVariant& v) {
    // canConvert goes by type, not content, so texts would pass without the two exclusions.
    return v.canConvert<double>() && v.typeId() != QMetaType::QString &&
           v.typeId() != QMetaType::QByteArray;
}

// QVariant finds the text "0" equal to the number 0; a property that holds a
// text must keep it, so kinds are compared first.
bool sameValue(const QVariant& a, const QVariant& b) {
    // Numbers of different types compare by value: int 1 equals double 1.0.
    if (isNumber(a) && isNumber(b))
        return a == b;
    return a.typeId() == b.typeId() && a == b;
}

} // namespace

void PropertyBag::write(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name == name) {
            m_entries.removeAt(i);
            break;
        }
    }
    if (!sameValue(value, defaultValue))
        m_entries.append({name, value});
}

QVariant PropertyBag::read(const QString& name, const QVariant& defaultValue) const {
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            return entry.value;
    }
    return defaultValue;
}

bool PropertyBag::contains(const QString& name) const {
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            return true;
    }
    return false;
}

QStringList PropertyBag::names() const {
    QStringList list;
    for (const Entry& entry : m_entries)
        list.append(entry.name);
    return list;
}
