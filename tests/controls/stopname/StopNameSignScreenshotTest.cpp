// Renders the stop-name sign in the states an operator sees most and writes
// them as PNG files (1:1 and enlarged) for a person to look at, in the
// screenshot folder (support/Screenshots.h).

#include "ManualClock.h"
#include "controls/stopname/core/StopNameScroll.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

int dotPixels(const QImage& image, QRgb fore) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (fore & 0xFFFFFF);
    }
    return count;
}

void save(StopNameSign& sign, const QString& name) {
    const QImage shot = sign.grab().toImage();
    const QString base = Screenshots::path(name);
    ASSERT_TRUE(shot.save(base + QStringLiteral(".png")));
    ASSERT_TRUE(shot.scaled(shot.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(base + QStringLiteral("_x3.png")));
    // A sign showing text has a good share of lit dots.
    EXPECT_GT(dotPixels(shot, QColor(255, 192, 128).rgb()), 400) << name.toStdString();
}

} // namespace

TEST(StopNameSignScreenshot, PrefixedShortName) {
    StopNameSign sign;
    sign.setPrefixMode(1);
    sign.showName(QStringLiteral("駅前"));
    save(sign, QStringLiteral("stopname_sign_ekimae_prefix"));
}

TEST(StopNameSignScreenshot, RouteSelecting) {
    StopNameSign sign;
    sign.showName(QStringLiteral("系統選別中"));
    save(sign, QStringLiteral("stopname_sign_keitou_senbetsu"));
}

TEST(StopNameSignScreenshot, LongNameMidScroll) {
    ManualClock clock;
    StopNameSign sign;
    sign.setClock(&clock);
    sign.setScrollSpeed(1000);
    sign.showName(QStringLiteral("市役所前・中央図書館・総合体育館入口前"));
    // 10 px a pass: after 60 passes the strip is about 600 px in.
    sign.runDueScrollPasses();
    for (int pass = 1; pass < 60; ++pass) {
        clock.advanceNs(StopNameScroll::passIntervalNs);
        sign.runDueScrollPasses();
    }
    // The left edge is set between the two half-steps of a pass.
    ASSERT_EQ(sign.stripLeft(), 432 - 600 + 5);
    save(sign, QStringLiteral("stopname_sign_long_scroll"));
}

// The English frame of a stop, in the demo's amber on black: the frame the
// guides show.
TEST(StopNameSignScreenshot, EnglishFrame) {
    ManualClock clock;
    StopNameSign sign;
    sign.setClock(&clock);
    sign.setBackColor(0x000000);
    sign.setForeColor(0x0080FF);
    sign.setPrefixColor(0x0080FF);
    sign.setPrefixMode(1);
    sign.showNameWithEnglish(QStringLiteral("中央通り"), QStringLiteral("Chuo-dori"));
    clock.advanceMs(StopNameSign::fitHoldSeconds * 1000);
    sign.runDueSwitch();
    ASSERT_TRUE(sign.showsEnglish());
    ASSERT_FALSE(sign.isScrolling()) << "the whole frame in the window";
    const QImage shot = sign.grab().toImage();
    const QString base = Screenshots::path(QStringLiteral("stopname_sign_english"));
    ASSERT_TRUE(shot.save(base + QStringLiteral(".png")));
    ASSERT_TRUE(shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(base + QStringLiteral("_x2.png")));
    EXPECT_GT(dotPixels(shot, QColor(255, 128, 0).rgb()), 400);
}
