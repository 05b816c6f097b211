#pragma once

#include <QStringList>

// The fixed entries of the options window's lists.
namespace OptionLists {

// "1" to "count", plain decimal.
QStringList numberTexts(int count);

// The twelve ticket-number numbering schemes in code order: base text, one
// space and the count of numbers, and for the default scheme its suffix.
QStringList numberingSchemes();

} // namespace OptionLists
