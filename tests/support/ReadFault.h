#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment of a child process in which every read of `path` fails
// with EIO, through the preloaded shim at `shim` (READ_FAULT_SHIM_PATH).
QProcessEnvironment readFaultEnvironment(const QString& shim, const QString& path);
