/*
 * Builds small widgets and a bordered box on a test stage and checks where they lie, what they
 * draw and how they answer touches. Most tests read bounds, sizes, texture pixels or hit tests
 * directly, while the box test renders the stage through GL and compares blended colours. Each
 * test creates its harness first, because its stage is the space in which objects are placed,
 * touched and drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "Assets.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "utils/Utils.h"
#include "widgets/ProgressBar.h"
#include "widgets/RoundButton.h"
#include "widgets/Spacer.h"
#include "widgets/VDImage.h"

using engine::testing::Harness;

namespace {

engine::TexturePtr solid(int w, int h) {
    return engine::Texture::fromPixels(engine::PixelData(w, h, 0xFFFFFFFF));
}

// Takes one byte out of a colour laid out as ARGB: shift 24 gives alpha, 16 red, 8 green and 0
// blue. For 0x80000000 and shift 24 the result is 128.
int channel(std::uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

// Allows a difference of 2 per channel for rounding in blending, and leaves alpha unchecked.
void expectColor(std::uint32_t argb, int r, int g, int b) {
    EXPECT_NEAR(channel(argb, 16), r, 2);
    EXPECT_NEAR(channel(argb, 8), g, 2);
    EXPECT_NEAR(channel(argb, 0), b, 2);
}

}  // namespace

TEST(VDImage, IsPlacedByItsCentre) {
    Harness h;
    auto image = sprites::VDImage::create(solid(40, 20));
    image->setPosition(100, 100);
    h.stage().addChild(image);
    auto b = image->getBounds(&h.stage());
    // The centre is at 100, 100 and the picture is 40 by 20, so the left edge is 100 - 20 = 80 and
    // the top 100 - 10 = 90. At scale 2 the left edge moves to 100 - 40 = 60.
    EXPECT_FLOAT_EQ(b.x, 80);
    EXPECT_FLOAT_EQ(b.y, 90);
    image->setScale(2);  // grows about its centre
    b = image->getBounds(&h.stage());
    EXPECT_FLOAT_EQ(b.x, 60);
    EXPECT_FLOAT_EQ(b.width, 80);
}

TEST(Spacer, StretchesToItsSize) {
    Harness h;
    auto spacer = sprites::Spacer::create(30, 7);
    // Compares the texture objects themselves: the spacer uses the atlas's own texture, and the
    // size comes from stretching it.
    EXPECT_EQ(spacer->texture(), Assets::getAtlas()->getTexture("Spacer"));
    EXPECT_FLOAT_EQ(spacer->width(), 30);
    EXPECT_FLOAT_EQ(spacer->height(), 7);
}

TEST(ProgressBar, ClampsItsRatio) {
    Harness h;
    auto bar = sprites::ProgressBar::create(275, 60);
    EXPECT_FLOAT_EQ(bar->ratio(), 0);
    struct Case {
        float set, read;
    };
    // Values beyond either end are pulled back to 0 or 1 and read back that way; 1.5 reads as 1
    // and -1 as 0.
    for (Case c : std::array<Case, 4>{{{1.5f, 1}, {-1, 0}, {0.25f, 0.25f}, {1, 1}}}) {
        bar->setRatio(c.set);
        EXPECT_FLOAT_EQ(bar->ratio(), c.read) << c.set;
    }
    // The loading bar's geometry: inset 12, a bar of 251 by 36 when full.
    bar->setRatio(1);
    EXPECT_FLOAT_EQ(bar->bar().x(), 12);
    EXPECT_FLOAT_EQ(bar->bar().y(), 12);
    EXPECT_FLOAT_EQ(bar->bar().width(), 251);
    EXPECT_FLOAT_EQ(bar->bar().height(), 36);
    // The first and last corners differ in colour, so the bar is shaded and not flat.
    EXPECT_EQ(bar->bar().vertexColor(0), 0xEEEEEEu);
    EXPECT_EQ(bar->bar().vertexColor(3), 0xAAAAAAu);
    EXPECT_FLOAT_EQ(bar->background().width(), 275);
    EXPECT_FLOAT_EQ(bar->background().height(), 60);
}

TEST(ProgressBar, BackgroundIsRoundedAndTranslucent) {
    Harness h;
    auto bar = sprites::ProgressBar::create(275, 60);
    const auto& tex = *bar->background().texture();
    EXPECT_EQ(tex.root().width(), 550);                 // drawn at twice the stage resolution
    // pixelAt takes stage units and not texture pixels: 137, 30 is the middle of the 275 by 60
    // area although the texture is 550 wide.
    EXPECT_EQ(channel(tex.pixelAt(137, 30), 24), 128);  // black at half alpha inside
    EXPECT_EQ(tex.pixelAt(137, 30) & 0xFFFFFF, 0u);
    EXPECT_EQ(tex.pixelAt(0.5f, 0.5f), 0u);               // corners are cut away
    EXPECT_EQ(channel(tex.pixelAt(12, 0.25f), 24), 128);  // the straight edge starts at the radius
}

TEST(RoundButton, ReactsOnlyInsideItsCircle) {
    Harness h;
    auto button = sprites::RoundButton::create(solid(100, 100));
    button->setPosition(200, 100);
    h.stage().addChild(button);
    struct Case {
        float distance;
        bool hits;
    };
    // The 100 by 100 picture at 200, 100 has its centre at 250, 150. The edge of the circle lies
    // between 41 and 42 from there, so 42 and 49 miss although both are inside the picture. Each
    // distance is tried to the right and upwards.
    for (Case c : std::array<Case, 4>{{{0, true}, {41, true}, {42, false}, {49, false}}}) {
        auto* hit = h.stage().hitTest({250 + c.distance, 150});
        EXPECT_EQ(hit == button.get(), c.hits) << c.distance;
        hit = h.stage().hitTest({250, 150 - c.distance});
        EXPECT_EQ(hit == button.get(), c.hits) << c.distance;
    }
    int triggered = 0;
    button->addEventListener(engine::Event::TRIGGERED, [&](engine::Event&) { ++triggered; });
    h.tap(250 + 45, 150);  // inside the picture, outside the circle
    EXPECT_EQ(triggered, 0);
    h.tap(250 + 30, 150);
    EXPECT_EQ(triggered, 1);
    button->setTouchable(false);
    // This point is in the button's own coordinates, its centre, which would hit if the button
    // were still touchable.
    EXPECT_EQ(button->hitTest({50, 50}), nullptr);
}

TEST(Utils, BoxWithBorderDrawsFillAndBorderAtSixtyPercent) {
    // GL painting is chosen because this test reads back rendered pixels.
    Harness h(Harness::Painting::Gl);
    auto box = utils::Utils::getBoxWithBorder(100, 50);
    box->setPosition(100, 100);
    h.stage().addChild(box);
    auto thick = utils::Utils::getBoxWithBorder(100, 50, 0x0000FF, 0xFF0000, 10);
    thick->setPosition(300, 100);
    h.stage().addChild(thick);
    EXPECT_FLOAT_EQ(box->alpha(), 0.6f);
    // One quad for the fill and four for the border strips.
    EXPECT_EQ(box->numQuads(), 5);
    EXPECT_FLOAT_EQ(box->width(), 100);
    EXPECT_FLOAT_EQ(box->height(), 50);
    auto pixels = h.renderPixels();
    // Each rectangle is laid at 60 % over what lies below: the fill over the white stage,
    // the border strips over the fill.
    auto over = [](double c, double below) { return 0.6 * c + 0.4 * below; };
    auto fill = [&](int c) { return over(c, 255); };
    // Blends twice and rounds once, at the end. For a fill of 0x99 (153) the fill shows as 0.6 *
    // 153 + 0.4 * 255 = 193.8, and a black border over it as 0.4 * 193.8 = 77.52, so 78.
    auto edge = [&](int c, int fillC) {
        return static_cast<int>(std::lround(over(c, fill(fillC))));
    };
    auto rfill = [&](int c) { return static_cast<int>(std::lround(fill(c))); };
    expectColor(h.pixelAt(pixels, 150.5f, 125.5f), rfill(0x99), rfill(0x66), rfill(0x33));
    // One point on each side's strip, left, top, right and bottom; the halves aim at pixel
    // centres. By default the border is 1 unit thick, so 101.5 below is already fill.
    for (auto [x, y] : std::array<std::pair<float, float>, 4>{
             {{100.5f, 125.5f}, {150.5f, 100.5f}, {199.5f, 125.5f}, {150.5f, 149.5f}}}) {
        expectColor(h.pixelAt(pixels, x, y), edge(0, 0x99), edge(0, 0x66), edge(0, 0x33));
    }
    expectColor(h.pixelAt(pixels, 101.5f, 125.5f), rfill(0x99), rfill(0x66), rfill(0x33));
    // Custom colours and thickness: the border covers 10 units on each side.
    expectColor(h.pixelAt(pixels, 309.5f, 125.5f), edge(0xFF, 0), edge(0, 0), edge(0, 0xFF));
    expectColor(h.pixelAt(pixels, 350.5f, 140.5f), edge(0xFF, 0), edge(0, 0), edge(0, 0xFF));
    // The left strip spans 300 to 310, so this is the first pixel of plain fill beyond it.
    expectColor(h.pixelAt(pixels, 310.5f, 125.5f), rfill(0), rfill(0), rfill(0xFF));
}

TEST(Utils, TouchHasEndedLooksAtTheObjectOrTheCurrentTarget) {
    Harness h;
    auto quad = engine::Quad::create(50, 50);
    auto other = engine::Quad::create(50, 50);
    // Moved clear of the first quad, so that the tap at 25, 25 touches only that one.
    other->setX(100);
    h.stage().addChild(quad);
    h.stage().addChild(other);
    std::vector<std::pair<bool, bool>> seen;  // (for the current target, for the other quad)
    quad->addEventListener(engine::Event::TOUCH, [&](engine::Event& e) {
        auto& te = static_cast<engine::TouchEvent&>(e);
        seen.emplace_back(utils::Utils::touchHasEnded(nullptr, te),
                          utils::Utils::touchHasEnded(other.get(), te));
    });
    h.tap(25, 25);
    // A tap reaches the listener twice, as the touch begins and as it ends. Only the second counts
    // as ended, and only for the quad that was touched: null means the event's current target,
    // while the other quad has no touch of its own.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(false, false));
    EXPECT_EQ(seen[1], std::make_pair(true, false));
}
