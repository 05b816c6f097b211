/*
 * Builds the text of the error box from a number and an optional detail; numbers that share a
 * cause fall into one case group and share a sentence.
 */
#include "panel/core/BacklightError.h"

namespace {

QString explanation(int number) {
    switch (number) {
    case 7:
    case 28:
    case 51:
        return QStringLiteral("　内部的なエラーです。ミズナギ工房へ報告してください。エラー場所："
                              "frmCtl.Option4_Click()");
    case 53:
    case 75:
    case 76:
        return QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
    case 57:
    case 68:
        return QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
    case 481:
        return QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
    // An unlisted number adds nothing, so the text then ends with the number or the detail.
    default:
        return {};
    }
}

} // namespace

QString BacklightError::message(int number, const QString& detail) {
    QString text = QStringLiteral("エラーです。\r\n\r\nエラーコード：") + QString::number(number) +
                   explanation(number);
    if (!detail.isEmpty())
        text += QStringLiteral("\r\n") + detail;
    return text;
}
