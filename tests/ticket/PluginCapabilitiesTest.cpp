/*
 * Checks the lines of text that PluginCapabilities::lines makes from a PluginInfo. Small helpers
 * start from a default PluginInfo and set just the fields a row is about; the table pairs each
 * result with the lines expected. One parameterized test compares whole lists, so a missing, extra
 * or reordered line fails as a wrong word does.
 */
#include "ticket/core/PluginCapabilities.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct CapabilityCase {
    const char* name;
    PluginInfo info;
    // The complete list in order: six lines without barcodes, ten with them, as the four detail
    // lines come between the barcode line and the company line.
    QStringList expected;
};

class CapabilityList : public ::testing::TestWithParam<CapabilityCase> {};

TEST_P(CapabilityList, SpellsEachLine) {
    const CapabilityCase& c = GetParam();
    EXPECT_EQ(PluginCapabilities::lines(c.info), c.expected);
}

// Time, route and barcode keep their defaults, and the row using this expects 不可 for them, so it
// also relies on the defaults meaning "cannot".
PluginInfo printsDateAndStop() {
    PluginInfo info;
    info.CanPrintDate = 1;
    info.CanPrintStopName = 1;
    return info;
}

// Takes the info by value, so it can wrap another helper's result and hand back a changed copy.
// The rows expect 可能 for counts of 1 and 2.
PluginInfo withCompanies(PluginInfo info, int count) {
    info.CompanyNameSwitch = count;
    return info;
}

// Three barcodes, routes 1 to 999, stops 1 to 99.
PluginInfo barcodes(int routeMethod) {
    PluginInfo info;
    info.CanPrintTime = 1;
    info.CanPrintRoute = 1;
    info.CanPrintBarcode = 1;
    info.BarcodeCount = 3;
    // Only the upper end is set for routes; the expected line still begins at 1, as "1 ～ 999". For
    // stops both ends are set below.
    info.RouteRangeMax = 999;
    // The rows expect 連番式 for 1 and 系統番号＋往復フラグ for 0.
    info.BarcodeRouteMethod = routeMethod;
    info.StopRangeFrom = 1;
    info.StopRangeTo = 99;
    return info;
}

// A flag other than 1 counts as "cannot" (only the company switch reads
// "one or more"), and barcode details without the barcode flag are not shown.
PluginInfo oddFlags() {
    PluginInfo info;
    // A test for nonzero would let -1 through, and a test for above zero would let the 2 of the
    // date through; both must read 不可.
    info.CanPrintDate = 2;
    info.CanPrintBarcode = -1;
    // This 3 must not show: the expected list goes from the barcode line straight to the company
    // line.
    info.BarcodeCount = 3;
    info.CompanyNameSwitch = 5;
    return info;
}

// The expected texts are spelled out in full, not built from shared pieces, so a change to the
// wording or order of a line has to be made in each row that has it.
INSTANTIATE_TEST_SUITE_P(
    Table, CapabilityList,
    ::testing::Values(
        CapabilityCase{
            "NothingPrinted",
            PluginInfo(),
            {QStringLiteral("日付の印字 ---> 不可"), QStringLiteral("時刻の印字 ---> 不可"),
             QStringLiteral("系統番号の印字 ---> 不可"), QStringLiteral("停名の印字 ---> 不可"),
             QStringLiteral("バーコード印字 ---> 不可"), QStringLiteral("社名切り替え:---> 不可")}},
        CapabilityCase{
            "NoBarcodesWithCompanies",
            withCompanies(printsDateAndStop(), 2),
            {QStringLiteral("日付の印字 ---> 可能"), QStringLiteral("時刻の印字 ---> 不可"),
             QStringLiteral("系統番号の印字 ---> 不可"), QStringLiteral("停名の印字 ---> 可能"),
             QStringLiteral("バーコード印字 ---> 不可"), QStringLiteral("社名切り替え:---> 可能")}},
        CapabilityCase{
            "ThreeBarcodesSerial",
            barcodes(1),
            {QStringLiteral("日付の印字 ---> 不可"), QStringLiteral("時刻の印字 ---> 可能"),
             QStringLiteral("系統番号の印字 ---> 可能"), QStringLiteral("停名の印字 ---> 不可"),
             QStringLiteral("バーコード印字 ---> 可能"), QStringLiteral("バーコード本数 ---> 3"),
             QStringLiteral("バーコード系統方式 ---> 連番式"),
             QStringLiteral("設定可能な系統範囲 ---> 1 ～ 999"),
             QStringLiteral("停留所認識範囲 ---> 1 ～ 99"),
             QStringLiteral("社名切り替え:---> 不可")}},
        CapabilityCase{
            "RouteAndDirection",
            withCompanies(barcodes(0), 1),
            {QStringLiteral("日付の印字 ---> 不可"), QStringLiteral("時刻の印字 ---> 可能"),
             QStringLiteral("系統番号の印字 ---> 可能"), QStringLiteral("停名の印字 ---> 不可"),
             QStringLiteral("バーコード印字 ---> 可能"), QStringLiteral("バーコード本数 ---> 3"),
             QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"),
             QStringLiteral("設定可能な系統範囲 ---> 1 ～ 999"),
             QStringLiteral("停留所認識範囲 ---> 1 ～ 99"),
             QStringLiteral("社名切り替え:---> 可能")}},
        CapabilityCase{
            "OnlyExactlyOneMeansCan",
            oddFlags(),
            {QStringLiteral("日付の印字 ---> 不可"), QStringLiteral("時刻の印字 ---> 不可"),
             QStringLiteral("系統番号の印字 ---> 不可"), QStringLiteral("停名の印字 ---> 不可"),
             QStringLiteral("バーコード印字 ---> 不可"),
             QStringLiteral("社名切り替え:---> 可能")}}),
    CaseName());

} // namespace
