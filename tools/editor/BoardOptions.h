#pragma once

#include "settings/core/Options.h"

#include <QString>
#include <optional>

// The board's options as the editor sees them, from the board's own
// settings file, read and never written.
namespace BoardOptions {

// The options of the settings file at `path`; nothing for a missing,
// unreadable or broken file, which the board too would start without.
std::optional<Options> read(const QString& path);

// What the board starts with when it has no settings file.
Options firstStart();

// The options the board would show with the file at `path`: its own, or
// those of the first start.
Options orFirstStart(const QString& path);

} // namespace BoardOptions
