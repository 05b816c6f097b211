/*
 * Inspects an options window from outside by two ways: option values come from the window's model,
 * widget state from a lookup by object name. The lookup casts to the expected widget type, so a
 * control that is missing or of another type records a test failure. The probe holds just a
 * reference, so the window must outlive it.
 */
#include "OptionsDialogProbe.h"

#include "platform/ui/WidgetHelpers.h"
#include "settings/core/OptionFields.h"
#include "settings/ui/ColorButton.h"
#include "settings/ui/OptionsDialog.h"

#include <QComboBox>
#include <QStackedWidget>
#include <gtest/gtest.h>

OptionsDialogProbe::OptionsDialogProbe(const OptionsDialog& window) : m_window(window) {}

template <class T> T* OptionsDialogProbe::find(const QString& name) const {
    T* widget = qobject_cast<T*>(m_window.control(name));
    if (!widget)
        ADD_FAILURE() << "the options window has no control " << name.toStdString();
    return widget;
}

// The lookups are made for their effect on the window; the widgets they return are not used.
void OptionsDialogProbe::makeEveryPage() const {
    for (const OptionFields::Field& field : OptionFields::all())
        m_window.control(field.controlName());
}

QString OptionsDialogProbe::fareFolder() const {
    return m_window.model().folders.fareData;
}

QString OptionsDialogProbe::broadcastFolder() const {
    return m_window.model().folders.broadcastData;
}

// Goes from the index to a control name, and from that to the option field that belongs to it. A
// name without a field gives an empty string and no test failure.
QString OptionsDialogProbe::soundFile(int index) const {
    const OptionFields::Field* field =
        OptionFields::byControl(WidgetHelpers::arrayName("txtSelectSound", index));
    if (!field)
        return QString();
    // The field's ref points into the options it is given, so it gets a local copy; the string is
    // copied out before that copy goes. std::get throws if the field is not a string.
    Options shown = m_window.model();
    return *std::get<QString*>(field->ref(shown));
}

QString OptionsDialogProbe::panelFile(int mode) const {
    return m_window.model().panelPictures.files.at(size_t(mode));
}

QString OptionsDialogProbe::pluginFile() const {
    return m_window.model().ticket.pluginFile;
}

QString OptionsDialogProbe::fixedDate() const {
    return m_window.model().ticket.fixedDate;
}

int OptionsDialogProbe::currentPage() const {
    return find<QStackedWidget>(QStringLiteral("pages"))->currentIndex();
}

int OptionsDialogProbe::currentSoundGroup() const {
    return find<QStackedWidget>(QStringLiteral("soundGroups"))->currentIndex();
}

// Gives -1 while nothing is selected.
int OptionsDialogProbe::listIndex(const QString& name) const {
    return find<QComboBox>(name)->currentIndex();
}

void OptionsDialogProbe::setListIndex(const QString& name, int index) const {
    auto* list = find<QComboBox>(name);
    // With three items, 2 selects the last, while 3 and -5 both become -1, which QComboBox takes
    // as no selection.
    list->setCurrentIndex(index >= -1 && index < list->count() ? index : -1);
}

QStringList OptionsDialogProbe::listItems(const QString& name) const {
    auto* list = find<QComboBox>(name);
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

quint32 OptionsDialogProbe::buttonColor(const QString& name) const {
    return find<ColorButton>(name)->backColor();
}

// Asking for a plain QWidget accepts a control of any kind. A control inside a disabled parent
// counts as disabled too.
bool OptionsDialogProbe::isControlEnabled(const QString& name) const {
    return find<QWidget>(name)->isEnabled();
}

// Asks for the control's own hidden state, because isVisible is also false while a parent, such as
// a page behind, is not shown.
bool OptionsDialogProbe::isControlVisible(const QString& name) const {
    return !find<QWidget>(name)->isHidden();
}
