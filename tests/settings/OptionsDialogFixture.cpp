/*
 * Shows the window before each test, turns control names into mouse clicks and pictures, and
 * clears the dialog driver afterwards.
 */
#include "OptionsDialogFixture.h"

#include "UserInput.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QRadioButton>

void OptionWindow::SetUp() {
    UserInput::showWindow(&window);
}

void OptionWindow::TearDown() {
    ModalDialog::setDriver({});
}

void OptionWindow::click(const QString& name) {
    QWidget* target = window.control(name);
    ASSERT_NE(target, nullptr) << name.toStdString();
    // Check boxes and option buttons are hit 7 pixels from the left at mid-height, y 10 for height
    // 20.
    const bool indicator = qobject_cast<QCheckBox*>(target) || qobject_cast<QRadioButton*>(target);
    UserInput::click(target, indicator ? QPoint(7, target->height() / 2) : QPoint(-1, -1));
}

void OptionWindow::openPage(int page) {
    click(WidgetHelpers::arrayName("Option1", page));
}

QImage OptionWindow::picture(const QString& name) {
    return window.control(name)->grab().toImage();
}
