// The built-in panel picture the build draws into the program's resources
// is, pixel for pixel, what the drawing code draws here and now.

#include "board/ui/PanelPicture.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(PanelPicture, TheOneMadeAtBuildTimeIsAFreshDrawing) {
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/board/panel.rgb32"))); // not drawn at run time
    const QImage fresh = PanelPicture::draw();
    const QImage& built = PanelPicture::builtIn();
    ASSERT_EQ(built.size(), fresh.size());
    EXPECT_EQ(built.format(), fresh.format());
    int differing = 0;
    for (int y = 0; y < fresh.height(); ++y) {
        for (int x = 0; x < fresh.width(); ++x)
            differing += built.pixel(x, y) != fresh.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
}

// The picture uses the pixels in the program's resources where it can:
// a backlight mode that paints on its copy of it changes neither the
// shared picture nor the resource (which is read-only memory).
TEST(PanelPicture, PaintingOnACopyLeavesTheBuiltInOneAlone) {
    const QImage& built = PanelPicture::builtIn();
    const QRgb corner = built.pixel(0, 0);
    QImage mode = built;
    {
        QPainter painter(&mode);
        painter.fillRect(mode.rect(), QColor(1, 2, 3));
    }
    EXPECT_EQ(mode.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(built.pixel(0, 0), corner);
    EXPECT_EQ(PanelPicture::builtIn().pixel(0, 0), corner);
    EXPECT_NE(mode.constBits(), built.constBits());
}

} // namespace
