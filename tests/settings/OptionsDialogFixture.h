#pragma once

#include "settings/ui/OptionsDialog.h"

#include <QImage>
#include <gtest/gtest.h>

// The options window, shown offscreen, driven through the mouse; every
// modal dialog it opens is answered by the test.
class OptionWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A click on the control of that name, as a person would make it (on
    // the indicator of a check box or option button).
    void click(const QString& name);
    // Opens page `page` with its selector button.
    void openPage(int page);
    // The control as it is drawn in the window.
    QImage picture(const QString& name);

    OptionsDialog window;
};
