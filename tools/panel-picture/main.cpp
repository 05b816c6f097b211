// Draws the board's built-in panel picture into a PNG file while the program
// is built. The program then shows that file instead of drawing the picture
// at start-up, where its texts alone cost the first start of the font
// system and four glyph sizes.

#include "board/PanelPicture.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fareboard-panel-picture OUTPUT.png\n");
        return 2;
    }
    if (!PanelPicture::draw().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "fareboard-panel-picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
