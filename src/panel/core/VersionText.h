#pragma once

#include <QString>

// The text of the version box: the model (the executable's name), the
// version and the credits, lines ended by CR LF.
namespace VersionText {

QString build(const QString& model, int major, int minor, int revision, int currentYear);

} // namespace VersionText
