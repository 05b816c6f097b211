// Draws the board's built-in panel picture while the program is built and
// writes its pixels, row after row, 32-bit 0xffRRGGBB in the machine's byte
// order. The program then shows that copy instead of drawing the picture at
// start-up, where its texts alone cost the first start of the font system
// and four glyph sizes; raw pixels, because decoding a PNG file cost the
// start-up as much again.

#include "board/ui/PanelPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fareboard-panel-picture OUTPUT.rgb32\n");
        return 2;
    }
    const QImage picture = PanelPicture::draw();
    QFile out(QString::fromLocal8Bit(argv[1]));
    const qint64 size = picture.sizeInBytes();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(reinterpret_cast<const char*>(picture.constBits()), size) != size ||
        !out.flush()) {
        std::fprintf(stderr, "fareboard-panel-picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
