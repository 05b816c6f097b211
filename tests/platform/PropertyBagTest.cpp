/*
 * Checks a store of named values that keeps only those differing from their default. write gets
 * the value and its default, and read gets the default again because a value equal to it is not
 * kept.
 */
#include "platform/core/PropertyBag.h"

#include <gtest/gtest.h>

TEST(PropertyBag, StoresOnlyWhatDiffersFromTheDefaultInWrittenOrder) {
    PropertyBag bag;
    bag.write(QStringLiteral("Keta"), 4, 4);
    bag.write(QStringLiteral("ForeColor"), 0x00FF00u, 0xFFu);
    // The text "0" differs in type from the default 0, so it is stored.
    bag.write(QStringLiteral("Value"), QStringLiteral("0"), 0);
    EXPECT_EQ(bag.names(), (QStringList{QStringLiteral("ForeColor"), QStringLiteral("Value")}));
    // Keta was never stored; the 4 is the default passed to read.
    EXPECT_EQ(bag.read(QStringLiteral("Keta"), 4).toInt(), 4);
    EXPECT_EQ(bag.read(QStringLiteral("ForeColor"), 0xFFu).toUInt(), 0x00FF00u);
    // A text stays a text: "0" is not the number 0.
    EXPECT_EQ(bag.read(QStringLiteral("Value"), 0).typeId(), QMetaType::QString);
}

TEST(PropertyBag, RewritingAValueBackToItsDefaultRemovesIt) {
    PropertyBag bag;
    bag.write(QStringLiteral("Keta"), 6, 4);
    bag.write(QStringLiteral("Keta"), 4, 4);
    EXPECT_FALSE(bag.contains(QStringLiteral("Keta")));
    EXPECT_TRUE(bag.isEmpty());
}
