#include <gtest/gtest.h>

#include "tests/engine/support/GlTest.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/StatsDisplay.h"

using namespace engine;

namespace {

TEST(StatsDisplay, FiguresRefreshTwiceASecond) {
    auto stats = StatsDisplay::create();
    for (int i = 0; i < 29; ++i) stats->update(1.0 / 60);
    EXPECT_FLOAT_EQ(stats->fps(), 0);  // not half a second yet
    stats->update(1.0 / 60);
    EXPECT_NEAR(stats->fps(), 60, 0.01);
    EXPECT_GT(stats->memoryMB(), 1);
    EXPECT_NE(stats->displayText().find("FPS: 60.0"), std::string::npos) << stats->displayText();
    for (int i = 0; i < 15; ++i) stats->update(1.0 / 30);
    EXPECT_NEAR(stats->fps(), 30, 0.01);
}

TEST(StatsDisplay, CountsTheDrawCallsBeforeItAndCostsOneItself) {
    auto stage = Stage::create(960, 540);
    for (std::uint32_t c : {0xFF0000u, 0x00FF00u}) {
        auto q = Quad::create(10, 10, c);
        auto s = Sprite::create();
        s->setClipRect(Rect{0, 0, 5, 5});  // each clip is a batch of its own
        s->addChild(q);
        stage->addChild(s);
    }
    auto stats = StatsDisplay::create();
    stage->addChild(stats);
    NullPainter painter;
    stage->renderFrame(painter);
    EXPECT_EQ(painter.drawCalls(), 3);
    stage->advanceTime(0.6);  // ENTER_FRAME reaches it on the stage
    EXPECT_EQ(stats->drawCalls(), 2);
    EXPECT_NE(stats->displayText().find("DRW: 2"), std::string::npos);
    stats->toggle();
    stage->renderFrame(painter);
    EXPECT_EQ(painter.drawCalls(), 2);
    stage->dispose();
}

using StatsPixels = engine::testing::GlTest;

TEST_F(StatsPixels, DigitsAreLitFontPixelsOnADarkBox) {
    auto stats = StatsDisplay::create();
    for (int i = 0; i < 30; ++i) stats->update(1.0 / 60);  // "FPS: 60.0" on the first line
    auto stage = Stage::create(960, 540);
    stage->addChild(stats);
    stage->renderFrame(*painter);
    PixelData shot = painter->readPixels();
    const float px = StatsDisplay::kPixel;
    // "F" at the left: its top row is lit, the gap under its top bar (column 1, row 1) is not.
    auto at = [&](float fx, float fy) {
        return shot.pixel(int((2 + fx) * px + 1), int((2 + fy) * px + 1));
    };
    EXPECT_TRUE(engine::testing::pixelNear(at(0, 0), 0xFFFFFFFF));
    EXPECT_TRUE(engine::testing::pixelNear(at(1, 1), 0xFF4D4D4D, 3));  // white behind 70% black
    // "6" of "60.0" is the sixth character: its middle row is lit across.
    EXPECT_TRUE(engine::testing::pixelNear(at(5 * 4 + 1, 2), 0xFFFFFFFF));
    EXPECT_TRUE(engine::testing::pixelNear(at(5 * 4 + 1, 1), 0xFF4D4D4D, 3));
    EXPECT_LT(stats->bounds().width, 200);
    stage->dispose();
}

}  // namespace
