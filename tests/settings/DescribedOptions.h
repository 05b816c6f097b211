#pragma once

#include "settings/core/Options.h"

#include <QStringList>

// Every field as "name=value", in file order, so that a difference between
// two sets of options names itself.
QStringList describedOptions(const Options& options);
