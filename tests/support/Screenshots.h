#pragma once

#include <QString>

// Where tests put the pictures they make for a person to look at:
// FAREBOARD_SCREENSHOT_DIR when set, else "screenshots" in the build folder,
// never the source tree or the folder a test happens to run in.
namespace Screenshots {

// The folder, made when missing.
QString folder();

// `fileName` in that folder.
QString path(const QString& fileName);

} // namespace Screenshots
