#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <span>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/BlurFilter.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/filters/DisplacementMapFilter.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/LineGlitchFilter.h"
#include "engine/filters/NoiseFilter.h"
#include "engine/filters/SineWaveFilter.h"
#include "engine/filters/SpotlightFilter.h"
#include "engine/filters/VideoTapeFilter.h"
#include "engine/testing/Harness.h"
#include "tests/engine/support/GlTest.h"

namespace engine {
namespace {

using testing::pixelNear;
constexpr float kPi = std::numbers::pi_v<float>;

// A white stage with a 100 x 100 quad at (200, 200) inside a sprite that carries the filter.
// One change to a filtered picture, by name.
struct PartChange {
    const char* name;
    std::function<void()> change;
};

class FilterTest : public ::testing::Test {
  protected:
    FilterTest() : h(testing::Harness::Painting::Gl) {
        h.stage().setColor(0xFFFFFF);
        holder = Sprite::create();
        quad = Quad::create(100, 100, 0xE02020);
        quad->setPosition(200, 200);
        holder->addChild(quad);
        h.stage().addChild(holder);
    }
    std::uint32_t at(float x, float y) {
        PixelData px = h.renderPixels();
        return h.pixelAt(px, x, y);
    }
    void expectPartsDrawnAsWhole(const std::function<std::shared_ptr<DropShadowFilter>()>& whole,
                                 std::span<const PartChange> cases, std::array<float, 4> area, float step);
    testing::Harness h;
    SpritePtr holder;
    QuadPtr quad;
};

TEST_F(FilterTest, ShadowLiesInTheDirectionOfItsAngle) {
    struct Case {
        float angle, dx, dy;
    } cases[] = {{0, 1, 0}, {kPi / 2, 0, 1}, {kPi, -1, 0}, {-kPi / 2, 0, -1}};
    for (const Case& c : cases) {
        holder->setFilter(DropShadowFilter::create(20, c.angle, 0x000000, 1, 0, 1));
        PixelData px = h.renderPixels();
        EXPECT_TRUE(pixelNear(h.pixelAt(px, 250, 250), 0xFFE02020)) << c.angle;
        EXPECT_TRUE(pixelNear(h.pixelAt(px, 250 + c.dx * 60, 250 + c.dy * 60), 0xFF000000))
            << c.angle;
        EXPECT_TRUE(pixelNear(h.pixelAt(px, 250 - c.dx * 60, 250 - c.dy * 60), 0xFFFFFFFF))
            << c.angle;
    }
}

TEST_F(FilterTest, BlurSpreadsOnlyAlongItsAxes) {
    quad->setColor(0x000000);
    holder->setFilter(BlurFilter::create(1, 0));
    PixelData px = h.renderPixels();
    auto grey = [&](float x, float y) { return int(h.pixelAt(px, x, y) & 0xFF); };
    EXPECT_LT(grey(250, 250), 8);
    // Across the left edge it fades from black to white.
    EXPECT_GT(grey(198, 250), 100);
    EXPECT_LT(grey(198, 250), 240);
    EXPECT_GT(grey(203, 250), 15);
    EXPECT_GT(grey(180, 250), 250);
    // Down, the edge stays sharp.
    EXPECT_GT(grey(250, 196), 250);
    EXPECT_LT(grey(250, 203), 8);
}

TEST_F(FilterTest, SpotlightDarkensAndRemovingItRestoresTheObject) {
    quad->setColor(0xFFCC00);
    auto spot = SpotlightFilter::create(0.5f, 0.5f, 0, 4);
    holder->setFilter(spot);
    PixelData px = h.renderPixels();
    for (Point p : {Point{250, 250}, Point{210, 210}, Point{290, 280}})
        EXPECT_TRUE(pixelNear(h.pixelAt(px, p.x, p.y), 0xFF000000)) << p.x << "," << p.y;
    EXPECT_TRUE(pixelNear(h.pixelAt(px, 150, 150), 0xFFFFFFFF));  // the stage is not dimmed
    spot->setRadius(0.2f);
    px = h.renderPixels();
    EXPECT_TRUE(pixelNear(h.pixelAt(px, 250, 250), 0xFFFFCC00));
    EXPECT_TRUE(pixelNear(h.pixelAt(px, 205, 205), 0xFF000000));
    holder->setFilter(nullptr);
    px = h.renderPixels();
    for (Point p : {Point{250, 250}, Point{205, 205}, Point{295, 295}})
        EXPECT_TRUE(pixelNear(h.pixelAt(px, p.x, p.y), 0xFFFFCC00, 0));
}

TEST_F(FilterTest, TintTurnsWhiteIntoTheColourExactly) {
    quad->setColor(0xFFFFFF);
    h.stage().setColor(0x000000);
    for (std::uint32_t rgb : {0x3366CCu, 0xFF8000u, 0x00FF7Fu}) {
        auto f = ColorMatrixFilter::create();
        f->tint(rgb);
        holder->setFilter(f);
        EXPECT_TRUE(pixelNear(at(250, 250), 0xFF000000 | rgb, 1)) << std::hex << rgb;
    }
    // Half a tint of red on white: red stays, green and blue halve.
    auto f = ColorMatrixFilter::create();
    f->tint(0xFF0000, 0.5f);
    holder->setFilter(f);
    EXPECT_TRUE(pixelNear(at(250, 250), 0xFFFF8080, 2));
}

TEST_F(FilterTest, DisplacementMovesByTheMapValue) {
    // Full red across: every pixel shows the object 0.5 * 40 = 20 units to its right.
    auto map = Texture::fromPixels(PixelData(64, 64, 0xFFFF8080));
    auto f = DisplacementMapFilter::create(map, DisplacementMapFilter::Channel::Red,
                                           DisplacementMapFilter::Channel::Green, 40, 0,
                                           Point{150, 150});
    map = nullptr;
    holder->setFilter(f);
    // The map is only 64 wide: from x = 214 on (150 + 64) nothing moves.
    PixelData px = h.renderPixels();
    EXPECT_TRUE(pixelNear(h.pixelAt(px, 185, 205), 0xFFE02020));
    EXPECT_TRUE(pixelNear(h.pixelAt(px, 175, 205), 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(h.pixelAt(px, 290, 205), 0xFFE02020));
    // Moving the map point moves where the map acts, without drawing the object again.
    const int renders = f->renderCount();
    f->setMapPoint({400, 150});
    px = h.renderPixels();
    EXPECT_TRUE(pixelNear(h.pixelAt(px, 185, 205), 0xFFFFFFFF));
    EXPECT_EQ(f->renderCount(), renders);
}

TEST_F(FilterTest, UnchangedSubtreeIsNotRenderedAgain) {
    auto extra = Quad::create(30, 30, 0x2020E0);
    extra->setPosition(320, 220);
    holder->addChild(extra);
    auto outer = Sprite::create();
    h.stage().addChild(outer);
    outer->addChild(holder);
    auto shadow = DropShadowFilter::create(8, 0.785f, 0x000000, 0.5f, 1, 0.5f);
    holder->setFilter(shadow);
    for (int i = 0; i < 5; ++i) {
        h.frames(1);
        h.renderPixels();
    }
    EXPECT_EQ(shadow->renderCount(), 1);
    EXPECT_EQ(shadow->processCount(), 1);

    // The parent moving only moves the kept picture; so does the filtered object moving,
    // fading or hiding itself.
    outer->setX(100);
    EXPECT_TRUE(pixelNear(at(350, 250), 0xFFE02020));
    EXPECT_EQ(shadow->renderCount(), 1);
    holder->setY(holder->y() + 3);
    holder->setAlpha(0.9f);
    holder->setVisible(false);
    h.renderPixels();
    holder->setVisible(true);
    holder->setAlpha(1);
    holder->setY(holder->y() - 3);
    h.renderPixels();
    EXPECT_EQ(shadow->renderCount(), 1);

    // A change anywhere below re-renders once.
    extra->setColor(0x20E020);
    h.renderPixels();
    EXPECT_EQ(shadow->renderCount(), 2);
    EXPECT_TRUE(pixelNear(at(435, 235), 0xFF20E020));
    EXPECT_EQ(shadow->renderCount(), 2);

    // New filter settings run the passes again but reuse the picture.
    shadow->setDistance(12);
    h.renderPixels();
    EXPECT_EQ(shadow->renderCount(), 2);
    EXPECT_EQ(shadow->processCount(), 3);
}

// Each change draws the filtered picture once more, as a part only, and the result matches the
// same content drawn whole through a new filter (`whole` makes it), sampled every `step` pixels
// over the area {left, top, right, bottom}.
void FilterTest::expectPartsDrawnAsWhole(const std::function<std::shared_ptr<DropShadowFilter>()>& whole,
                                         std::span<const PartChange> cases, std::array<float, 4> area,
                                         float step) {
    auto shadow = whole();
    holder->setFilter(shadow);
    h.renderPixels();
    for (const PartChange& c : cases) {
        const int renders = shadow->renderCount(), parts = shadow->partialCount();
        c.change();
        PixelData patched = h.renderPixels();
        EXPECT_EQ(shadow->renderCount(), renders + 1) << c.name;
        EXPECT_EQ(shadow->partialCount(), parts + 1) << c.name;
        holder->setFilter(whole());
        PixelData drawn = h.renderPixels();
        for (float y = area[1]; y < area[3]; y += step)
            for (float x = area[0]; x < area[2]; x += step)
                ASSERT_TRUE(pixelNear(h.pixelAt(patched, x, y), h.pixelAt(drawn, x, y), 1))
                    << c.name << " at " << x << "," << y;
        holder->setFilter(shadow);
        h.renderPixels();
    }
}

// A change in one part of a large filtered picture draws that part again, and the result is
// what drawing all of it would give: for the object's own drawing, a move, hiding, and a
// change under a filter of its own that spreads beyond its bounds.
TEST_F(FilterTest, AChangedPartIsDrawnAgainAndLooksAsIfAllWere) {
    auto corner = Quad::create(20, 20, 0x2020E0);
    corner->setPosition(560, 200);
    holder->addChild(corner);
    auto nested = Sprite::create();
    auto inner = Quad::create(20, 20, 0x20A020);
    inner->setPosition(560, 420);
    nested->addChild(inner);
    nested->setFilter(DropShadowFilter::create(6, 0.785f, 0x000000, 0.8f, 1, 0.5f));
    holder->addChild(nested);
    auto whole = [&] { return DropShadowFilter::create(-8, 0.785f, 0x000000, 0.6f, 1, 1); };
    const PartChange cases[] = {
        {"colour", [&] { corner->setColor(0xE0E020); }},
        {"move", [&] { corner->setY(corner->y() + 7.5f); }},
        {"hide", [&] { corner->setVisible(!corner->visible()); }},
        {"under its own filter", [&] { inner->setX(inner->x() - 6); }},
    };
    expectPartsDrawnAsWhole(whole, cases, {160, 160, 620, 480}, 2);
}

// Changes far apart in a large picture (a sun at one side, a title at the other) draw just
// their parts again, not the box around both; and a picture whose object shrinks (particles
// dying out at its edge) is kept, its changed part drawn again. Each looks as the whole drawn
// afresh.
TEST_F(FilterTest, FarApartChangesAndShrinkingBoundsDrawOnlyTheirParts) {
    auto topLeft = Quad::create(20, 20, 0x2020E0);
    topLeft->setPosition(20, 20);
    holder->addChild(topLeft);
    auto bottomRight = Quad::create(20, 20, 0x20A020);
    bottomRight->setPosition(900, 480);
    holder->addChild(bottomRight);
    auto whole = [&] { return DropShadowFilter::create(8, 0.785f, 0x000000, 0.6f, 1, 0.5f); };
    const PartChange cases[] = {
        {"far apart", [&] {
             topLeft->setColor(0xE0E020);
             bottomRight->setY(bottomRight->y() - 5);
         }},
        {"shrinking", [&] { bottomRight->setX(bottomRight->x() - 30); }},
    };
    expectPartsDrawnAsWhole(whole, cases, {0, 0, 960, 540}, 3);
}

// Sliding (a pixel or more a frame), a changed part is drawn into the picture where the picture
// holds it, and the picture is shifted along; slower, the changed picture is drawn afresh. Both
// look as the whole drawn at the new place.
TEST_F(FilterTest, WhileItSlidesAChangedPartIsDrawnWhereThePictureHoldsIt) {
    auto corner = Quad::create(20, 20, 0x2020E0);
    corner->setPosition(560, 200);
    holder->addChild(corner);
    auto outer = Sprite::create();
    h.stage().addChild(outer);
    outer->addChild(holder);
    auto whole = [&] { return DropShadowFilter::create(-8, 0.785f, 0x000000, 0.6f, 1, 1); };
    auto shadow = whole();
    holder->setFilter(shadow);
    h.renderPixels();
    struct Step {
        float dx;
        bool inPart;
    } steps[] = {{6, true}, {6, true}, {-3, true}, {0.25f, false}, {9, true}};
    for (int i = 0; i < 5; ++i) {
        const int renders = shadow->renderCount(), parts = shadow->partialCount();
        outer->setX(outer->x() + steps[i].dx);
        corner->setColor(i % 2 ? 0x2020E0 : 0xE0E020);
        PixelData patched = h.renderPixels();
        EXPECT_EQ(shadow->renderCount(), renders + 1) << i;
        EXPECT_EQ(shadow->partialCount(), parts + (steps[i].inPart ? 1 : 0)) << i;
        holder->setFilter(whole());
        PixelData drawn = h.renderPixels();
        for (float y = 160; y < 480; y += 2)
            for (float x = 160; x < 640; x += 2)
                ASSERT_TRUE(pixelNear(h.pixelAt(patched, x, y), h.pixelAt(drawn, x, y), 1))
                    << i << " at " << x << "," << y;
        holder->setFilter(shadow);
        h.renderPixels();
    }
}

// What moves beside the filtered object, above it or below it, is no change of its picture.
TEST_F(FilterTest, SiblingsMovingLeaveTheFilterAlone) {
    auto shadow = DropShadowFilter::create(8, 0.785f, 0x000000, 0.5f, 1, 0.5f);
    holder->setFilter(shadow);
    auto below = Quad::create(40, 40, 0x20E020), above = Quad::create(40, 40, 0x2020E0);
    h.stage().addChildAt(below, 0);
    h.stage().addChild(above);
    for (int i = 0; i < 8; ++i) {
        below->setX(10.f * i);
        above->setY(15.f * i);
        above->setRotation(0.1f * i);
        h.frames(1);
        h.renderPixels();
    }
    EXPECT_EQ(shadow->renderCount(), 1);
    EXPECT_EQ(shadow->processCount(), 1);
}

TEST_F(FilterTest, AStillFilterKeepsOnlyItsPictureAndResultAndLooksTheSame) {
    // A blur wide enough for passes of its own.
    auto shadow = DropShadowFilter::create(8, 0.785f, 0x000000, 0.5f, 3, 0.5f);
    holder->setFilter(shadow);
    PixelData first = h.renderPixels();
    std::size_t working = shadow->heldTextures();
    EXPECT_GT(working, 2u);  // the blur's passes used scratch textures
    for (int i = 0; i < 4; ++i) h.renderPixels();
    EXPECT_LE(shadow->heldTextures(), 2u);
    PixelData still = h.renderPixels();
    for (float y = 180; y < 330; y += 5)
        for (float x = 180; x < 330; x += 5)
            ASSERT_EQ(h.pixelAt(first, x, y), h.pixelAt(still, x, y)) << x << "," << y;
    // Settings changing every frame keep the scratch textures instead of making them anew.
    for (int i = 0; i < 6; ++i) {
        shadow->setDistance(9.f + i);
        h.renderPixels();
        EXPECT_EQ(shadow->heldTextures(), working) << i;
    }
    EXPECT_EQ(shadow->renderCount(), 1);
}

// The same shadow with its blur always run as passes of its own, as a wide one is.
class ShadowInPasses : public DropShadowFilter {
  public:
    ShadowInPasses(float distance, float blur, float resolution)
        : DropShadowFilter(distance, 0.785f, 0x000000, 0.5f, blur, resolution) {}

  protected:
    float onePassReads() const override { return 0; }
};

// The largest difference of a channel between the square (x0, y0, size) of `a` and the same
// square moved by `dx` in `b`.
int worstDifference(testing::Harness& h, const PixelData& a, const PixelData& b, float x0, float y0,
                    float size, float dx = 0) {
    int worst = 0;
    for (float y = y0; y < y0 + size; ++y)
        for (float x = x0; x < x0 + size; ++x) {
            const std::uint32_t p = h.pixelAt(a, x, y), q = h.pixelAt(b, x + dx, y);
            for (int shift = 0; shift < 32; shift += 8)
                worst =
                    std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    return worst;
}

TEST_F(FilterTest, ANarrowShadowDrawnInOnePassLooksAsOneInPasses) {
    struct Case {
        float distance, blur, resolution;
    } cases[] = {{8, 1, 0.5f}, {4, 0.5f, 1}, {6, 0.6f, 1}, {5, 0, 1}, {0, 0.3f, 0.5f}};
    for (const Case& c : cases) {
        auto passes = std::make_shared<ShadowInPasses>(c.distance, c.blur, c.resolution);
        holder->setFilter(passes);
        PixelData expected = h.renderPixels();
        EXPECT_GT(passes->heldTextures(), 2u) << c.blur;  // a scratch texture for the blur
        auto one =
            DropShadowFilter::create(c.distance, 0.785f, 0x000000, 0.5f, c.blur, c.resolution);
        holder->setFilter(one);
        PixelData got = h.renderPixels();
        EXPECT_EQ(one->heldTextures(), 2u) << c.blur;  // the picture and the result only
        EXPECT_LE(worstDifference(h, expected, got, 170, 170, 160), 1) << c.blur;
    }
}

// A shadow that blurs a coarse copy of its picture from `coarseFrom` texels on.
class ShadowFromCopy : public DropShadowFilter {
  public:
    ShadowFromCopy(float coarseFrom, float distance, float angle, float blur, float resolution)
        : DropShadowFilter(distance, angle, 0x000000, 0.5f, blur, resolution),
          coarseFrom_(coarseFrom) {}

  protected:
    float coarsePixels() const override { return coarseFrom_; }

  private:
    float coarseFrom_;
};

// A shadow blurred from a copy of a quarter of the texels lies where the one blurred from the
// whole picture lies, as soft and as dark: edges straight and slanted, a thin bar, moves by
// fractions of a texel, narrow and wide blurs, at full and half resolution. Along long hard
// edges under the narrowest blurs the coarser grid shows as a few levels more (a texel off
// would show as thirty). Changed in one part, it is patched as if drawn whole.
TEST_F(FilterTest, AShadowBlurredFromACoarseCopyLooksAsOneFromTheWholePicture) {
    auto slanted = Quad::create(80, 60, 0x2040E0);
    slanted->setPosition(380, 180);
    slanted->setRotation(0.5f);
    holder->addChild(slanted);
    auto bar = Quad::create(3, 90, 0x20A020);
    bar->setPosition(340, 320);
    holder->addChild(bar);
    struct Case {
        float distance, angle, blur, resolution;
    } cases[] = {{12, 0.785f, 1, 0.5f}, {8, 0.785f, 1, 0.5f}, {-5, 0.785f, 0.6f, 1},
                 {7.3f, 2.1f, 1, 1},     {12, 0.785f, 2, 0.5f}, {4, 0.785f, 0.5f, 1}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.distance) + " " + std::to_string(c.blur) +
                                 " " + std::to_string(c.resolution);
        holder->setFilter(std::make_shared<ShadowFromCopy>(1e12f, c.distance, c.angle, c.blur,
                                                           c.resolution));
        PixelData whole = h.renderPixels();
        auto coarse =
            std::make_shared<ShadowFromCopy>(0, c.distance, c.angle, c.blur, c.resolution);
        holder->setFilter(coarse);
        PixelData got = h.renderPixels();
        EXPECT_LE(worstDifference(h, whole, got, 150, 130, 330), 12) << name;
        // A part changed: the coarse shadow patched there, against one drawn whole.
        bar->setX(bar->x() + 9.5f);
        PixelData patched = h.renderPixels();
        EXPECT_EQ(coarse->partialCount(), 1) << name;
        holder->setFilter(
            std::make_shared<ShadowFromCopy>(0, c.distance, c.angle, c.blur, c.resolution));
        EXPECT_LE(worstDifference(h, h.renderPixels(), patched, 150, 130, 330), 1) << name;
        bar->setX(bar->x() - 9.5f);
    }
}

// And one whose result always goes through a texture of its own.
class ShadowThroughATexture : public DropShadowFilter {
  public:
    ShadowThroughATexture(float blur, float resolution)
        : DropShadowFilter(8, 0.785f, 0x000000, 0.5f, blur, resolution) {}
    Effect* passInPlace(FilterContext&, RenderTexture*&) override { return nullptr; }
};

TEST_F(FilterTest, AShadowChangingFromDrawToDrawIsDrawnInPlaceAndLooksTheSame) {
    // Beside the fixture's quad, a second one 300 units on, under a shadow drawn the usual way.
    auto other = Sprite::create();
    auto otherQuad = Quad::create(100, 100, 0xE02020);
    otherQuad->setPosition(500, 200);
    other->addChild(otherQuad);
    h.stage().addChild(other);
    // The quads change colour (a narrow blur, drawn in one pass), or the shadows their
    // distance (a wide one, in passes); each draw's last pass goes straight into place.
    struct Case {
        float blur, resolution;
        bool tint;
        float alpha;
    } cases[] = {{1, 1, true, 1},
                 {1, 0.5f, true, 1},
                 {1, 1, true, 0.6f},
                 {3, 1, false, 1},
                 {3, 0.5f, false, 0.6f}};
    const std::uint32_t tints[] = {0xE02020, 0x20E020, 0x2020E0, 0xE0E020, 0x20E0E0};
    for (const Case& c : cases) {
        auto shadow = DropShadowFilter::create(8, 0.785f, 0x000000, 0.5f, c.blur, c.resolution);
        auto texture = std::make_shared<ShadowThroughATexture>(c.blur, c.resolution);
        holder->setFilter(shadow);
        other->setFilter(texture);
        holder->setAlpha(c.alpha);
        other->setAlpha(c.alpha);
        // A wide shadow of a smaller quad: few enough pixels to be worth drawing in place.
        quad->setScale(c.tint ? 1 : 0.4f);
        otherQuad->setScale(c.tint ? 1 : 0.4f);
        int worst = 0;
        double sum = 0;
        for (int i = 0; i < 5; ++i) {
            if (c.tint) {
                quad->setColor(tints[i]);
                otherQuad->setColor(tints[i]);
            } else {
                shadow->setDistance(8.f + i);
                texture->setDistance(8.f + i);
            }
            PixelData px = h.renderPixels();
            worst = std::max(worst, worstDifference(h, px, px, 170, 170, 160, 300));
            for (float y = 170; y < 330; ++y)
                for (float x = 170; x < 330; ++x)
                    for (int shift = 0; shift < 24; shift += 8)
                        sum += std::abs(int((h.pixelAt(px, x, y) >> shift) & 0xFF) -
                                        int((h.pixelAt(px, x + 300, y) >> shift) & 0xFF));
        }
        EXPECT_EQ(shadow->inPlaceCount(), 4) << c.blur << " " << c.resolution;
        EXPECT_EQ(texture->inPlaceCount(), 0);
        EXPECT_LE(worst, 2) << c.blur << " " << c.resolution;
        EXPECT_LT(sum / (5 * 160 * 160 * 3), 0.5) << c.blur << " " << c.resolution;
        // Still again: the result goes into a texture of its own once and is kept.
        const int runs = shadow->processCount();
        for (int i = 0; i < 3; ++i) {
            PixelData px = h.renderPixels();
            EXPECT_LE(worstDifference(h, px, px, 170, 170, 160, 300), 1) << c.blur;
        }
        EXPECT_EQ(shadow->processCount(), runs + 1);
        EXPECT_EQ(shadow->inPlaceCount(), 4);
    }
}

TEST_F(FilterTest, AnimatedFiltersRunEveryFrameButKeepThePicture) {
    auto tape = VideoTapeFilter::create();
    holder->setFilter(tape);
    for (int i = 0; i < 4; ++i) {
        h.frames(1);
        h.renderPixels();
    }
    EXPECT_EQ(tape->processCount(), 4);
    EXPECT_EQ(tape->renderCount(), 1);
}

// The same tape, with its pass drawn through a texture of its own as other filters draw theirs.
class TapeThroughATexture : public VideoTapeFilter {
  public:
    explicit TapeThroughATexture(float strength) : VideoTapeFilter(strength, 1) {}
    Effect* passInPlace(FilterContext&, RenderTexture*&) override { return nullptr; }
};

TEST_F(FilterTest, ATapeDrawnInPlaceLooksAsOneDrawnThroughATexture) {
    // A picture with detail for the tape to shift about: stripes across the quad.
    for (int i = 0; i < 5; ++i) {
        auto stripe = Quad::create(8, 100, 0x2040F0);
        stripe->setPosition(210 + 18 * i, 200);
        holder->addChild(stripe);
    }
    struct Case {
        float strength, alpha;
    } cases[] = {{1, 1}, {0.5f, 1}, {1, 0.5f}, {0.3f, 0.6f}};
    for (const Case& c : cases) {
        holder->setAlpha(c.alpha);
        auto inPlace = VideoTapeFilter::create(c.strength);
        auto throughTexture = std::make_shared<TapeThroughATexture>(c.strength);
        inPlace->setTime(1.25);
        throughTexture->setTime(1.25);
        holder->setFilter(throughTexture);
        PixelData expected = h.renderPixels();
        holder->setFilter(inPlace);
        PixelData got = h.renderPixels();
        EXPECT_EQ(inPlace->processCount(), 1);
        // Its grain and jitter are noise of the pixel's exact place, so the two draws differ
        // pixel by pixel; the same look shows in the mean of each 10 x 10 block.
        int worst = 0;
        for (int by = 190; by < 310; by += 10)
            for (int bx = 190; bx < 310; bx += 10)
                for (int shift = 0; shift < 32; shift += 8) {
                    int sumA = 0, sumB = 0;
                    for (int y = by; y < by + 10; ++y)
                        for (int x = bx; x < bx + 10; ++x) {
                            sumA += int((h.pixelAt(expected, x, y) >> shift) & 0xFF);
                            sumB += int((h.pixelAt(got, x, y) >> shift) & 0xFF);
                        }
                    worst = std::max(worst, std::abs(sumA - sumB) / 100);
                }
        EXPECT_LE(worst, 8) << c.strength << " " << c.alpha;
        // and the tape did change the picture
        holder->setFilter(nullptr);
        PixelData plain = h.renderPixels();
        int changed = 0;
        for (float y = 200; y < 300; y += 2)
            for (float x = 200; x < 300; x += 2)
                changed += h.pixelAt(plain, x, y) != h.pixelAt(got, x, y);
        EXPECT_GT(changed, 100) << c.strength << " " << c.alpha;
    }
}

// Every filter builds its shaders, draws the object about where it is and leaves the rest.
TEST_F(FilterTest, EveryFilterDrawsTheObjectInPlace) {
    auto map = Texture::fromPixels(PixelData(32, 32, 0xFF808080));
    std::vector<std::pair<const char*, std::function<std::shared_ptr<FragmentFilter>()>>> filters{
        {"blur", [] { return BlurFilter::create(1, 1, 0.5f); }},
        {"shadow", [] { return DropShadowFilter::create(); }},
        // Blurs of 2.3 to 2.5 pixels a pass read the most texels a pass holds.
        {"wide shadow", [] { return DropShadowFilter::create(4, 0.785f, 0, 0.5f, 0.8f, 1); }},
        {"wide blur", [] { return BlurFilter::create(2, 2, 1); }},
        {"matrix",
         [] {
             auto f = ColorMatrixFilter::create();
             f->adjustSaturation(-1);
             f->adjustHue(0.3f);
             f->adjustContrast(0.2f);
             f->adjustBrightness(0.1f);
             return f;
         }},
        {"map",
         [&] {
             return DisplacementMapFilter::create(map, DisplacementMapFilter::Channel::Red,
                                                  DisplacementMapFilter::Channel::Blue, 30, 30);
         }},
        {"spot", [] { return SpotlightFilter::create(0.5f, 0.5f, 0.7f, 4); }},
        {"glitch", [] { return LineGlitchFilter::create(6, 45, 0.1f); }},
        {"tape", [] { return VideoTapeFilter::create(); }},
        {"wave", [] { return SineWaveFilter::create(15, 10, 22); }},
        {"noise", [] { return NoiseFilter::create(0.25f); }},
    };
    for (auto& [name, make] : filters) {
        auto f = make();
        holder->setFilter(f);
        h.frames(1);
        PixelData px = h.renderPixels();
        EXPECT_TRUE(pixelNear(h.pixelAt(px, 100, 100), 0xFFFFFFFF)) << name;
        EXPECT_TRUE(pixelNear(h.pixelAt(px, 600, 400), 0xFFFFFFFF)) << name;
        std::uint32_t c = h.pixelAt(px, 250, 250);
        EXPECT_FALSE(pixelNear(c, 0xFFFFFFFF, 40)) << name;
        EXPECT_EQ(f->renderCount(), 1) << name;
    }
}

}  // namespace
}  // namespace engine
