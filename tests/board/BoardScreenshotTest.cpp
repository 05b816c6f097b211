// Renders the fare board at stop 3 of the sample route into
// board-stop3.png in the working folder, so anyone can look at it again:
//   ctest --test-dir build/plain -R test_board   (or run test_board)

#include "board/core/FareFile.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "support/CellImage.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(BoardScreenshot, SampleRouteAtStopThree) {
    BoardWindow board;
    BoardRun run(board);
    BoardInputs inputs;
    inputs.prefixMode = 1;
    BoardRun::Hooks hooks;
    hooks.inputs = [&inputs] { return inputs; };
    run.setHooks(hooks);

    run.state().RouteText = QStringLiteral("00012");
    run.state().Section = FareFile::clampSection(QStringLiteral("001"));
    const FareLoadResult result =
        loadFareFile(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12.hy3"), run.state(), run.table());
    ASSERT_TRUE(result.loaded()) << result.message().toStdString();
    board.clearFareCells();
    board.setLabelsVisible(true);
    run.stepStop(1);
    run.stepStop(1);
    ASSERT_EQ(run.state().currentRow(), 3);

    // Ticket 1 pays the fare from the first stop, ticket 3 the fare of one
    // stop, and tickets not issued yet show nothing.
    EXPECT_EQ(CellImage::read(board.cell(1)), QStringLiteral(" 220"));
    EXPECT_EQ(CellImage::read(board.cell(3)), QStringLiteral(" 170"));
    EXPECT_EQ(CellImage::read(board.cell(4)), QStringLiteral("    "));
    EXPECT_EQ(board.ticketLabel(3).text(), QStringLiteral("３"));

    const QImage shot = board.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(621, 330));
    EXPECT_TRUE(shot.save(Screenshots::path(QStringLiteral("board-stop3.png"))));
}
