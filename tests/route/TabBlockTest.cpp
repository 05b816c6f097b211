/*
 * Checks how TabBlock turns tab-separated text into rows of cells and back. A table of cases pins
 * the parser on line ends, empty cells and quoting, and a round trip then ties the writer to the
 * parser.
 */
#include "route/core/TabBlock.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct BlockCase {
    const char* name;
    QString text;
    TabBlock::Rows rows;
};

class TabBlockParse : public ::testing::TestWithParam<BlockCase> {};

TEST_P(TabBlockParse, GivesTheSpreadsheetsRows) {
    EXPECT_EQ(TabBlock::parse(GetParam().text), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Clipboard, TabBlockParse,
    ::testing::Values(
        BlockCase{"TwoRowsWithLineEnd", "170\t0\n190\t170\n", {{"170", "0"}, {"190", "170"}}},
        BlockCase{"CrLfAndNoLastLineEnd", "1\t2\r\n3\t4", {{"1", "2"}, {"3", "4"}}},
        BlockCase{"EmptyCellsKept", "1\t\t3\n\t\n", {{"1", "", "3"}, {"", ""}}},
        BlockCase{"QuotedCellWithTabAndLineBreak",
                  "\"a\tb\nc\"\t\"say \"\"hi\"\"\"\n",
                  {{"a\tb\nc", "say \"hi\""}}},
        BlockCase{"Nothing", "", {}}),
    CaseName());

TEST(TabBlock, WrittenBlockReadsBackTheSame) {
    // The second row holds what plain joining would garble: a tab inside a cell, a leading quote
    // and an empty last cell.
    const TabBlock::Rows rows = {{"駅前", "1", "170"}, {"a\tb", "\"q", ""}};
    EXPECT_EQ(TabBlock::write({{"1", "2"}, {"3", "4"}}), QStringLiteral("1\t2\n3\t4\n"));
    EXPECT_EQ(TabBlock::parse(TabBlock::write(rows)), rows);
}

} // namespace
