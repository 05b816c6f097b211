/*
 * Checks that errno values, Qt file errors and C++ exceptions become Japanese texts with no Latin
 * words left in them. One shared pattern detects a leak, and a few exact phrases pin the wording.
 */
#include "platform/core/ErrorText.h"

#include <QRegularExpression>
#include <cerrno>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

// Two letters in a row count as a word, so numbers and a lone letter pass.
const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));

// Whatever the C library calls an error, the operator reads it in Japanese.
TEST(ErrorText, EveryErrnoReadsJapanese) {
    // 1 to 133 covers the usual Linux errno numbers, including gaps that have no name.
    for (int error = 1; error < 134; ++error) {
        const QString reason = ErrorText::fileReason(error);
        EXPECT_FALSE(reason.contains(latinWord)) << error << ": " << reason.toStdString();
        EXPECT_FALSE(reason.isEmpty()) << error;
    }
}

TEST(ErrorText, AnErrorWithoutAPhraseGivesItsNumber) {
    EXPECT_EQ(ErrorText::fileReason(EXDEV),
              QStringLiteral("システムのエラー %1 が起きました").arg(EXDEV));
    EXPECT_EQ(ErrorText::fileReason(ENOSPC), QStringLiteral("ディスクの空き容量が足りません"));
    EXPECT_EQ(ErrorText::fileReason(EISDIR), QStringLiteral("フォルダーです"));
}

TEST(ErrorText, EveryQtFailureKindReadsJapanese) {
    // The loop relies on the enumerators being consecutive; the cast selects the Qt kind instead
    // of a plain errno number.
    for (int kind = QFileDevice::NoError; kind <= QFileDevice::CopyError; ++kind) {
        const QString reason = ErrorText::fileReason(QFileDevice::FileError(kind));
        EXPECT_FALSE(reason.contains(latinWord)) << kind << ": " << reason.toStdString();
    }
}

TEST(ErrorText, ExceptionsReadJapanese) {
    EXPECT_EQ(ErrorText::exceptionText(std::bad_alloc()),
              QStringLiteral("メモリが不足しています。"));
    EXPECT_EQ(ErrorText::exceptionText(std::out_of_range("index")),
              QStringLiteral("インデックスが有効範囲にありません。"));
    // The exception's own English text must not reach the result.
    EXPECT_FALSE(ErrorText::exceptionText(std::runtime_error("disk on fire")).contains(latinWord));
}

} // namespace
