#pragma once

#include "sound/core/Romaji.h"

#include <QString>
#include <functional>

// A stop name in Latin letters, made from the name as written and its
// reading, as Japanese bus-stop signs write it:
// - the common endings 前, 駅前, 口, 入口, 駅, 通り and 丁目 joined with a hyphen in
//   lower case (市役所前 Shiyakusho-mae, 雑色駅前 Zoshiki-ekimae, 本町三丁目
//   Honmachi 3-chome); which kana of the reading are the ending can only be
//   told from the written name;
// - Latin letters and digits of the name kept as written (JR, 3);
// - a long vowel of a word written in katakana left unmarked, of one written
//   in kanji or hiragana written ei or ii (センター Senta, 営業所 Eigyosho).
namespace RomajiName {

// The reading the voice gives a piece of a name, in kana.
using Reader = std::function<QString(const QString& text)>;

// The name `written` in Latin letters; `read` gives the reading of each
// Japanese stretch of it. A name with no Japanese in it is kept as it is.
QString fromName(const QString& written, const Reader& read,
                 Romaji::Labial labial = Romaji::Labial::N);

} // namespace RomajiName
