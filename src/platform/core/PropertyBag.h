#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The persisted properties of a control as its host stores them: named,
// typed values in the order they were written. A value equal to its default
// is not stored, and a missing name reads as the default, so a design keeps
// only what differs from a fresh control.
class PropertyBag {
public:
    void write(const QString& name, const QVariant& value, const QVariant& defaultValue);
    QVariant read(const QString& name, const QVariant& defaultValue) const;

    bool contains(const QString& name) const;
    QStringList names() const;
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        QString name;
        QVariant value;
    };
    QList<Entry> m_entries;
};
