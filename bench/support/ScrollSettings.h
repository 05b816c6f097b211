#pragma once

#include "app/ui/AppSession.h"
#include "panel/ui/ControlPanel.h"
#include "panel/ui/ReversedScrollBar.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QTemporaryDir>

// For the benchmarks of the real program that watch the stop-name sign
// scroll (they link the program's libraries).
namespace ScrollSettings {

// The settings file of an operator who set the scroll speed, written by the
// program's own exit.
inline QByteArray withSpeed(int value) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fareboard.in4"));
    {
        AppSession session(path);
        session.start();
        ControlPanel& panel = session.windows().panel();
        panel.scrollBar(0)->setBarValue(value);
        MessageBox::setHandler([](const MessageBox::Request&) { return MessageBox::Answer::Yes; });
        panel.close();
        MessageBox::setHandler({});
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ScrollSettings
