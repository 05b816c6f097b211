#pragma once

#include <QString>

// The user's own routes folder, under the user's data folder
// (~/.local/share/fareboard/routes): where the editor saves a new route.
// The samples are copied there the first time, so a new user finds route 12
// beside their own, with the sounds and ticket plug-ins it names; the
// installed samples and the source tree are never written.
namespace UserRoutes {

// The folder, whether or not it exists yet.
QString folder();

// The samples shipped with the program: beside an installed program
// (<prefix>/bin/../share/fareboard/samples), else `builtFrom`, those of the
// source tree it was built from. They are only ever read.
QString shippedSamples(const QString& builtFrom);

// Makes the folder from the shipped samples when missing and gives it; the
// home folder, with the reason on the error output after `program`, when it
// cannot be made.
QString prepareOrHome(const char* program, const QString& builtFrom);

// Makes `folder` with a copy of everything in `samples` (sub-folders too)
// when it does not exist yet; an existing folder is left as it is. False
// with the reason in Japanese when it cannot be made or filled.
bool prepare(const QString& folder, const QString& samples, QString* error);

} // namespace UserRoutes
