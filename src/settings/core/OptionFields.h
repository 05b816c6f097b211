#pragma once

#include "settings/core/Options.h"

#include <QString>
#include <span>
#include <variant>
#include <vector>

// The one list of the options: for every field of Options, the control of
// the options window that shows it and its encoding and part in the settings
// file. The rows are in file order. The settings file's reader and writer,
// the options window's binding and the restoring of saved options all walk
// this list, so a field is added in one place.
namespace OptionFields {

// How the settings file stores a field (little-endian):
// Text   Int16 byte count, then the CP932 bytes
// Check  Int16 0 or 1 (a check box)
// Flag   Int16 -1 selected, 0 not (one option button)
// Index  Int16 list position, -1 for no selection
// Colour Int32 0x00BBGGRR
enum class Encoding { Text, Check, Flag, Index, Colour };

// Where a field lives in an Options; the alternative matches the encoding
// (QString for Text, bool for Check and Flag, int for Index, quint32 for
// Colour).
using Ref = std::variant<QString*, bool*, int*, quint32*>;

struct Field {
    // The control's design name, as the file's field list spells it:
    // "Check3(0)" for element 0 of the control array Check3.
    const char* name;
    Encoding encoding;
    int part; // the part of the settings file: 1 to 6, or 12 on for blocks added later
    Ref (*ref)(Options&);
    int entries = 0; // a list: how many entries it offers
    int group = 0;   // an option button: its group, whose other buttons it clears

    // The object name of the control in the options window ("Check3[0]").
    QString controlName() const;
    QString designName() const { return QString::fromLatin1(name); }
};

// Every field, in file order.
std::span<const Field> all();

// The field shown by control `controlName` ("Check3[0]"), or null.
const Field* byControl(const QString& controlName);

// The other option buttons of `field`'s group (none for other fields).
std::vector<const Field*> partners(const Field& field);

} // namespace OptionFields
