// Where the windows come back after the program is ended and started again:
// the real program under Openbox, ended each time through its exit question.

#include "ProgramRuns.h"
#include "support/DesktopInput.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST_F(ProgramRuns, ThePanelComesBackExactlyWhereItWas) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QString panel = start();
    const QRect first = frameOf(panel);
    // The first start puts the panel's frame at the screen's bottom right.
    EXPECT_EQ(first.bottomRight(), screen.bottomRight());
    DesktopInput::saveScreenshot(QStringLiteral("desktop-first-start"));
    quit(panel);
    ASSERT_TRUE(QFile::exists(settings()));

    for (int restart = 1; restart <= 2; ++restart) {
        panel = start();
        EXPECT_EQ(frameOf(panel), first) << "restart " << restart;
        quit(panel);
    }
}

} // namespace
