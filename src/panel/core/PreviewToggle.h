#pragma once

#include <QString>

// How the control panel looks with its ticket preview open or closed: the
// window widens to show the preview beyond its closed right edge, and the
// toggle's caption points the way the next click goes.
namespace PreviewToggle {

struct Look {
    int widthTwips = 0;
    QString caption;
    QString toolTip;
};

Look look(bool open);

} // namespace PreviewToggle
