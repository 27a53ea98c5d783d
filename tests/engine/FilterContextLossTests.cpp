#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/FilterEffect.h"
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
    // An unchanged second frame reuses the kept picture, so the count stays at 1. The later rise
    // to 2 can then only come from the loss.
    frame();
    EXPECT_EQ(shadow->renderCount(), 1);
    context().simulateContextLoss(painter.get());
    PixelData after = frame();
    EXPECT_EQ(shadow->renderCount(), 2);
    // The shadow lies 20 units to the right, covering x from 220 to 320. The points fall on the
    // box, on the shadow showing beside it, and on the bare stage.
    for (Point p : {Point{250, 250}, Point{310, 250}, Point{190, 250}})
        EXPECT_EQ(after.pixel(int(p.x), int(p.y)), before.pixel(int(p.x), int(p.y)));
    // Comparing frames alone would pass if both lacked the shadow, so its colour is checked
    // outright.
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
    // Recolouring the small dot makes the second render a partial one. The picture compared later
    // is therefore the patched one.
    dot->setColor(0x20E020);
    PixelData before = frame();
    EXPECT_EQ(shadow->partialCount(), 1);
    context().simulateContextLoss(painter.get());
    PixelData after = frame();
    // One whole render, one partial, and one after the loss make 3. The partial count staying at 1
    // shows the last was whole.
    EXPECT_EQ(shadow->renderCount(), 3);
    EXPECT_EQ(shadow->partialCount(), 1);
    for (Point p : {Point{250, 200}, Point{405, 200}, Point{430, 130}, Point{445, 150}})
        EXPECT_EQ(after.pixel(int(p.x), int(p.y)), before.pixel(int(p.x), int(p.y))) << p.x;
    EXPECT_TRUE(testing::pixelNear(after.pixel(430, 130), 0xFF20E020));
    stage->dispose();
}

// A moving object keeps its picture, drawn moved along by fractions of a pixel. Made again after
// the loss, it is made where it was made first: a fine picture drawn small, sampled at another
// fraction of a pixel, would come back with other pixels.
TEST_F(FilterContextLoss, AMovedPictureComesBackAsItWasDrawn) {
    auto stage = Stage::create();
    stage->setColor(0xFFFFFF);
    PixelData stripes(200, 200, 0xFFFFFFFF);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if ((x + y / 3) % 3 == 0) stripes.setPixel(x, y, 0xFF2040C0);
    auto card = Image::create(Texture::fromPixels(std::move(stripes), 1, "stripes"));
    card->setScale(0.27f);
    card->setRotation(0.26f);
    card->setPosition(300, 200);
    auto shadow = DropShadowFilter::create(8);
    card->setFilter(shadow);
    stage->addChild(card);
    auto frame = [&] {
        stage->renderFrame(*painter);
        return painter->readPixels();
    };
    frame();
    card->setPosition(300.37f, 201.61f);
    PixelData before = frame();
    EXPECT_EQ(shadow->renderCount(), 1);
    context().simulateContextLoss(painter.get());
    PixelData after = frame();
    EXPECT_EQ(shadow->renderCount(), 2);
    int changed = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) changed += after.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(changed, 0);
    stage->dispose();
}

// Effects of one shader share a program: linked once, each drawing with its own values, given
// back with the last of them, and linked again once for the next context.
TEST_F(FilterContextLoss, EffectsOfOneShaderShareOneProgramEachWithItsOwnValues) {
    const std::string tint = "uniform vec4 uTint;\nvoid main() { gl_FragColor = uTint; }\n";
    // Held by pointer so the test can choose when each effect gives the program back.
    auto red = std::make_unique<FilterEffect>(tint), blue = std::make_unique<FilterEffect>(tint);
    FilterEffect other("void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n");
    red->set("uTint", 1, 0, 0, 1);
    blue->set("uTint", 0, 0, 1, 1);
    red->build();
    blue->build();
    other.build();
    const unsigned shared = red->programName();
    EXPECT_NE(shared, 0u);
    EXPECT_EQ(blue->programName(), shared);
    EXPECT_NE(other.programName(), shared);

    painter->beginFrame(960, 540);
    painter->clear(0xFFFFFF, 1);
    auto drawWith = [&](FilterEffect& effect, float x) {
        Vertex v[4];
        quad(v, x, 100, 50, 50);
        painter->drawQuads(v, 1, nullptr, true, &effect);
    };
    drawWith(*red, 100);
    drawWith(*blue, 200);
    // Uniform values live in the GL program, which both effects share. Drawing red again after
    // blue shows that each draw sets its own values rather than inheriting the last ones.
    drawWith(*red, 300);
    painter->endFrame();
    PixelData px = painter->readPixels();
    EXPECT_TRUE(testing::pixelNear(px.pixel(125, 125), 0xFFFF0000));
    EXPECT_TRUE(testing::pixelNear(px.pixel(225, 125), 0xFF0000FF));
    EXPECT_TRUE(testing::pixelNear(px.pixel(325, 125), 0xFFFF0000));

    context().simulateContextLoss(painter.get());
    // These effects belong to no filter on a stage, so the test tells them of the loss itself,
    // before building again.
    red->contextLost();
    blue->contextLost();
    red->build();
    blue->build();
    EXPECT_NE(red->programName(), 0u);
    // The new name is compared with the other effect's and not with the old one, since a new
    // context may hand out the same numbers again.
    EXPECT_EQ(blue->programName(), red->programName());

    const unsigned relinked = red->programName();
    // The program must outlive the first effect because blue still uses it; dropping blue then
    // deletes it.
    red.reset();
    EXPECT_TRUE(glIsProgram(relinked));
    blue.reset();
    EXPECT_FALSE(glIsProgram(relinked));
}

}  // namespace
}  // namespace engine
