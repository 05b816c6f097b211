#include "board/Form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    QApplication::setApplicationDisplayName(QStringLiteral("fareboard"));

    Form1 board;
    board.move(0, 0);
    board.setBoardRegion();
    board.show();
    return app.exec();
}
