#pragma once

#include <QString>
#include <QStringList>

class OptionsDialog;
class QWidget;

// Reads the options window the way a test script would: the model's values
// through the window's model, the controls by their object names. The window
// itself offers none of this, since the program never reads its controls.
class OptionsDialogProbe {
public:
    explicit OptionsDialogProbe(const OptionsDialog& window);

    // Makes the controls of every page, as a script walking all controls
    // needs them; the page in front stays.
    void makeEveryPage() const;

    QString fareFolder() const;
    QString broadcastFolder() const;
    QString soundFile(int index) const;
    QString panelFile(int mode) const;
    QString pluginFile() const;
    QString fixedDate() const;
    int currentPage() const;
    int currentSoundGroup() const;

    int listIndex(const QString& name) const;
    // An index outside the list clears the selection, as a script setting a
    // stale index would see.
    void setListIndex(const QString& name, int index) const;
    QStringList listItems(const QString& name) const;
    quint32 buttonColor(const QString& name) const;
    bool isControlEnabled(const QString& name) const;
    bool isControlVisible(const QString& name) const;

private:
    template <class T> T* find(const QString& name) const;

    const OptionsDialog& m_window;
};
