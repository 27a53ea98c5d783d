#include <gtest/gtest.h>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "tests/engine/support/GlTest.h"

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

// A part drawn again just before the loss does not stand in for the whole picture after it.
TEST_F(FilterContextLoss, APartlyRedrawnPictureComesBackWhole) {
    auto stage = Stage::create();
    stage->setColor(0xFFFFFF);
    auto group = Sprite::create();
    auto box = Quad::create(300, 200, 0xE02020), dot = Quad::create(20, 20, 0x2020E0);
    box->setPosition(100, 100);
    dot->setPosition(420, 120);
    group->addChild(box);
    group->addChild(dot);
    auto shadow = DropShadowFilter::create(10, 0.785f, 0x000000, 1, 0.5f, 1);
    group->setFilter(shadow);
    stage->addChild(group);
    auto frame = [&] {
        stage->renderFrame(*painter);
        return painter->readPixels();
    };
    frame();
    dot->setColor(0x20E020);
    PixelData before = frame();
    EXPECT_EQ(shadow->partialCount(), 1);
    context().simulateContextLoss(painter.get());
    PixelData after = frame();
    EXPECT_EQ(shadow->renderCount(), 3);
    EXPECT_EQ(shadow->partialCount(), 1);
    for (Point p : {Point{250, 200}, Point{405, 200}, Point{430, 130}, Point{445, 150}})
        EXPECT_EQ(after.pixel(int(p.x), int(p.y)), before.pixel(int(p.x), int(p.y))) << p.x;
    EXPECT_TRUE(testing::pixelNear(after.pixel(430, 130), 0xFF20E020));
    stage->dispose();
}

}  // namespace
}  // namespace engine
