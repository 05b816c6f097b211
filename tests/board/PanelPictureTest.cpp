// The built-in panel picture the build draws into the program's resources
// is, pixel for pixel, what the drawing code draws here and now.

#include "board/PanelPicture.h"

#include <QFile>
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

} // namespace
