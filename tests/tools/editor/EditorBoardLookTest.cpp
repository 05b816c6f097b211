// The preview draws the board as the user's settings make the board draw
// it, not as a fixed default.

#include "EditorFixture.h"

#include "BoardOptions.h"
#include "PreviewPane.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/PropertyBag.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"

#include <QLabel>

namespace {

using EditorBoardLook = EditorFixture;

// An LED look: black cells with red segments, amber dots on black, "次は"
// in the same size, the Mincho face, the labels hidden.
Options ledLook() {
    Options options = BoardOptions::firstStart();
    options.digit = {0x000000, 0x0C1430, 0x1450FF};
    options.stopName.backColor = 0x000000;
    options.stopName.foreColor = 0x00B0FF;
    options.stopName.tsugiwaColor = 0x00B0FF;
    options.stopName.fontMode = 2;
    options.stopName.tsugiwaMode = 2;
    options.ticketNumbers.shown = false;
    return options;
}

TEST_F(EditorBoardLook, ThePreviewTakesTheBoardsSettings) {
    SettingsImage image;
    image.options = ledLook();
    const QString path = dir.write(QStringLiteral("fareboard.in4"), SettingsLayout::write(image));
    typeStops({"駅前", "県立病院前", "終点"});
    window.useBoardSettings(path);
    PreviewPane& pane = window.preview();
    pane.showStop(1);
    BoardWindow& board = pane.board();

    EXPECT_EQ(board.cell(1).backColor(), 0x000000u);
    EXPECT_EQ(board.cell(1).litColor(), 0x1450FFu);
    EXPECT_FALSE(board.ticketLabel(1).isVisible());
    StopNameSign& sign = board.stopNameSign();
    EXPECT_EQ(sign.backColor(), 0x000000u);
    EXPECT_EQ(sign.fontRule(), 2);
    EXPECT_EQ(sign.prefixMode(), 2);

    StopNameSign expected;
    expected.readProperties(StopNameSign::mainWindowDesign());
    expected.setBackColor(0x000000);
    expected.setForeColor(0x00B0FF);
    expected.setPrefixColor(0x00B0FF);
    expected.setFontRule(2);
    expected.setPrefixMode(2);
    expected.showName(QStringLiteral("県立病院前"));
    EXPECT_EQ(sign.strip(), expected.strip());

    // A settings file the board would refuse brings back the first start's.
    window.useBoardSettings(dir.write(QStringLiteral("broken.in4"), QByteArray("\x01", 1)));
    EXPECT_EQ(board.cell(1).backColor(), BoardOptions::firstStart().digit.backColor);
    EXPECT_EQ(sign.prefixMode(), 0);
}

} // namespace
