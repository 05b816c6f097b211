// Planted for the layering test: never compiled. Includes that go the
// right way, which the check must leave alone.

#include "FareTable.h"
#include "board/core/FareDisplay.h"
#include "settings/core/Options.h"

#include <QString>
#include <QtCore/QObject>
#include <vector>
