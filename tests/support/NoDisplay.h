#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Starts `program` with no display to open a window on (no X, no Wayland,
// no platform chosen): what prints and ends must not need one.
void startWithoutDisplay(QProcess& process, const QString& program, const QStringList& args);
