// fareboard-editor: makes and edits the fare and broadcast files of a route.

#include "EditorWindow.h"
#include "app/ProgramIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv) {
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
