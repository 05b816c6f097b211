// fareboard-editor: makes and edits the fare and broadcast files of a route.

#include "CommandLineTool.h"
#include "EditorWindow.h"
#include "app/ui/ProgramIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char usageText[] =
    "使い方: fareboard-editor [フォルダー 系統]\n"
    "        fareboard-editor --routes-folder\n"
    "        fareboard-editor --help | --version\n"
    "\n"
    "路線データエディタを開く。フォルダーと系統を指定すると、その系統の運賃データ\n"
    "（<系統>.hy3）と放送用データ（<系統>tp.csv）を開く。指定しないときは新しい路線で\n"
    "始まり、保存先は利用者の路線フォルダー（~/.local/share/fareboard/routes、初回の\n"
    "起動でサンプルをコピーする）になる。\n"
    "--routes-folder  ウィンドウを開かずに利用者の路線フォルダーを用意し、その場所を書く\n";

} // namespace

int main(int argc, char** argv) {
    // Answered before any window: no display is needed for these.
    if (CommandLineTool::onlyPrints(argc, argv)) {
        QCoreApplication printer(argc, argv);
        const CommandLineTool tool(
            "fareboard-editor", usageText,
            "ミルボア（路線バスの運賃表示器シミュレーター）の路線データエディタ");
        return tool.printHelpOrVersion(QCoreApplication::arguments().mid(1));
    }
    if (argc == 2 && qstrcmp(argv[1], "--routes-folder") == 0) {
        QCoreApplication printer(argc, argv);
        CommandLineTool::print(stdout, EditorWindow::prepareDefaultFolder() + u'\n');
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("fareboard"));
    QApplication::setApplicationName(QStringLiteral("fareboard-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("路線データエディタ"));
    QGuiApplication::setDesktopFileName(QStringLiteral("fareboard-editor"));
    // The file chooser and the standard buttons in Japanese, as the board's.
    ProgramIdentity::loadQtTranslations();
    EditorWindow window;
    // "fareboard-editor FOLDER ROUTE" opens that route at once.
    const QStringList args = QApplication::arguments();
    if (args.size() >= 3)
        window.openRoute(args[1], args[2]);
    window.show();
    return QApplication::exec();
}
