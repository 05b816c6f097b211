/*
 * Checks reading with an upper limit: readUpTo fills a buffer with at most cap bytes, sets a flag
 * if the device holds more, and returns false when reading fails. The table runs it on real files
 * around the limit; other tests use a process's output and a device that is not open. The last one
 * covers the texts that tell the user about a file over the limit.
 */
#include "platform/core/CappedRead.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A file as long as the cap still fits: 10 bytes with a cap of 10 leave beyond false, 11 bytes set
// it.
struct CapCase {
    const char* name;
    int fileBytes;
    int cap;
    bool beyond;
};

class CappedReadTable : public ::testing::TestWithParam<CapCase> {};

TEST_P(CappedReadTable, ReadsUpToTheCapAndTellsWhetherMoreIsThere) {
    const CapCase& c = GetParam();
    TempDir dir;
    QByteArray content(c.fileBytes, '\0');
    // Steps of 7 repeat only after 256 bytes, so bytes lost or shifted inside that span show up in
    // the comparison.
    for (int i = 0; i < c.fileBytes; ++i)
        content[i] = char(i * 7);
    QFile file(dir.write("data.bin", content));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The buffer starts with old text and the flag with the wrong answer, so a call that appends,
    // or leaves the flag alone, fails the test.
    QByteArray out("left over from an earlier read");
    bool beyond = !c.beyond;
    ASSERT_TRUE(CappedRead::readUpTo(file, c.cap, out, &beyond));
    EXPECT_EQ(beyond, c.beyond);
    EXPECT_EQ(out, content.left(c.cap));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CappedReadTable,
                         ::testing::Values(CapCase{"Empty", 0, 10, false},
                                           CapCase{"UnderTheCap", 9, 10, false},
                                           CapCase{"ExactlyTheCap", 10, 10, false},
                                           CapCase{"OneByteOver", 11, 10, true},
                                           CapCase{"FarOver", 100000, 10, true},
                                           CapCase{"LargeUnder", 70000, 70001, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CappedRead, ASequentialDeviceWithoutASizeIsCappedToo) {
    // A pipe reports no size: the cap must hold by reading, not by asking.
    QProcess source;
    source.start(QStringLiteral("head"),
                 {QStringLiteral("-c"), QStringLiteral("300000"), QStringLiteral("/dev/zero")});
    // QProcess collects the output while it waits, so the 300,000 bytes are there before the read
    // begins and timing has no part in the result.
    ASSERT_TRUE(source.waitForFinished(5000));
    QByteArray out;
    bool beyond = false;
    ASSERT_TRUE(CappedRead::readUpTo(source, 200000, out, &beyond));
    EXPECT_TRUE(beyond);
    EXPECT_EQ(out.size(), 200000);
}

TEST(CappedRead, AFailingReadIsReported) {
    QBuffer closed; // never opened: every read fails
    QByteArray out("x");
    bool beyond = true;
    EXPECT_FALSE(CappedRead::readUpTo(closed, 10, out, &beyond));
    // A failed read empties the buffer, so old content cannot pass for data just read.
    EXPECT_TRUE(out.isEmpty());
}

TEST(CappedRead, TheMessageNamesTheFileAndTheCap) {
    // 4 x 1024 x 1024 = 4194304 comes out as whole megabytes; 168261 does not and is given in
    // bytes, with a comma at the thousands.
    EXPECT_EQ(CappedRead::capText(4 * 1024 * 1024), QStringLiteral("4 MB"));
    EXPECT_EQ(CappedRead::capText(168261), QStringLiteral("168,261 バイト"));
    EXPECT_EQ(CappedRead::capText(999), QStringLiteral("999 バイト"));
    const QString message = CappedRead::tooLargeMessage(QStringLiteral("/data/12tp.csv"), 4194304);
    EXPECT_TRUE(message.contains(QStringLiteral("/data/12tp.csv")));
    EXPECT_TRUE(message.contains(QStringLiteral("4 MB")));
    EXPECT_TRUE(message.contains(QStringLiteral("大きすぎる")));
}

} // namespace
