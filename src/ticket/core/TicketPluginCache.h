#pragma once

#include "ticket/core/TicketPlugin.h"

#include <QString>
#include <memory>

// The plug-in of a path, read and parsed once per version of its file (the
// same path, modification time and size): the preview draws a ticket at
// every stop, and a plug-in within every limit takes a while to parse. A
// plug-in edited while the program runs is read again at its next use. Only
// the window thread uses it.
namespace TicketPluginCache {

// The parsed plug-in, or nullptr when `path` is empty or names no
// acceptable plug-in (that answer is kept for the file's version too).
std::shared_ptr<const TicketPlugin> plugin(const QString& path);

// How many times a plug-in file was read and parsed so far.
int parses();

} // namespace TicketPluginCache
