#pragma once

#include "settings/core/Options.h"

#include <QObject>

// The options every window reads. Whatever edits them (the options window
// field by field, a restore from the settings file) does so silently: the
// windows keep showing the old look until the edit is committed, and then
// each takes the new options from `changed()`.
class OptionsHolder : public QObject {
    Q_OBJECT
public:
    explicit OptionsHolder(Options options = {}, QObject* parent = nullptr);

    const Options& options() const { return m_options; }
    Options& edit() { return m_options; }
    // The edit is complete: the windows take the options as they now stand.
    void commit();

signals:
    void changed();

private:
    Options m_options;
};
