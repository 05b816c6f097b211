/*
 * Turns failures into Japanese phrases for the operator, from three kinds of source: an errno
 * value looked up in a table, Qt's file error kind, or a caught exception. The functions share no
 * changing state, and each has a general phrase for what it does not recognize.
 */
#include "platform/core/ErrorText.h"

#include <cerrno>
#include <new>
#include <stdexcept>

namespace ErrorText {

namespace {

// One errno value and its phrase; several values may share a phrase, but the lookup stops at the
// first row with a matching value.
struct Reason {
    int errnoValue;
    const char16_t* text;
};

// The errors a folder or a file of the operator's can give; the rest are
// left to the numbered fallback.
constexpr Reason reasons[] = {
    {ENOSPC, u"ディスクの空き容量が足りません"},
    {EDQUOT, u"ディスクの空き容量が足りません"},
    {EFBIG, u"ファイルが大きすぎます"},
    {EROFS, u"読み取り専用のファイルシステムです"},
    {EACCES, u"アクセスが拒否されました"},
    {EPERM, u"アクセスが拒否されました"},
    {ETXTBSY, u"ほかのプログラムが使用中です"},
    {EBUSY, u"ほかのプログラムが使用中です"},
    {EIO, u"入出力エラーが起きました"},
    {ENOENT, u"ファイルまたはフォルダーがありません"},
    {ENOTDIR, u"ファイルまたはフォルダーがありません"},
    {EISDIR, u"フォルダーです"},
    {ENAMETOOLONG, u"名前が長すぎます"},
    {ELOOP, u"シンボリックリンクが循環しています"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"開いているファイルが多すぎます"},
    {ENOMEM, u"メモリが不足しています"},
    {ENXIO, u"装置が準備されていません"},
    {ENODEV, u"装置が準備されていません"},
    {ESTALE, u"ネットワーク上のファイルが見つからなくなりました"},
    {ETIMEDOUT, u"応答がありません"},
};

} // namespace

QString fileReason(int errnoValue) {
    for (const Reason& reason : reasons) {
        if (reason.errnoValue == errnoValue)
            return QString::fromUtf16(reason.text);
    }
    return QStringLiteral("システムのエラー %1 が起きました").arg(errnoValue);
}

QString fileReason(QFileDevice::FileError kind) {
    switch (kind) {
    // Leaves the switch for the last line, which says that the cause is not known; kinds without a
    // phrase of their own take the default instead.
    case QFileDevice::NoError:
        break;
    case QFileDevice::ReadError:
        return QStringLiteral("読み込みに失敗しました");
    case QFileDevice::WriteError:
        return QStringLiteral("書き込みに失敗しました");
    case QFileDevice::ResourceError:
        return QStringLiteral("ディスクの空き容量かメモリが足りません");
    case QFileDevice::PermissionsError:
        return QStringLiteral("アクセスが拒否されました");
    case QFileDevice::OpenError:
        return QStringLiteral("開けませんでした");
    default:
        return QStringLiteral("ファイルの操作に失敗しました");
    }
    return QStringLiteral("原因はわかりません");
}

QString exceptionText(const std::exception& error) {
    // The casts look at the object's real type, so derived exceptions match too. Callers must
    // catch by reference, since a copy made as std::exception would always end at the general
    // sentence.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("メモリが不足しています。");
    if (dynamic_cast<const std::out_of_range*>(&error) ||
        dynamic_cast<const std::length_error*>(&error))
        return QStringLiteral("インデックスが有効範囲にありません。");
    return QStringLiteral("予期しないエラーが起きました。");
}

} // namespace ErrorText
