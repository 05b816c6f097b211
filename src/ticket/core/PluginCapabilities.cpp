/*
 * Turns a plug-in's capability record into display lines in a fixed order, with the barcode
 * details placed between the yes/no lines and the company line. It reads only the record, so equal
 * records give equal lines.
 */
#include "ticket/core/PluginCapabilities.h"

namespace {

QString yesNo(bool can) {
    return can ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}

} // namespace

QStringList PluginCapabilities::lines(const PluginInfo& info) {
    QStringList out{
        QStringLiteral("日付の印字 ") + yesNo(info.CanPrintDate == 1),
        QStringLiteral("時刻の印字 ") + yesNo(info.CanPrintTime == 1),
        QStringLiteral("系統番号の印字 ") + yesNo(info.CanPrintRoute == 1),
        QStringLiteral("停名の印字 ") + yesNo(info.CanPrintStopName == 1),
        QStringLiteral("バーコード印字 ") + yesNo(info.CanPrintBarcode == 1),
    };
    // For a plug-in without barcodes these numbers are just zeros, and a line such as "1 ～ 0"
    // would mislead.
    if (info.CanPrintBarcode == 1) {
        out << QStringLiteral("バーコード本数 ---> ") + QString::number(info.BarcodeCount)
            << QStringLiteral("バーコード系統方式 ") +
                   (info.BarcodeRouteMethod == 1 ? QStringLiteral("---> 連番式")
                                                 : QStringLiteral("---> 系統番号＋往復フラグ"))
            << QStringLiteral("設定可能な系統範囲 ") + QStringLiteral("---> 1 ～ ") +
                   QString::number(info.RouteRangeMax)
            << QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.StopRangeFrom) +
                   QStringLiteral(" ～ ") + QString::number(info.StopRangeTo);
    }
    // This field counts names and is no 0/1 flag: three companies store 3, which a test for == 1
    // would show as 不可.
    out << QStringLiteral("社名切り替え:") + yesNo(info.CompanyNameSwitch >= 1);
    return out;
}
