#include <gtest/gtest.h>

#include "tests/engine/support/GlTest.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"

namespace engine {
namespace {

using FilterContextLoss = testing::GlTest;

// The kept picture dies with the context: the filter must notice and draw the object again.
TEST_F(FilterContextLoss, FilteredObjectComesBackAfterTheContextIsLost) {
    auto stage = Stage::create();
    stage->setColor(0xFFFFFF);
    auto box = Quad::create(100, 100, 0xE02020);
    box->setPosition(200, 200);
    auto shadow = DropShadowFilter::create(20, 0, 0x000000, 1, 0, 1);
    box->setFilter(shadow);
    stage->addChild(box);
    auto frame = [&] {
        stage->renderFrame(*painter);
        return painter->readPixels();
    };
    PixelData before = frame();
    frame();
    EXPECT_EQ(shadow->renderCount(), 1);
    context().simulateContextLoss(painter.get());
    PixelData after = frame();
    EXPECT_EQ(shadow->renderCount(), 2);
    for (Point p : {Point{250, 250}, Point{310, 250}, Point{190, 250}})
        EXPECT_EQ(after.pixel(int(p.x), int(p.y)), before.pixel(int(p.x), int(p.y)));
    EXPECT_TRUE(testing::pixelNear(after.pixel(310, 250), 0xFF000000));
    stage->dispose();
}

}  // namespace
}  // namespace engine
