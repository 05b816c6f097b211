// 名前を付けて保存: the dialog closes only on a target that can be saved to,
// and a new route goes to the user's routes folder, never the samples.

#include "EditorFixture.h"

#include "RouteTargetDialog.h"
#include "platform/ui/ModalDialog.h"
#include "support/CaseName.h"
#include "support/ScratchMount.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>

namespace {

void triggerSaveAs(EditorWindow& window) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text().startsWith(QStringLiteral("名前を付けて保存")))
            action->trigger();
    }
}

using EditorSaveAs = EditorFixture;

struct TargetCase {
    const char* name;
    // The folder typed, inside the scratch folder that holds route 12's files
    // and a plain file "file": "" the scratch folder itself, null nothing typed.
    const char* folder;
    int route;
    bool routeErased;          // the number then erased in the box
    MessageBox::Answer answer; // to a question
    bool closes;
    QString message; // the start of the box shown, empty for none
};

class RouteTarget : public EditorFixture, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(RouteTarget, ClosesOnlyOnATargetThatCanBeSavedTo) {
    const TargetCase& c = GetParam();
    sampleFolder();
    dir.write(QStringLiteral("file"), "not a folder");
    answer = c.answer;
    RouteTargetDialog dialog(window.defaultFolder(), QString(), &window);
    dialog.folderEdit().setText(!c.folder   ? QString()
                                : *c.folder ? dir.filePath(QString::fromUtf8(c.folder))
                                            : dir.path());
    dialog.routeBox().setValue(c.route);
    if (c.routeErased)
        dialog.routeBox().findChild<QLineEdit*>()->setText(QString());
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closes);
    if (c.message.isEmpty()) {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    } else {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RouteTarget,
    ::testing::Values(
        TargetCase{"NewRouteInAFolder", "", 21, false, MessageBox::Answer::Yes, true, QString()},
        TargetCase{"FolderMissing", "no/such", 21, false, MessageBox::Answer::Yes, false,
                   QStringLiteral("フォルダー ")},
        TargetCase{"FolderIsAFile", "file", 21, false, MessageBox::Answer::Yes, false,
                   QStringLiteral("フォルダー ")},
        TargetCase{"FolderEmpty", nullptr, 21, false, MessageBox::Answer::Yes, false,
                   QStringLiteral("保存するフォルダーを入れてください。")},
        // The number erased in the box: the value shown before would name
        // the files.
        TargetCase{"RouteNumberErased", "", 21, true, MessageBox::Answer::Yes, false,
                   QStringLiteral("系統番号は 0 から 99999 までの数で入れてください。")},
        TargetCase{"AnotherRoutesFilesKept", "", 12, false, MessageBox::Answer::No, false,
                   QStringLiteral("系統 12 のファイル（12.hy3、12tp.csv）が既にあります。")},
        TargetCase{"AnotherRoutesFilesReplaced", "", 12, false, MessageBox::Answer::Yes, true,
                   QStringLiteral("系統 12 のファイル（12.hy3、12tp.csv）が既にあります。")}),
    CaseName());

// A folder seen read-only (a bind mount, as a CD or a system folder would
// be) is refused before the dialog closes, not after the files failed.
TEST_F(EditorSaveAs, AReadOnlyFolderIsRefusedBeforeTheDialogCloses) {
    ScratchMount readOnly(ScratchMount::ReadOnlyView{dir.path()});
    if (!readOnly.ok())
        GTEST_SKIP() << "no read-only folder: " << readOnly.failure().toStdString();
    RouteTargetDialog dialog(readOnly.path(), QString(), &window);
    dialog.routeBox().setValue(21);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
              QStringLiteral("フォルダー %1 には書き込めません。").arg(readOnly.path()));
}

// Saving the route that is open under its own name asks nothing.
TEST_F(EditorSaveAs, SavingAsTheOpenRouteAsksNothing) {
    ASSERT_TRUE(window.openRoute(sampleFolder(), QStringLiteral("12")));
    RouteTargetDialog dialog(dir.path(), QStringLiteral("12"), &window);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// A new route is offered the user's routes folder, which the first start
// made with the samples in it; saving there leaves the samples alone.
TEST_F(EditorSaveAs, ANewRouteIsSavedInTheUsersRoutesFolder) {
    const QString routes = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/fareboard/routes");
    EXPECT_EQ(window.defaultFolder(), routes);
    EXPECT_TRUE(QFileInfo(routes + QStringLiteral("/12.hy3")).isFile());
    EXPECT_TRUE(QFileInfo(routes).isWritable());
    EXPECT_FALSE(routes.startsWith(QStringLiteral(FAREBOARD_SOURCE_DIR)));
    EXPECT_FALSE(routes.startsWith(QStringLiteral("/usr")));

    typeStops({"駅前", "終点"});
    QString offered;
    ModalDialog::setDriver([&offered](QDialog& dialog) {
        auto& target = dynamic_cast<RouteTargetDialog&>(dialog);
        offered = target.folder();
        target.routeBox().setValue(87);
        target.accept();
        return dialog.result();
    });
    QFile::remove(routes + QStringLiteral("/87.hy3"));
    QFile::remove(routes + QStringLiteral("/87tp.csv"));
    triggerSaveAs(window);
    ModalDialog::setDriver({});
    EXPECT_EQ(offered, routes);
    EXPECT_TRUE(QFileInfo(routes + QStringLiteral("/87.hy3")).isFile());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral(FAREBOARD_SAMPLES_DIR "/87.hy3")));
    EXPECT_EQ(doc.folder(), routes);
    QFile::remove(routes + QStringLiteral("/87.hy3"));
    QFile::remove(routes + QStringLiteral("/87tp.csv"));
}

} // namespace
