/*
 * Gives each error kind two texts: a fixed English one for what(), and a Japanese one for the
 * board.
 */
#include "board/core/FareTableError.h"

namespace {

const char* englishName(FareTableError::Kind kind) {
    switch (kind) {
    case FareTableError::Kind::Subscript:
        return "subscript out of range";
    case FareTableError::Kind::Overflow:
        return "overflow";
    case FareTableError::Kind::TypeMismatch:
        // TypeMismatch leaves the switch for the final return, which also gives the function a
        // value on every path.
        break;
    }
    return "type mismatch";
}

} // namespace

FareTableError::FareTableError(Kind kind) : std::runtime_error(englishName(kind)), m_kind(kind) {}

QString FareTableError::description() const {
    switch (m_kind) {
    case Kind::Subscript:
        return QStringLiteral("インデックスが有効範囲にありません。");
    case Kind::Overflow:
        return QStringLiteral("オーバーフローしました。");
    case Kind::TypeMismatch:
        break;
    }
    return QStringLiteral("型が一致しません。");
}
