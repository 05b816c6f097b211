// The route editor under a window manager, used as a person uses it: a
// route opened through its open dialog from the keyboard, its window closed
// through the window manager with its real question answered, and the
// program itself started on a route and ended by closing its window.

#include "EditorWindow.h"
#include "RouteDocument.h"
#include "StopsModel.h"
#include "app/ui/ProgramIdentity.h"
#include "platform/ui/MessageBox.h"
#include "support/CaseName.h"
#include "support/DesktopInput.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString keepQuestion = QStringLiteral("路線データが変更されています。保存しますか？");

class EditorDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Recent routes and the dialogs' memory stay out of the user's folders.
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setQuitOnLastWindowClosed(false);
        // As the program starts: Qt's own dialogs and buttons in Japanese.
        ProgramIdentity::loadQtTranslations();
    }

    void SetUp() override {
        if (!DesktopInput::onX11())
            GTEST_SKIP() << "needs the X11 platform: run under scripts/with-openbox";
        for (const char* name : {"12.hy3", "12tp.csv"})
            QFile::copy(QStringLiteral(FAREBOARD_SAMPLES_DIR "/") + name, dir.filePath(name));
        window.emplace();
        QObject::connect(&poll, &QTimer::timeout, [this] { answerModal(); });
    }

    void TearDown() override {
        poll.stop();
        window.reset();
    }

    // Shows the window and waits until the window manager has framed and
    // focused it.
    void showWindow() {
        window->show();
        ASSERT_TRUE(DesktopInput::waitFor([this] {
            return window->frameGeometry() != window->geometry();
        })) << "the window manager did not frame the editor";
        DesktopInput::settle(200);
        DesktopInput::activate(*window);
    }

    // The next modal window to show gets `answer`, run from the event loop
    // while it is up, once the window manager has focused it.
    void whenModalShown(std::function<void(QWidget&)> answer) {
        m_answer = std::move(answer);
        poll.start(50);
    }

    RouteDocument& doc() { return window->document(); }

    TempDir dir;
    std::optional<EditorWindow> window;
    QTimer poll;

private:
    void answerModal() {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !m_answer)
            return;
        poll.stop();
        const auto answer = std::exchange(m_answer, {});
        DesktopInput::activate(*modal);
        answer(*modal);
    }

    std::function<void(QWidget&)> m_answer;
};

// Ctrl+O, the path typed into the dialog's file name, Enter: the route's
// stops are in the table and its number in the title.
TEST_F(EditorDesktop, OpenDialogOpensTheTypedRoute) {
    QStringList boxes;
    MessageBox::setHandler([&boxes](const MessageBox::Request& request) {
        boxes << request.text;
        return MessageBox::Answer::Ok;
    });
    showWindow();
    QString dialogTitle;
    whenModalShown([&](QWidget& dialog) {
        dialogTitle = dialog.windowTitle();
        DesktopInput::type(dir.filePath(QStringLiteral("12.hy3")));
        DesktopInput::saveScreenshot(QStringLiteral("editor-open-dialog"));
        DesktopInput::keys(QStringLiteral("Return"));
        // The completion list may take the first Enter, as it does a person's.
        QPointer<QWidget> shown = &dialog;
        if (!DesktopInput::waitFor([shown] { return !shown || !shown->isVisible(); }, 3000))
            DesktopInput::keys(QStringLiteral("Return"));
    });
    DesktopInput::keys(QStringLiteral("ctrl+o"));
    ASSERT_TRUE(DesktopInput::waitFor([this] { return doc().stopCount() > 0; }))
        << "the route was not opened; dialog: " << dialogTitle.toStdString();
    MessageBox::setHandler({});
    DesktopInput::settle(200);
    DesktopInput::saveScreenshot(QStringLiteral("editor-opened"));

    EXPECT_EQ(dialogTitle, QStringLiteral("路線を開く"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    const QAbstractItemModel& stops = *window->stopsView().model();
    ASSERT_EQ(stops.rowCount(), 15);
    EXPECT_EQ(stops.index(0, StopsModel::nameColumn).data().toString(), QStringLiteral("駅前"));
    EXPECT_EQ(stops.index(3, StopsModel::nameColumn).data().toString(),
              QStringLiteral("本町三丁目"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("系統 12 — ")))
        << window->windowTitle().toStdString();
    EXPECT_FALSE(doc().isModified());
}

// ファイル → GTFS-JPから読み込む… from the keyboard: the feed's stops.txt
// typed into the file dialog, the other direction picked in the route list,
// and the route is in the editor, not saved yet.
TEST_F(EditorDesktop, GtfsImportThroughItsDialogs) {
    QStringList boxes;
    MessageBox::setHandler([&boxes](const MessageBox::Request& request) {
        boxes << request.text;
        return MessageBox::Answer::Ok;
    });
    showWindow();
    QString fileTitle;
    QString routeDialog;
    QRect routeFrame;
    whenModalShown([&](QWidget& files) {
        fileTitle = files.windowTitle();
        DesktopInput::type(QStringLiteral(FAREBOARD_SAMPLES_DIR "/gtfs-jp/stops.txt"));
        DesktopInput::keys(QStringLiteral("Return"));
        QPointer<QWidget> shown = &files;
        if (!DesktopInput::waitFor([shown] { return !shown || !shown->isVisible(); }, 3000))
            DesktopInput::keys(QStringLiteral("Return"));
        whenModalShown([&](QWidget& routes) {
            DesktopInput::settle(200);
            routeDialog = routes.objectName();
            routeFrame = routes.frameGeometry();
            DesktopInput::saveScreenshot(QStringLiteral("editor-gtfs-routes"));
            DesktopInput::keys(QStringLiteral("Down"));
            DesktopInput::keys(QStringLiteral("Return"));
        });
    });
    DesktopInput::keys(QStringLiteral("alt+f"));
    DesktopInput::keys(QStringLiteral("i"));
    ASSERT_TRUE(DesktopInput::waitFor([this] { return doc().stopCount() > 0; }, 10000))
        << "no route imported; file dialog: " << fileTitle.toStdString()
        << ", route dialog: " << routeDialog.toStdString();
    MessageBox::setHandler({});
    DesktopInput::settle(200);
    DesktopInput::saveScreenshot(QStringLiteral("editor-gtfs-imported"));

    EXPECT_EQ(fileTitle, QStringLiteral("GTFS-JP から読み込む"));
    EXPECT_EQ(routeDialog, QStringLiteral("gtfsRouteDialog"));
    EXPECT_TRUE(window->screen()->availableGeometry().contains(routeFrame));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    const QAbstractItemModel& stops = *window->stopsView().model();
    ASSERT_EQ(stops.rowCount(), 8);
    EXPECT_EQ(stops.index(0, StopsModel::nameColumn).data().toString(), QStringLiteral("西営業所"));
    EXPECT_EQ(stops.index(7, StopsModel::englishColumn).data().toString(),
              QStringLiteral("Chuo Station"));
    EXPECT_TRUE(doc().isModified());
}

struct CloseCase {
    const char* name;
    bool edited;        // a fare changed before closing
    const char* answer; // the keys that answer the question
    bool closes;        // the window goes away
    int savedFirstFare; // the first fare of the route's file afterwards
    friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class EditorWindowClose : public EditorDesktop, public ::testing::WithParamInterface<CloseCase> {};

// Alt+F4 goes to the window manager, which asks the window to close.
TEST_P(EditorWindowClose, WindowManagerCloseAsksAboutUnsavedChanges) {
    const CloseCase& c = GetParam();
    ASSERT_TRUE(window->openRoute(dir.path(), QStringLiteral("12")));
    if (c.edited)
        doc().setColumn(0, 1, 180);
    showWindow();
    QString question;
    whenModalShown([&](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal))
            question = box->text();
        if (c.edited)
            DesktopInput::saveScreenshot(
                QStringLiteral("editor-close-question-%1").arg(QString::fromLatin1(c.name)));
        DesktopInput::keys(QString::fromLatin1(c.answer));
    });
    // Under load the window manager may still be handing the focus over when
    // the keys arrive; a person would simply press them again.
    for (int attempt = 0; attempt < 3 && question.isEmpty() && window->isVisible(); ++attempt) {
        DesktopInput::activate(*window);
        DesktopInput::keys(QStringLiteral("alt+F4"));
        DesktopInput::waitFor([&] { return !question.isEmpty() || !window->isVisible(); }, 5000);
    }
    DesktopInput::settle();

    EXPECT_EQ(question, c.edited ? keepQuestion : QString());
    EXPECT_EQ(!window->isVisible(), c.closes);
    RouteDocument onDisk;
    onDisk.open(dir.path(), QStringLiteral("12"));
    ASSERT_GT(onDisk.stopCount(), 0);
    EXPECT_EQ(onDisk.data().stops[0].fare(1), c.savedFirstFare);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EditorWindowClose,
    ::testing::Values(CloseCase{"Unchanged", false, "Escape", true, 170},
                      CloseCase{"CancelKeepsTheWindow", true, "Escape", false, 170},
                      CloseCase{"NoClosesWithoutSaving", true, "alt+n", true, 170},
                      CloseCase{"YesSavesAndCloses", true, "alt+y", true, 180}),
    CaseName());

struct DialogCase {
    const char* name;
    const char* keys; // what opens it
    const char* title;
    friend void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }
};

// The text boxes of `dialog` too narrow for what they show at first (their
// text, or the hint shown while empty), and labels that show a "&".
QStringList textsCutShort(QWidget& dialog) {
    QStringList cut;
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        if (!edit->isVisible() || shown.isEmpty())
            continue;
        // The frame and the margins inside it take a few pixels a side.
        const int room = edit->contentsRect().width() - 8;
        if (edit->fontMetrics().horizontalAdvance(shown) > room)
            cut << shown;
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(u'&') && !label->buddy())
            cut << label->text();
    }
    return cut;
}

class EditorDialogs : public EditorDesktop, public ::testing::WithParamInterface<DialogCase> {};

// Each dialog of the editor opens whole on the screen, at least as large as
// its contents ask, and Escape leaves the route as it was.
TEST_P(EditorDialogs, OpenWholeOnTheScreenAndEscapeChangesNothing) {
    const DialogCase& c = GetParam();
    ASSERT_TRUE(window->openRoute(dir.path(), QStringLiteral("12")));
    showWindow();
    QString title;
    QRect frame;
    QSize size, wanted;
    QStringList cutTexts;
    whenModalShown([&](QWidget& dialog) {
        DesktopInput::settle(200); // framed and placed by the window manager
        title = dialog.windowTitle();
        cutTexts = textsCutShort(dialog);
        frame = dialog.frameGeometry();
        size = dialog.size();
        wanted = dialog.minimumSizeHint();
        DesktopInput::saveScreenshot(
            QStringLiteral("editor-dialog-%1").arg(QString::fromLatin1(c.name)));
        DesktopInput::keys(QStringLiteral("Escape"));
    });
    DesktopInput::keys(QString::fromLatin1(c.keys));
    ASSERT_TRUE(DesktopInput::waitFor([&] { return !title.isEmpty(); }))
        << "no dialog after " << c.keys;
    DesktopInput::waitFor([] { return QApplication::activeModalWidget() == nullptr; });

    EXPECT_EQ(title, QString::fromUtf8(c.title));
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_TRUE(cutTexts.isEmpty()) << cutTexts.join(u'\n').toStdString();
    EXPECT_GE(size.width(), wanted.width());
    EXPECT_GE(size.height(), wanted.height());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(doc().isModified());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EditorDialogs,
                         ::testing::Values(DialogCase{"FareMaker", "ctrl+m", "運賃メーカー"},
                                           DialogCase{"SaveAs", "ctrl+shift+s", "名前を付けて保存"},
                                           DialogCase{"Open", "ctrl+o", "路線を開く"}),
                         CaseName());

// The program started as the desktop entry or a script starts it, with a
// folder and a route: its title names the route; closing the unchanged
// window ends it; the board's settings file, even one it cannot read, is
// left byte for byte where it was.
TEST(EditorProgram, OpensTheRouteItIsGivenAndEndsWithItsWindow) {
    if (!DesktopInput::onX11())
        GTEST_SKIP() << "needs the X11 platform: run under scripts/with-openbox";
    TempDir dir;
    QFile::copy(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12.hy3"), dir.filePath("12.hy3"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QByteArray broken("not a settings file");
    QDir().mkpath(config + QStringLiteral("/fareboard"));
    const QString settings = dir.write(QStringLiteral("config/fareboard/fareboard.in4"), broken);

    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(FAREBOARD_EDITOR_PATH), {dir.path(), QStringLiteral("12")});
    ASSERT_TRUE(editor.waitForStarted());
    QString window;
    const QString title = QStringLiteral("系統 12 — %1 - 路線データエディタ").arg(dir.path());
    EXPECT_TRUE(DesktopInput::xdotool(
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"), title},
        &window));
    window = window.section(u'\n', 0, 0).trimmed();
    ASSERT_FALSE(window.isEmpty()) << "no window titled " << title.toStdString();

    // Under load the window manager may still be handing the focus over.
    for (int attempt = 0; attempt < 3 && editor.state() != QProcess::NotRunning; ++attempt) {
        DesktopInput::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        DesktopInput::keys(QStringLiteral("alt+F4"));
        DesktopInput::waitFor([&] { return editor.state() == QProcess::NotRunning; }, 5000);
    }
    if (editor.state() != QProcess::NotRunning) {
        editor.kill();
        editor.waitForFinished();
        FAIL() << "the editor did not end when its window was closed";
    }
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    QFile kept(settings);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), broken);
    EXPECT_EQ(QDir(config + QStringLiteral("/fareboard"))
                  .entryList(QDir::Files)
                  .filter(QStringLiteral("fareboard.in4")),
              QStringList{QStringLiteral("fareboard.in4")});
}

} // namespace
