#include "settings/core/SettingsText.h"

#include "platform/core/Cp932.h"
#include "platform/core/OutsideFile.h"

#include <QFileInfo>
#include <QList>
#include <array>

namespace SettingsText {

namespace {

// Each character and the one CP932 reads its bytes back as. Checked against
// the system's converter by the tests.
struct Twin {
    uint typed;
    uint stored;
};

constexpr std::array<Twin, 9> twins = {{
    {0x301C, 0xFF5E}, // 〜 wave dash, ～ full-width tilde
    {0x2212, 0xFF0D}, // − minus sign, － full-width hyphen-minus
    {0x2016, 0x2225}, // ‖ double vertical line, ∥ parallel to
    {0x00A2, 0xFFE0}, // ¢
    {0x00A3, 0xFFE1}, // £
    {0x00AC, 0xFFE2}, // ¬
    {0x2014, 0x2015}, // — em dash, ― horizontal bar
    {0x00A5, 0x005C}, // ¥ yen sign, stored as the single byte 0x5C
    {0x203E, 0x007E}, // ‾ overline, stored as the single byte 0x7E
}};

// Twins are tried at no more places than this (2^8 spellings at most), so
// a text full of backslashes costs a handful of lookups, not thousands.
constexpr int maxTwinPositions = 8;

const Twin* twinTyped(uint c) {
    for (const Twin& twin : twins) {
        if (twin.typed == c)
            return &twin;
    }
    return nullptr;
}

const Twin* twinStored(uint c) {
    for (const Twin& twin : twins) {
        if (twin.stored == c)
            return &twin;
    }
    return nullptr;
}

// Whether CP932 gives `character` back unchanged.
bool roundTrips(const QString& character) {
    const std::optional<QByteArray> bytes = Cp932::encode(character);
    return bytes && !bytes->isEmpty() && Cp932::decode(*bytes) == character;
}

QString spelling(const QList<uint>& codes) {
    QString text;
    for (uint code : codes)
        text += QStringView(QChar::fromUcs4(char32_t(code)));
    return text;
}

} // namespace

QString unkeptCharacter(const QString& text) {
    for (uint c : text.toUcs4()) {
        // Not fromUcs4, which would take U+FEFF for a byte-order mark.
        const QString character = QStringView(QChar::fromUcs4(char32_t(c))).toString();
        if (!twinTyped(c) && !roundTrips(character))
            return character;
    }
    return {};
}

std::optional<QByteArray> encode(const QString& text) {
    if (!unkeptCharacter(text).isEmpty())
        return std::nullopt;
    return Cp932::encode(text);
}

namespace {

// The places of `codes` that hold a stored twin; none when there are too
// many to try.
QList<qsizetype> twinPositions(const QList<uint>& codes) {
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (twinStored(codes[i]))
            positions << i;
    }
    return positions.size() > maxTwinPositions ? QList<qsizetype>() : positions;
}

// The first spelling of `read` under which a file or folder exists and
// that `accept` takes, trying CP932's own spelling first; empty when none.
template <class Accept> QString existingSpelling(const QString& read, Accept accept) {
    const QList<uint> codes = read.toUcs4();
    const QList<qsizetype> positions = twinPositions(codes);
    for (int mask = 0; mask < (1 << positions.size()); ++mask) {
        QList<uint> candidate = codes;
        for (qsizetype k = 0; k < positions.size(); ++k) {
            if (mask & (1 << k))
                candidate[positions[k]] = twinStored(codes[positions[k]])->typed;
        }
        const QString path = spelling(candidate);
        if (accept(path) && QFileInfo::exists(path))
            return path;
    }
    return {};
}

} // namespace

QString decode(QByteArrayView bytes) {
    const QString read = Cp932::decode(bytes);
    if (!OutsideFile::canName(read) || twinPositions(read.toUcs4()).isEmpty())
        return read;
    const QString found = existingSpelling(read, [](const QString&) { return true; });
    return found.isEmpty() ? read : found;
}

QString otherExistingSpelling(const QString& text) {
    const std::optional<QByteArray> bytes = encode(text);
    if (!bytes || !OutsideFile::canName(text))
        return {};
    const QString read = Cp932::decode(*bytes);
    if (twinPositions(read.toUcs4()).isEmpty() || !QFileInfo::exists(text))
        return {};
    return existingSpelling(read, [&text](const QString& path) { return path != text; });
}

QString refusal(const QString& setting, const QString& character) {
    const QString code =
        QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("「%1」に、設定ファイルに保存できない文字「%2」(U+%3) があります。\r\n"
                          "この文字を含まない名前のフォルダーやファイルを指定してください。")
        .arg(setting, character, code);
}

QString tooLongRefusal(const QString& setting, qsizetype bytes) {
    return QStringLiteral("「%1」が長すぎて設定ファイルに保存できません（%2 バイト、"
                          "保存できるのは %3 バイトまで）。\r\n"
                          "もっと短い名前のフォルダーやファイルを指定してください。")
        .arg(setting)
        .arg(bytes)
        .arg(maxBytes);
}

QString twinRefusal(const QString& setting, const QString& chosen, const QString& other) {
    return QStringLiteral("「%1」に指定した「%2」は、設定ファイルでは「%3」と同じ名前になり、"
                          "次に起動したときに区別できません。\r\n"
                          "どちらかの名前を変えてから指定してください。")
        .arg(setting, chosen, other);
}

} // namespace SettingsText
