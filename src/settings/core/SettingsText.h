#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The texts of the settings file (folders, sound and picture files, the
// plug-in, the fixed date) in CP932, without changing what the operator set.
//
// Some characters typed or found here have a twin in CP932 that reads back
// as another character: 〜 (U+301C, what input methods here type) is stored
// as the bytes of ～ (U+FF5E), − as －, ‖ as ∥, ¢ £ ¬ as their full-width
// forms, — as ―, ¥ as \ and ‾ as ~. Such a text is kept, and reading it
// back picks the twin under which the file or folder exists, so a path
// still names what it named. Any other character CP932 lacks cannot be kept
// at all: the options window refuses it before anything is saved.
namespace SettingsText {

// The longest text the file can hold, in its bytes: a count of 16 bits.
constexpr qsizetype maxBytes = 0x7FFF;

// The first character (one code point) of `text` the settings file cannot
// keep, or an empty text when every one can be kept.
QString unkeptCharacter(const QString& text);

// The file form of `text`; nothing when a character cannot be kept.
std::optional<QByteArray> encode(const QString& text);

// The text of stored bytes. Where a character has a twin, the spelling
// under which the path exists wins; without one, the text as CP932 reads.
QString decode(QByteArrayView bytes);

// What the operator is told when setting `setting` holds `character`.
QString refusal(const QString& setting, const QString& character);

// What the operator is told when setting `setting` is `bytes` long in the
// file, more than maxBytes.
QString tooLongRefusal(const QString& setting, qsizetype bytes);

// Another existing file or folder whose name is stored as the same bytes as
// the existing `text` ("a〜b" and "a～b" both there): the file could not
// tell them apart, and the text would come back as that one. Empty when
// there is none.
QString otherExistingSpelling(const QString& text);

// What the operator is told when `chosen` for `setting` has such a twin.
QString twinRefusal(const QString& setting, const QString& chosen, const QString& other);

} // namespace SettingsText
