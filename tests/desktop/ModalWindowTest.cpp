// The program's modal windows under Openbox: while one is open the board and
// the panel wait for it, so it must never get lost behind them or iconified
// out of reach. The real program, its dialogs opened from the panel.

#include "ProgramRuns.h"
#include "support/CaseName.h"
#include "support/DesktopInput.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const QString boardTitle = QStringLiteral("ミルボアシステム - 型番:fareboard");

// X window ids as xprop prints them ("0x40000c") or xdotool does (decimal).
quint64 windowId(const QString& text) {
    return text.trimmed().toULongLong(nullptr, 0);
}

QList<quint64> windowList(const QString& propertyValue) {
    QList<quint64> ids;
    for (const QString& id : propertyValue.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids.append(windowId(id));
    return ids;
}

QString rootProperty(const QString& name) {
    return ProgramRuns::run(QStringLiteral("xprop"), {QStringLiteral("-root"), name});
}

quint64 activeWindow() {
    return windowList(rootProperty(QStringLiteral("_NET_ACTIVE_WINDOW"))).value(0);
}

// Whether `upper` lies above `lower` in the window manager's stacking order.
bool isAbove(const QString& upper, const QString& lower) {
    const QList<quint64> stack =
        windowList(rootProperty(QStringLiteral("_NET_CLIENT_LIST_STACKING")));
    return stack.indexOf(windowId(upper)) > stack.indexOf(windowId(lower));
}

// Mapped and not iconified, as ICCCM's WM_STATE says.
bool shownNormally(const QString& window) {
    return ProgramRuns::run(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")})
        .contains(QLatin1String("window state: Normal"));
}

struct ModalCase {
    std::string name;
    QPoint button; // on the panel's client area
    QString title;
    friend void PrintTo(const ModalCase& c, std::ostream* out) { *out << c.name; }
};

class ModalWindows : public ProgramRuns, public ::testing::WithParamInterface<ModalCase> {
protected:
    // Opens the case's dialog from the panel and returns its X window.
    QString open(const QString& panel) {
        clickAt(panel, GetParam().button);
        const QString dialog = shownWindow(GetParam().title);
        EXPECT_FALSE(dialog.isEmpty()) << "the dialog did not open";
        waitUntilStill(dialog);
        return dialog;
    }

    // The dialog is in front of `blocked` and has the focus.
    static bool inFront(const QString& dialog, const QString& blocked) {
        return activeWindow() == windowId(dialog) && isAbove(dialog, blocked);
    }
};

TEST_P(ModalWindows, AnIconifyRequestDoesNotLeaveItHidden) {
    const QString panel = start();
    const QString dialog = open(panel);
    ASSERT_FALSE(dialog.isEmpty());
    // What the title bar's iconify button and the window menu do: a
    // WM_CHANGE_STATE request to the window manager.
    DesktopInput::xdotool({QStringLiteral("windowminimize"), dialog});
    DesktopInput::settle(500);
    EXPECT_TRUE(DesktopInput::waitFor([&] { return shownNormally(dialog); }, 5000))
        << ProgramRuns::run(QStringLiteral("xprop"), {QStringLiteral("-id"), dialog}).toStdString();
    EXPECT_TRUE(shownNormally(panel));
    EXPECT_TRUE(DesktopInput::waitFor([&] { return inFront(dialog, panel); }, 5000));
}

TEST_P(ModalWindows, AClickOnABlockedWindowBringsItToTheFront) {
    const QString panel = start();
    const QString board = shownWindow(boardTitle);
    const QString dialog = open(panel);
    ASSERT_FALSE(dialog.isEmpty());

    // The board's own surface, clear of its controls and of the dialog.
    clickAt(board, QPoint(12, 300));
    EXPECT_TRUE(DesktopInput::waitFor([&] { return inFront(dialog, board); }, 5000))
        << "active " << activeWindow();
    clickAt(panel, QPoint(100, 100));
    EXPECT_TRUE(DesktopInput::waitFor([&] { return inFront(dialog, panel); }, 5000))
        << "active " << activeWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ModalWindows,
    ::testing::Values(ModalCase{"Options", QPoint(258, 160), QStringLiteral("オプション")},
                      ModalCase{"Version", QPoint(315, 160), QStringLiteral("バージョン情報")}),
    CaseName());

} // namespace
