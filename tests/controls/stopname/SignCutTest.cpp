#include "controls/stopname/core/SignCut.h"

#include "controls/stopname/core/StopNameLayout.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct CutCase {
    const char* name;
    QString text;
    QString notice; // empty: the sign shows the whole name
};

class SignCutTable : public testing::TestWithParam<CutCase> {};

// The notice quotes the last characters the sign shows, so the person making
// the route can find the place, and names the cap and the name's length.
TEST_P(SignCutTable, SaysWhereTheSignStops) {
    const CutCase& c = GetParam();
    EXPECT_EQ(SignCut::cuts(c.text), !c.notice.isEmpty());
    EXPECT_EQ(SignCut::notice(c.text), c.notice);
}

QString notice(const QString& end, int bytes) {
    return QStringLiteral("停名表示に出るのは先頭 255 バイト（全角 127 文字）の「%1」までです"
                          "（この名前は %2 バイト）")
        .arg(end)
        .arg(bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SignCutTable,
    testing::Values(CutCase{"Short", QStringLiteral("市立中央図書館入口"), QString()},
                    CutCase{"ExactlyTheCap", QString(127, u'駅') + u'A', QString()},
                    CutCase{"HalfWidthUpToTheCap", QString(255, u'A'), QString()},
                    CutCase{"OneWideCharacterTooMany", QString(127, u'駅') + QStringLiteral("前"),
                            notice(QStringLiteral("…駅駅駅駅駅駅"), 256)},
                    CutCase{"HalfWidthOneTooMany", QString(255, u'A') + u'B',
                            notice(QStringLiteral("…AAAAAA"), 256)},
                    CutCase{"QuotesTheEndOfWhatIsShown",
                            QString(120, u'駅') + QStringLiteral("本町三丁目北口バス停"),
                            notice(QStringLiteral("…町三丁目北口"), 260)},
                    // A character without a CP932 form counts one byte, as the sign
                    // draws it ('?'); a name of them is cut at the same place.
                    CutCase{"CharactersWithoutCp932Form",
                            QString(128, u'駅') + QString(8, QChar(0x2603)),
                            notice(QStringLiteral("…駅駅駅駅駅駅"), 264)},
                    CutCase{"LongestAFileHolds", QString(32767, u'駅'),
                            notice(QStringLiteral("…駅駅駅駅駅駅"), 65534)}),
    CaseName());

// The sign lays out exactly the part the notice talks about.
TEST(SignCut, TheNoticeAgreesWithWhatTheSignLaysOut) {
    const QString name = QString(100, u'駅') + QString(100, u'A');
    const QByteArray shown = StopNameLayout::shownBytes(name);
    EXPECT_EQ(shown.size(), StopNameLayout::maxNameBytes);
    EXPECT_TRUE(SignCut::notice(name).contains(QStringLiteral("「…AAAAAA」")));
    EXPECT_TRUE(shown.endsWith(QByteArray(55, 'A')));
}

} // namespace
