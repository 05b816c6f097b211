#include "EditorFixture.h"

#include "AnnouncementsModel.h"
#include "FareMakerDialog.h"
#include "PreviewPane.h"
#include "RouteTargetDialog.h"
#include "StopsModel.h"
#include "board/core/FareFile.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/TemporaryName.h"
#include "platform/ui/ModalDialog.h"
#include "sound/core/BroadcastFile.h"
#include "sound/core/SpeechEngine.h"
#include "support/CaseName.h"
#include "support/CellImage.h"
#include "support/KilledSaveLeftover.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <optional>
#include <utility>

namespace {

const QStringList tenStops = {"駅前",     "市役所前", "中央通り",   "本町三丁目", "県立病院前",
                              "文化会館", "東小学校", "桜ヶ丘団地", "図書館入口", "緑町"};

// Answers the fare maker with a zone rule (base, step) or the save dialog
// with a folder and route.
void answerFareMaker(int base, int step) {
    // The driver runs later, when the dialog opens, so it keeps copies of the two numbers;
    // references would point at parameters that are gone by then.
    ModalDialog::setDriver([base, step](QDialog& dialog) {
        // A cast to a reference throws when some other dialog opens, so a wrong dialog fails the
        // test instead of being answered.
        auto& maker = dynamic_cast<FareMakerDialog&>(dialog);
        // With a zone fare each zone travelled adds `step` to `base`, so 170 and 20 give 170, 190,
        // 210 and so on.
        maker.zoneFare().setChecked(true);
        maker.base().setValue(base);
        maker.step().setValue(step);
        // The result stands for the user pressing OK.
        return int(QDialog::Accepted);
    });
}

void answerSaveAs(const QString& folder, int route) {
    ModalDialog::setDriver([folder, route](QDialog& dialog) {
        auto& target = dynamic_cast<RouteTargetDialog&>(dialog);
        target.folderEdit().setText(folder);
        target.routeBox().setValue(route);
        return int(QDialog::Accepted);
    });
}

QString cellText(DigitCell& cell) {
    return CellImage::read(cell).trimmed();
}

using EditorRoundTrip = EditorFixture;

TEST_F(EditorRoundTrip, UnchangedFilesAreNotRewrittenAndOneChangedFareReachesTheBoard) {
    const QString folder = sampleFolder();
    ASSERT_TRUE(window.openRoute(folder, QStringLiteral("12")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    const QByteArray fares = readAll(dir.filePath("12.hy3"));
    const QByteArray broadcasts = readAll(dir.filePath("12tp.csv"));
    QFile::remove(dir.filePath("12tp.csv")); // a rewrite would bring it back
    dir.write("12tp.csv", broadcasts);

    QAbstractItemModel& matrix = *window.faresView().model();
    ASSERT_TRUE(matrix.setData(matrix.index(4, 1), QStringLiteral("260"), Qt::EditRole));
    EXPECT_TRUE(doc.isModified());
    ASSERT_TRUE(window.saveRoute(folder, QStringLiteral("12")));
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(readAll(dir.filePath("12tp.csv")), broadcasts);

    RunState state;
    state.Section = 1;
    FareTable table;
    ASSERT_TRUE(loadFareFile(dir.filePath("12.hy3"), state, table).loaded());
    EXPECT_EQ(table.row(5).fare(2), 260);
    QByteArray expected = fares;
    // Only the two bytes of that fare differ from the sample.
    int differing = 0;
    const QByteArray saved = readAll(dir.filePath("12.hy3"));
    ASSERT_EQ(saved.size(), expected.size());
    for (qsizetype i = 0; i < saved.size(); ++i)
        differing += saved[i] != expected[i];
    EXPECT_GE(differing, 1);
    EXPECT_LE(differing, 2);
}

// What saves killed midway left in the folder goes when the editor opens
// it: this program's temporaries of any file of the folder, once their
// process is gone. A save another program is making now, and the user's own
// files that only look alike, stay.
TEST_F(EditorRoundTrip, OpeningTheFolderRemovesWhatKilledSavesLeft) {
    const QString folder = sampleFolder();
    const QStringList left = {writeKilledSaveLeftover(dir, QStringLiteral("12.hy3")),
                              writeKilledSaveLeftover(dir, QStringLiteral("12tp.csv")),
                              writeKilledSaveLeftover(dir, QStringLiteral("readings.csv")),
                              writeKilledSaveLeftover(dir, QStringLiteral("21.hy3"))};
    QProcess running; // stands for another instance saving now
    running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());
    const QString inProgress =
        dir.write(QStringLiteral("12.hy3") + QLatin1String(TemporaryName::marker) +
                      QString::number(running.processId()) + QStringLiteral("-Ab3dEf"),
                  "being written");
    ASSERT_TRUE(setChangedAnHourAgo(inProgress));
    const QStringList users = {dir.write(QStringLiteral("12.hy3.AbCdEf"), "mine"),
                               dir.write(QStringLiteral("12.hy3.backup"), "mine"),
                               dir.write(QStringLiteral("12tp.csv.fareboard-temp-note"), "mine")};

    ASSERT_TRUE(window.openRoute(folder, QStringLiteral("12")));
    for (const QString& path : left)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(inProgress));
    for (const QString& path : users)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    running.kill();
    running.waitForFinished();
}

TEST_F(EditorRoundTrip, FileTheBoardRefusesOpensWithItsMessageAndStaysUntilSaved) {
    const QByteArray oneStop = [] {
        std::vector<FareRecord> records(1);
        records[0].StopName = QStringLiteral("駅前");
        return *FareFile::encode(records, nullptr);
    }();
    dir.write("3.hy3", oneStop);
    ASSERT_TRUE(window.openRoute(dir.path(), QStringLiteral("3")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("指定した区間はデータの数よりも多いです...\r\n"
                                          "  解決法：正しい区間を入力して下さい."));
    EXPECT_EQ(doc.stopCount(), 1);
    EXPECT_EQ(readAll(dir.filePath("3.hy3")), oneStop);
    EXPECT_TRUE(window.problems().text().contains(QStringLiteral("指定した区間")));
    // Saved unchanged, it is left as it was; with a second stop it loads.
    EXPECT_TRUE(window.saveRoute(dir.path(), QStringLiteral("3")));
    EXPECT_EQ(readAll(dir.filePath("3.hy3")), oneStop);
    typeStops({"終点"});
    EXPECT_TRUE(window.problems().text().isEmpty());
    ASSERT_TRUE(window.saveRoute(dir.path(), QStringLiteral("3")));
    RunState state;
    state.Section = 1;
    FareTable table;
    EXPECT_TRUE(loadFareFile(dir.filePath("3.hy3"), state, table).loaded());
}

TEST_F(EditorRoundTrip, BroadcastFileReadOnlyInPartIsKeptWhenOnlyFaresChange) {
    const QString folder = sampleFolder();
    const QByteArray broken("one,1,2\r\ntwo,1,99999\r\nthree,0,0\r\n");
    dir.write("12tp.csv", broken);
    ASSERT_TRUE(window.openRoute(folder, QStringLiteral("12")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("放送用データの 2 行目のフラグが範囲外です。"));
    EXPECT_EQ(doc.announcementCount(), 1);
    // Changes a fare and no announcement. The document holds just the first of the three lines, so
    // writing the broadcast file now would lose the other two.
    doc.setColumn(0, 1, 180);
    ASSERT_TRUE(window.saveRoute(folder, QStringLiteral("12")));
    EXPECT_EQ(readAll(dir.filePath("12tp.csv")), broken);
}

// A new route with stops only: saving makes no empty broadcast file, which
// the editor would then report on every open.
TEST_F(EditorRoundTrip, RouteWithoutAnnouncementsReopensWithoutAWord) {
    typeStops({"駅前", "終点"});
    ASSERT_TRUE(window.saveRoute(dir.path(), QStringLiteral("7")));
    EXPECT_TRUE(QFile::exists(dir.filePath("7.hy3")));
    EXPECT_FALSE(QFile::exists(dir.filePath("7tp.csv")));
    ASSERT_TRUE(window.openRoute(dir.path(), QStringLiteral("7")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(doc.stopCount(), 2);
}

TEST_F(EditorRoundTrip, FailedSaveSaysWhyAndKeepsTheChangesUnsaved) {
    typeStops({"駅前", "終点"});
    // A folder of that name makes the write fail whatever rights the user running the tests has.
    QDir(dir.path()).mkdir(QStringLiteral("5.hy3")); // a folder where the file should go
    EXPECT_FALSE(window.saveRoute(dir.path(), QStringLiteral("5")));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("に保存できません")))
        << messages.last().toStdString();
    // The route must still count as changed, or closing the window would drop the edits without
    // asking.
    EXPECT_TRUE(doc.isModified());
}

// A new user's route: ten stops, 170 yen and 20 yen a zone, announcements
// made from the names, saved as route 21; then read the way the board does.
TEST_F(EditorRoundTrip, NewTenStopRouteIsWhatTheBoardLoads) {
    typeStops(tenStops);
    answerFareMaker(170, 20);
    window.makeFares();
    window.generateAnnouncements();
    answerSaveAs(dir.path(), 21);
    ModalDialog::setDriver({});
    ASSERT_TRUE(window.saveRoute(dir.path(), QStringLiteral("21")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();

    RunState state;
    state.Section = 1;
    FareTable table;
    ASSERT_TRUE(loadFareFile(dir.filePath("21.hy3"), state, table).loaded());
    EXPECT_EQ(state.StopCount, 10);
    EXPECT_EQ(table.row(10).StopName, QStringLiteral("緑町"));
    EXPECT_EQ(table.row(10).TicketNumber, 10);
    EXPECT_EQ(table.row(10).fare(1), 170 + 9 * 20);
    EXPECT_EQ(table.row(10).fare(10), 170);
    EXPECT_EQ(table.row(3).fare(4), 0);

    const BroadcastFile::Result items =
        BroadcastFile::read(BroadcastFile::find(dir.path(), QStringLiteral("21")));
    ASSERT_EQ(items.failure, BroadcastFile::Failure::None);
    ASSERT_EQ(items.items.size(), 10);
    EXPECT_EQ(items.items[0].AnnounceText,
              QStringLiteral("ご乗車ありがとうございます。このバスは、緑町行きです。"));
    EXPECT_EQ(items.items[0].AdvanceFlag, 0);
    EXPECT_EQ(items.items[1], (BroadcastItem{QStringLiteral("次は、市役所前です。"), 1, 2}));
    EXPECT_TRUE(window.recentRoutes().value(0).endsWith(QStringLiteral("/21")));
}

using EditorFareMaker = EditorFixture;

TEST_F(EditorFareMaker, HandTypedFaresAreKeptUnlessTheUserSaysOverwrite) {
    typeStops({"A", "B", "C"});
    QAbstractItemModel& matrix = *window.faresView().model();
    // Setting a fare through the table counts as typing it by hand; this is the fare of ticket 1
    // at stop 3. The fare maker marks its own fares differently, which is what the question below
    // rests on.
    matrix.setData(matrix.index(2, 0), QStringLiteral("999"), Qt::EditRole);
    answerFareMaker(170, 20);

    answer = MessageBox::Answer::No; // keep what was typed
    window.makeFares();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("手で入力した運賃が 1 コマあります。")));
    EXPECT_EQ(doc.data().stops[2].fare(1), 999);
    // Answering No protects just the typed cell. Its neighbour is still filled by the rule: one
    // zone, 170 + 20 = 190.
    EXPECT_EQ(doc.data().stops[2].fare(2), 190);

    answer = MessageBox::Answer::Yes;
    window.makeFares();
    // Two zones give 170 + 2 * 20 = 210 in place of the typed 999, and the cell no longer counts
    // as typed by hand.
    EXPECT_EQ(doc.data().stops[2].fare(1), 210);
    EXPECT_FALSE(doc.isHandFare(2, 1));
    // The driver belongs to the ModalDialog class and not to this window, so it is taken away
    // again once the dialogs are done.
    ModalDialog::setDriver({});
}

using EditorPaste = EditorFixture;

TEST_F(EditorPaste, TabSeparatedBlockFillsCellsAndCopiesBack) {
    typeStops({"A", "B", "C"});
    window.faresView().setCurrentIndex(window.faresView().model()->index(1, 0));
    // The block starts at the current cell, stop 2 and ticket 1. Its rows may differ in length,
    // and the line end after the last row must not count as another row, which would reach past
    // stop 3.
    QApplication::clipboard()->setText(QStringLiteral("190\t170\r\n210\t190\t170\r\n"));
    window.pasteFares();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(doc.data().stops[1].fare(1), 190);
    EXPECT_EQ(doc.data().stops[2].fare(3), 170);
    EXPECT_TRUE(doc.isHandFare(2, 3));

    window.faresView().selectAll();
    window.copyFares();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("0\t0\t0\t0")));
    // Copied rows are as wide as the table and end in a bare line feed, so the pasted row of stop
    // 3 comes back with a 0 behind its three fares.
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\n210\t190\t170\t0")));

    // A block with a word in it, or reaching past the last stop, changes nothing.
    const RouteDocument::State before = doc.state();
    // A block is taken whole or not at all: in the first one the 1 before the "x" must not be kept
    // either, and in the second three rows from stop 2 would need a fourth stop.
    for (const QString& bad : {QStringLiteral("1\tx\n"), QStringLiteral("1\n2\n3\n")}) {
        QApplication::clipboard()->setText(bad);
        window.pasteFares();
        EXPECT_TRUE(doc.state() == before) << bad.toStdString();
    }
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("1 行 2 列目の「x」は運賃にできません。"));
    EXPECT_EQ(messages[1], QStringLiteral("貼り付ける行が停留所の数を超えています。"));
}

TEST_F(EditorPaste, NumberBeyondSixteenBitsIsNotTaken) {
    typeStops({"A", "B"});
    QAbstractItemModel& matrix = *window.faresView().model();
    // The largest signed 16-bit number is 32767. A fare above it is refused by the model, and the
    // cell keeps its 0 instead of a number that wrapped round.
    EXPECT_FALSE(matrix.setData(matrix.index(0, 0), QStringLiteral("40000"), Qt::EditRole));
    EXPECT_EQ(doc.data().stops[0].fare(1), 0);
}

// One edit of the document. It has to change something in the route prepared by the test and must
// do so as a single undo step.
struct UndoCase {
    const char* name;
    std::function<void(RouteDocument&)> edit;
};

class EditorUndo : public EditorFixture, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(EditorUndo, EveryEditIsUndoneAndRedone) {
    typeStops({"駅前", "市役所前", "終点"});
    doc.generateAnnouncements();
    // One generated text is replaced by hand. Without this the GenerateAnnouncements case would
    // make the same texts again and leave the state as it was.
    doc.setAnnouncement(0, {QStringLiteral("発車します。"), 0, 1});
    const RouteDocument::State before = doc.state();
    const int steps = doc.undoStack().count();
    GetParam().edit(doc);
    const RouteDocument::State after = doc.state();
    // An edit without effect would make the undo check below pass for nothing, so the test stops
    // here.
    ASSERT_FALSE(after == before);
    // An edit is one step however many cells it fills, so a pasted block or a run of the fare
    // maker goes away with a single undo.
    EXPECT_EQ(doc.undoStack().count(), steps + 1);
    doc.undoStack().undo();
    EXPECT_TRUE(doc.state() == before);
    doc.undoStack().redo();
    EXPECT_TRUE(doc.state() == after);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditorUndo,
    ::testing::Values(
        UndoCase{"StopName", [](RouteDocument& d) { d.setStopName(1, QStringLiteral("本町")); }},
        UndoCase{"TicketNumber", [](RouteDocument& d) { d.setTicketNumber(0, 7); }},
        UndoCase{"FareCell", [](RouteDocument& d) { d.setColumn(2, 1, 250); }},
        UndoCase{"FlagColumn", [](RouteDocument& d) { d.setColumn(2, 41, 1); }},
        UndoCase{"InsertStop", [](RouteDocument& d) { d.insertStop(1); }},
        UndoCase{"RemoveStop", [](RouteDocument& d) { d.removeStop(0); }},
        UndoCase{"MoveStop", [](RouteDocument& d) { d.moveStop(0, 2); }},
        UndoCase{"PasteFares",
                 [](RouteDocument& d) {
                     QString error;
                     d.pasteFares(1, 0, {{"190", "170"}}, &error);
                 }},
        UndoCase{"PasteStops",
                 [](RouteDocument& d) {
                     QString error;
                     // Pasting starts at the last of the three stops and brings two rows, so the
                     // first renames that stop and the second adds one. Undo has to take away the
                     // added stop as well as restore the name.
                     d.pasteStops(2, 0, {{"営業所", "3"}, {"車庫前", "4"}}, &error);
                 }},
        UndoCase{"FareMaker",
                 [](RouteDocument& d) {
                     FareMaker::Rule rule;
                     rule.base = 170;
                     rule.step = 20;
                     QString error;
                     d.applyFareRule(rule, false, &error);
                 }},
        UndoCase{"AnnouncementText",
                 [](RouteDocument& d) {
                     d.setAnnouncement(1, {QStringLiteral("次は、本町です。"), 1, 3});
                 }},
        UndoCase{"InsertAnnouncement", [](RouteDocument& d) { d.insertAnnouncement(0); }},
        UndoCase{"RemoveAnnouncement", [](RouteDocument& d) { d.removeAnnouncement(2); }},
        UndoCase{"MoveAnnouncement", [](RouteDocument& d) { d.moveAnnouncement(2, 0); }},
        UndoCase{"GenerateAnnouncements", [](RouteDocument& d) { d.generateAnnouncements(); }}),
    CaseName());

using EditorClose = EditorFixture;

TEST_F(EditorClose, UnsavedChangesAreAskedAboutAndCancelKeepsTheWindow) {
    window.show();
    typeStops({"駅前"});
    // Cancel must stop the closing itself: close() returns false and the window stays open with
    // its changes. Answering No further down lets it close without saving.
    answer = MessageBox::Answer::Cancel;
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("路線データが変更されています。保存しますか？"));
    answer = MessageBox::Answer::No;
    EXPECT_TRUE(window.close());
}

using EditorPreview = EditorFixture;

// The preview is read back as a person reads the board: the digits the cells
// light, the ticket numbers over them.
TEST_F(EditorPreview, CellsShowTheSelectedStopWithSectionAndLateNight) {
    typeStops(tenStops);
    answerFareMaker(170, 20);
    window.makeFares();
    ModalDialog::setDriver({});
    PreviewPane& pane = window.preview();
    BoardWindow& board = pane.board();

    pane.showStop(3); // stop 4
    EXPECT_EQ(cellText(board.cell(1)), QStringLiteral("230"));
    EXPECT_EQ(cellText(board.cell(4)), QStringLiteral("170"));
    EXPECT_EQ(cellText(board.cell(5)), QString());
    EXPECT_EQ(board.ticketLabel(4).text(), QStringLiteral("４"));

    QTest::keyClick(&pane, Qt::Key_Right); // stop 5
    EXPECT_EQ(pane.currentStop(), 4);
    EXPECT_EQ(cellText(board.cell(1)), QStringLiteral("250"));
    EXPECT_EQ(window.stopsView().currentIndex().row(), 4);

    pane.lateNight().setChecked(true);
    EXPECT_EQ(cellText(board.cell(1)), QStringLiteral("500"));
    pane.section().setValue(2);
    EXPECT_EQ(cellText(board.cell(1)), QString());
    EXPECT_EQ(cellText(board.cell(2)), QStringLiteral("460"));

    // Without a settings file of the board's, the sign shows the name as the
    // board's first start draws it: yellow dots on grey, no "次は".
    StopNameSign expected;
    expected.readProperties(StopNameSign::mainWindowDesign());
    expected.setBackColor(0x808080);
    expected.setForeColor(0x00FFFF);
    expected.setPrefixMode(0);
    expected.showName(QStringLiteral("県立病院前"));
    EXPECT_EQ(board.stopNameSign().prefixMode(), 0);
    EXPECT_EQ(board.stopNameSign().strip(), expected.strip());
}

TEST_F(EditorPreview, NamesTheBoardCannotTakeAreMarkedAtOnce) {
    // Ω exists in CP932 and the emoji does not, so the message must name the emoji and pass over
    // the letter before it. The problem line counts stops from 1, which makes this stop 2.
    typeStops({"駅前", "Ω😀"});
    QAbstractItemModel& model = *window.stopsView().model();
    EXPECT_EQ(model.index(1, StopsModel::nameColumn).data(Qt::ToolTipRole).toString(),
              QStringLiteral("「😀」(U+1F600) は CP932 で表せない文字です"));
    EXPECT_FALSE(model.index(0, StopsModel::nameColumn).data(Qt::ToolTipRole).isValid());
    EXPECT_TRUE(window.problems().text().startsWith(QStringLiteral("停留所 2: 「😀」")));
}

// A name longer than the sign shows is no fault: it is marked with where
// the sign stops, saved whole, and the board then shows the same part.
TEST_F(EditorPreview, ANameTheSignShowsInPartSaysWhereItStopsAndIsSavedWhole) {
    const QString longName = QString(125, u'駅') + QStringLiteral("本町三丁目北口");
    testing::internal::CaptureStderr();
    typeStops({"駅前", longName, "終点"});
    window.preview().showStop(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the table says it, not the terminal";
    QAbstractItemModel& model = *window.stopsView().model();
    const QString tip = model.index(1, StopsModel::nameColumn).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("停名表示に出るのは先頭 255 バイト（全角 127 文字）の"
                                              "「…駅駅駅駅本町」までです")))
        << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral("ファイルには名前全体を保存します。")));
    EXPECT_TRUE(model.index(1, StopsModel::nameColumn).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(
        window.problems().text().startsWith(QStringLiteral("停留所 2: 停名表示に出るのは")));
    ASSERT_TRUE(window.saveRoute(dir.path(), QStringLiteral("4")));
    RunState state;
    state.Section = 1;
    FareTable table;
    ASSERT_TRUE(loadFareFile(dir.filePath("4.hy3"), state, table).loaded());
    EXPECT_EQ(table.row(2).StopName, longName);
}

// The height the cells of `row` take with their texts wrapped at the width
// of their columns.
int wrappedHeight(QTableView& view, int row) {
    int height = 0;
    for (int column = 0; column < view.model()->columnCount(); ++column) {
        const QModelIndex index = view.model()->index(row, column);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = QRect(0, 0, view.columnWidth(column), view.rowHeight(row));
        // Without this the delegate would measure a text as a single line and long texts would
        // seem to fit.
        option.features = QStyleOptionViewItem::WrapText;
        height =
            std::max(height, view.itemDelegateForIndex(index)->sizeHint(option, index).height());
    }
    return height;
}

// A long announcement and its reading wrap onto as many lines as they take,
// none cut off at the bottom of its row, and no row taller than its lines:
// also once the texts were made while the tab was hidden.
TEST_F(EditorPreview, LongAnnouncementsShowWhole) {
    typeStops({"駅前", "終点"});
    doc.generateAnnouncements();
    doc.setAnnouncement(1, {QStringLiteral("次は、終点です。お忘れ物のないようご注意ください。"
                                           "運賃は整理券の番号の下に表示されています。両替は"
                                           "バスが止まってからお願いいたします。"),
                            1, 2});
    window.resize(1400, 640);
    window.show();
    window.tabs().setCurrentIndex(2);
    // Showing the window and changing the tab queue layout work. It has to run before the heights
    // are measured, or the old ones would be read.
    QCoreApplication::processEvents();
    QTableView& view = window.announcementsView();
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const int wanted = wrappedHeight(view, row);
        EXPECT_GE(view.rowHeight(row), wanted) << row;
        EXPECT_LE(view.rowHeight(row), wanted + 6) << row; // the grid line, a little room
    }
    // Makes sure that the long text did wrap; if both rows were one line high, the checks above
    // would show nothing about wrapping.
    EXPECT_GT(view.rowHeight(1), view.rowHeight(0));
}

TEST_F(EditorPreview, ReadingColumnShowsTheKanaTheVoiceSpeaks) {
    typeStops({"駅前", "東京"});
    doc.generateAnnouncements();
    QAbstractItemModel& model = *window.announcementsView().model();
    const QString reading = model.index(1, AnnouncementsModel::ReadingColumn).data().toString();
    EXPECT_EQ(reading, window.readingOf(QStringLiteral("次は、終点、東京です。")));
    EXPECT_TRUE(reading.contains(QStringLiteral("トーキョー"))) << reading.toStdString();
    EXPECT_FALSE(model.flags(model.index(1, AnnouncementsModel::ReadingColumn)) &
                 Qt::ItemIsEditable);
}

} // namespace

namespace {

using EditorKeyboard = EditorFixture;

// A person makes stops with the keyboard only: Ctrl+Enter adds a row and
// starts typing its name; the next Ctrl+Enter keeps what was typed.
TEST_F(EditorKeyboard, StopsAreAddedAndNamedWithoutTheMouse) {
    window.show();
    window.activateWindow();
    // There is no focus widget until the window is active, and the keys below are sent to that
    // widget, so the test ends here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableView& view = window.stopsView();
    view.setFocus();
    for (const char* name : {"ekimae", "shiyakusho"}) {
        // The focus is on the table the first time and in the open name editor the second time,
        // where the key must also keep the name typed so far.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        for (const char* key = name; *key; ++key) // each key where the focus is now
            QTest::keyClicks(QApplication::focusWidget(), QString(QChar(*key)));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the cell takes Enter's text on the next turn
    ASSERT_EQ(doc.stopCount(), 2);
    EXPECT_EQ(doc.data().stops[0].StopName, QStringLiteral("ekimae"));
    EXPECT_EQ(doc.data().stops[1].StopName, QStringLiteral("shiyakusho"));
    // Undo takes back the typed name alone. The second stop stays with an empty name, since adding
    // a row and naming it are separate steps.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.data().stops[1].StopName, QString());
}

// Ctrl+V on the stops table pastes there: one action holds the key.
TEST_F(EditorKeyboard, PasteKeyAddsTheNamesOfTheClipboard) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::clipboard()->setText(QStringLiteral("駅前\n終点\n"));
    window.stopsView().setFocus();
    // Qt triggers neither of two actions that share a key in the same place. A second action on
    // Ctrl+V would therefore leave the route without stops here.
    QTest::keyClick(&window.stopsView(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(doc.stopCount(), 2);
    EXPECT_EQ(doc.data().stops[1].StopName, QStringLiteral("終点"));
}

} // namespace

namespace {

using EditorReadings = EditorFixture;

// The folder's readings.csv is edited with the route: a reading added in
// the editor is what the 読み column and the voice use, and it is saved
// beside the route's files.
TEST_F(EditorReadings, FolderDictionaryIsEditedUsedAndSaved) {
    const QString folder = sampleFolder();
    dir.write("readings.csv", "# 停留所\n川端橋,かわばたばし\n");
    ASSERT_TRUE(window.openRoute(folder, QStringLiteral("12")));
    // The line starting with # is not a reading, so one entry is counted.
    ASSERT_EQ(doc.readingCount(), 1);
    EXPECT_EQ(doc.state().readings[0].reading, QStringLiteral("かわばたばし"));

    QAbstractItemModel& items = *window.announcementsView().model();
    // The index is kept through the edits below, which change no announcement rows; each data()
    // call reads the text anew.
    const QModelIndex reading = items.index(1, AnnouncementsModel::ReadingColumn);
    const QString before = reading.data().toString();
    EXPECT_FALSE(before.contains(QStringLiteral("ミナミチョーシャ"))) << before.toStdString();
    doc.insertReading(1);
    QAbstractItemModel& readings = *window.readingsView().model();
    readings.setData(readings.index(1, 0), QStringLiteral("市役所前"), Qt::EditRole);
    // The reading is typed in hiragana and must turn up in katakana, as the announcement's other
    // readings do.
    readings.setData(readings.index(1, 1), QStringLiteral("みなみちょーしゃまえ"), Qt::EditRole);
    EXPECT_TRUE(reading.data().toString().contains(QStringLiteral("ミナミチョーシャマエ")))
        << reading.data().toString().toStdString();

    // A reading in Latin letters is kept in the cell but marked by its tooltip. The undo
    // afterwards brings back the good reading before the route is saved.
    readings.setData(readings.index(1, 1), QStringLiteral("azuma"), Qt::EditRole);
    EXPECT_EQ(readings.index(1, 1).data(Qt::ToolTipRole).toString(),
              QStringLiteral("読み「azuma」はひらがなかカタカナで書いてください"));
    doc.undoStack().undo();

    const QByteArray fares = readAll(dir.filePath("12.hy3"));
    ASSERT_TRUE(window.saveRoute(folder, QStringLiteral("12")))
        << messages.join(u'\n').toStdString();
    // The readings are written from the entries, so the # line is gone and the new entry follows
    // the old one. The fare file stays byte for byte the same because no fare changed.
    EXPECT_EQ(readAll(dir.filePath("readings.csv")),
              QByteArray("川端橋,かわばたばし\n市役所前,みなみちょーしゃまえ\n"));
    EXPECT_EQ(readAll(dir.filePath("12.hy3")), fares);
}

// Saving the route into another folder adds its readings to that folder's
// readings.csv: the entries the folder's other routes rely on stay, and
// where both name the same word the folder's own reading is kept. A file
// there that cannot be read is not replaced and the route is not saved.
TEST_F(EditorReadings, SavedIntoAnotherFolderKeepsThatFoldersReadings) {
    const QString folder = sampleFolder();
    dir.write("readings.csv", "川端橋,かわばたばし\n市役所前,しやくしょまえ\n");
    ASSERT_TRUE(window.openRoute(folder, QStringLiteral("12")));
    TempDir other;
    other.write("readings.csv", "本町,もとまち\n市役所前,しやくしょ\n");
    ASSERT_TRUE(window.saveRoute(other.path(), QStringLiteral("12")))
        << messages.join(u'\n').toStdString();
    EXPECT_EQ(readAll(other.filePath("readings.csv")),
              QByteArray("本町,もとまち\n市役所前,しやくしょ\n川端橋,かわばたばし\n"));
    EXPECT_EQ(doc.readingCount(), 3);
    EXPECT_FALSE(doc.isModified());

    // Over the size the program reads: kept whole, not cut down to this
    // route's entries.
    TempDir tooLarge;
    const QString big = tooLarge.write("readings.csv", "本町,もとまち\n");
    ASSERT_TRUE(QFile::resize(big, ReadingDictionary::maxFileBytes + 1));
    QString error;
    EXPECT_FALSE(doc.save(tooLarge.path(), QStringLiteral("12"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("readings.csv"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(tooLarge.filePath("12.hy3")));
    EXPECT_EQ(QFileInfo(big).size(), ReadingDictionary::maxFileBytes + 1);
}

// Lines pasted into one cell make one entry: a line break saved as it is
// would cut the entry in two in readings.csv, one half refused on the next
// open and the other read as an entry nobody made.
TEST_F(EditorReadings, CellPastedWithLineBreaksIsOneEntryOnReopen) {
    const QString folder = sampleFolder();
    ASSERT_TRUE(window.openRoute(folder, QStringLiteral("12")));
    doc.insertReading(0);
    QAbstractItemModel& readings = *window.readingsView().model();
    readings.setData(readings.index(0, 0), QStringLiteral("駅前\n北口"), Qt::EditRole);
    readings.setData(readings.index(0, 1), QStringLiteral("えきまえ\r\nきたぐち"), Qt::EditRole);
    ASSERT_TRUE(window.saveRoute(folder, QStringLiteral("12")))
        << messages.join(u'\n').toStdString();
    EXPECT_EQ(readAll(dir.filePath("readings.csv")), QByteArray("駅前北口,えきまえきたぐち\n"));
    const QVector<ReadingDictionary::Entry> saved = doc.state().readings;
    ASSERT_TRUE(window.openRoute(folder, QStringLiteral("12")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(doc.state().readings, saved);
}

} // namespace

namespace {

using EditorStopsPaste = EditorFixture;

// Names copied from a list, one a line, make the stops of a new route.
TEST_F(EditorStopsPaste, NamesPastedOneALineAddStops) {
    QApplication::clipboard()->setText(QStringLiteral("駅前\n市役所前\n終点\n"));
    window.pasteStops();
    ASSERT_EQ(doc.stopCount(), 3);
    EXPECT_EQ(doc.data().stops[2].StopName, QStringLiteral("終点"));
    EXPECT_EQ(doc.data().stops[2].TicketNumber, 3);

    // The paste starts at stop 2 in the ticket number column. The next column is data column 41,
    // so a second value on a line lands there.
    window.stopsView().setCurrentIndex(window.stopsView().model()->index(1, 1));
    QApplication::clipboard()->setText(QStringLiteral("7\t1\n8\tx\n"));
    window.pasteStops();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("2 行 2 列目の「x」は数にできません。"));
    // The first line was good, but the "x" in the second refuses the whole block, so the ticket
    // number is still 2 and not 7.
    EXPECT_EQ(doc.data().stops[1].TicketNumber, 2);

    QApplication::clipboard()->setText(QStringLiteral("7\t1\n"));
    window.pasteStops();
    EXPECT_EQ(doc.data().stops[1].TicketNumber, 7);
    EXPECT_EQ(doc.data().stops[1].fare(41), 1);
    // Rows that fall on existing stops change them; stops are added just for names pasted past the
    // end.
    EXPECT_EQ(doc.stopCount(), 3);
}

} // namespace

namespace {

// Records what it is asked to say instead of saying it.
class HeardSpeech : public SpeechEngine {
public:
    void speak(const QString& text) override { spoken << text; }
    void stop() override { ++stops; }
    int status() const override { return 0; }
    void showSettings(QWidget*, const QString&) override {}
    QStringList spoken;
    int stops = 0;
};

// A two-stop route's announcements on screen, the list focused for ▶
// (Ctrl+P) on the row chosen.
class EditorSpeech : public EditorFixture {
protected:
    // Sets the given voice and leaves the announcements list on screen with the focus, ready for
    // play(). The caller keeps the engine, so that it can look at what was said.
    QTableView& showAnnouncements(SpeechEngine& speech) {
        window.setSpeechEngine(&speech);
        typeStops({"駅前", "市役所前"});
        window.generateAnnouncements();
        window.show();
        window.activateWindow();
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this function has to return the view.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.tabs().setCurrentIndex(2);
        QTableView& view = window.announcementsView();
        view.setFocus();
        return view;
    }
    void play(QTableView& view, int row) {
        // The key acts on the current row, so the row is chosen before the key is sent.
        view.setCurrentIndex(view.model()->index(row, AnnouncementsModel::TextColumn));
        QTest::keyClick(&view, Qt::Key_P, Qt::ControlModifier);
    }
};

TEST_F(EditorSpeech, PlayKeySpeaksTheSelectedAnnouncementAndStopEndsIt) {
    HeardSpeech speech;
    QTableView& view = showAnnouncements(speech);
    play(view, 1);
    EXPECT_EQ(speech.spoken, QStringList{QStringLiteral("次は、終点、市役所前です。")});
    QTest::keyClick(&view, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(speech.stops, 1);
}

// A voice still loading when ▶ is pressed: the window goes on, and once the
// voice is ready it speaks the announcement asked for last, once; after
// that ▶ speaks at once. A voice that failed to load says nothing.
class LoadingSpeech : public HeardSpeech {
public:
    // A question asked while the voice loads waits in the list; once the outcome is known it is
    // answered on the spot.
    void whenStarted(std::function<void(bool started)> done) override {
        if (outcome)
            done(*outcome);
        else
            waiting.push_back(std::move(done));
    }
    void finishStart(bool started) {
        // Set before the waiting calls run, so that one of them asking again gets its answer at
        // once instead of waiting for good.
        outcome = started;
        // The list is emptied before the first call, so a call that added to it could not disturb
        // the loop.
        for (auto& report : std::exchange(waiting, {}))
            report(started);
    }
    // Empty while the voice loads, then true if it is ready and false if it failed.
    std::optional<bool> outcome;
    std::vector<std::function<void(bool started)>> waiting;
};

class EditorSpeechStart : public EditorSpeech, public testing::WithParamInterface<bool> {};

TEST_P(EditorSpeechStart, PlayKeyWhileTheVoiceLoadsSpeaksTheLastChoiceWhenReady) {
    const bool started = GetParam();
    LoadingSpeech speech;
    QTableView& view = showAnnouncements(speech);
    play(view, 0);
    play(view, 1);
    EXPECT_TRUE(speech.spoken.isEmpty());
    speech.finishStart(started);
    play(view, 0);
    const auto text = [&](int row) {
        return view.model()->index(row, AnnouncementsModel::TextColumn).data().toString();
    };
    ASSERT_EQ(text(1), QStringLiteral("次は、終点、市役所前です。"));
    const QStringList heard{text(1), text(0)};
    EXPECT_EQ(speech.spoken, started ? heard : QStringList{});
}

// Names the two runs Ready and Failed, so that a report tells them apart by more than a number.
INSTANTIATE_TEST_SUITE_P(Outcome, EditorSpeechStart, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ready" : "Failed"; });

} // namespace

namespace {

// The broadcast tab's English column is the file's fourth field: typed,
// saved, loaded back; a text the file cannot hold is marked in its cell.
TEST_F(EditorRoundTrip, TheEnglishColumnIsSavedAsTheFourthField) {
    const QString folder = sampleFolder();
    ASSERT_TRUE(window.openRoute(folder, QStringLiteral("12")));
    QAbstractItemModel& items = *window.announcementsView().model();
    const QModelIndex english = items.index(1, AnnouncementsModel::EnglishColumn);
    EXPECT_EQ(items.headerData(AnnouncementsModel::EnglishColumn, Qt::Horizontal).toString(),
              QStringLiteral("英語"));
    ASSERT_TRUE(items.setData(english, QStringLiteral("Please press the button."), Qt::EditRole));
    ASSERT_TRUE(window.saveRoute(folder, QStringLiteral("12")));
    const QList<QByteArray> lines = readAll(dir.filePath("12tp.csv")).split('\n');
    EXPECT_TRUE(lines[1].endsWith(",1,2,Please press the button.\r")) << lines[1].toStdString();
    EXPECT_TRUE(lines[0].endsWith(",0,1,\r")) << lines[0].toStdString();
    ASSERT_TRUE(window.openRoute(folder, QStringLiteral("12")));
    EXPECT_EQ(
        window.announcementsView().model()->index(1, AnnouncementsModel::EnglishColumn).data(),
        QStringLiteral("Please press the button."));

    QAbstractItemModel& reopened = *window.announcementsView().model();
    const QModelIndex cell = reopened.index(2, AnnouncementsModel::EnglishColumn);
    ASSERT_TRUE(reopened.setData(cell, QStringLiteral("a,\"b\""), Qt::EditRole));
    EXPECT_FALSE(cell.data(Qt::ToolTipRole).toString().isEmpty());
    EXPECT_TRUE(reopened.index(2, AnnouncementsModel::TextColumn).data(Qt::ToolTipRole).isNull())
        << "the Japanese text is not at fault";
}

} // namespace
