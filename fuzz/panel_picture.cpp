// Fuzzes reading a user panel picture (BMP, GIF, JPEG) from a file, as the
// backlight switch does.

#include "FuzzInput.h"
#include "panel/core/BacklightError.h"
#include "panel/ui/PanelPictureFile.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_panel_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = writeFuzzInput(QStringLiteral("panel.bmp"), data, size);
    if (path.isEmpty())
        return 0;
    const PanelPictureFile::Result result = PanelPictureFile::load(path);
    if (result.error == 0 && result.picture.isNull())
        __builtin_trap(); // "loaded" always comes with a picture
    if (result.error != 0 && result.error != BacklightError::InvalidPicture)
        __builtin_trap(); // a readable file is either a picture or not one
    return 0;
}
