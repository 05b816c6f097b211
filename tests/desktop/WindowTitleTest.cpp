// What the window manager shows as each window's title, and how the desktop
// knows the program: the real program under Openbox.

#include "ProgramRuns.h"
#include "support/DesktopInput.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The title bar shows _NET_WM_NAME; the value xprop prints is quoted.
QString titleOf(const QString& window) {
    QString value = ProgramRuns::property(window, QStringLiteral("_NET_WM_NAME"));
    if (value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

using WindowTitles = ProgramRuns;

TEST_F(WindowTitles, AreExactlyTheCaptionsTheProgramSets) {
    const QString panel = start();
    EXPECT_EQ(titleOf(panel), QStringLiteral("集中操作盤"));
    const QString board = shownWindow(QStringLiteral("ミルボアシステム - 型番:fareboard"));
    ASSERT_FALSE(board.isEmpty());
    EXPECT_EQ(titleOf(board), QStringLiteral("ミルボアシステム - 型番:fareboard"));

    // A small dialog keeps its whole caption: "ﾊﾞｰｼﾞｮﾝ" opens the version box.
    clickAt(panel, QPoint(319, 160));
    const QString version = shownWindow(QStringLiteral("バージョン情報"));
    ASSERT_FALSE(version.isEmpty()) << "the version box did not open";
    EXPECT_EQ(titleOf(version), QStringLiteral("バージョン情報"));
    DesktopInput::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), version});
    DesktopInput::keys(QStringLiteral("Return"));
    EXPECT_TRUE(DesktopInput::waitFor(
        [&] { return !property(version, QStringLiteral("WM_STATE")).contains("Normal"); }));

    // The desktop entry names the program and claims its windows by class.
    const QString windowClass = property(panel, QStringLiteral("WM_CLASS"));
    EXPECT_EQ(windowClass, QStringLiteral("\"fareboard\", \"fareboard\""));
    EXPECT_EQ(property(board, QStringLiteral("WM_CLASS")), windowClass);
    QSettings entry(QStringLiteral(FAREBOARD_DESKTOP_ENTRY), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(entry.value(QStringLiteral("Name")).toString(), QStringLiteral("ミルボア"));
    EXPECT_EQ(entry.value(QStringLiteral("StartupWMClass")).toString(),
              QStringLiteral("fareboard"));
    quit(panel);
}

} // namespace
