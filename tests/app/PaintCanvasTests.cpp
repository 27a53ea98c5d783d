/*
 * Drives PaintCanvas through a test harness: dabs, erases and drawn objects go in, and the pixels
 * read back are checked for colour and alpha. The fixture puts one 960 by 540 canvas on the
 * harness stage, so frames, stage events and a lost GL context reach it as they would in a running
 * app. The later tests turn on the balance between strokes kept for redrawing and the copy in
 * memory that replaces them. The scale test stands apart from the fixture, since it only asks for
 * sizes and draws nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Assets.h"
#include "activities/paint/PaintCanvas.h"
#include "engine/display/Stage.h"
#include "engine/render/Painter.h"
#include "engine/testing/Harness.h"
#include "engine/text/TextField.h"

using engine::testing::Harness;
using sprites::PaintCanvas;

namespace {

std::uint32_t rgbOf(std::uint32_t argb) {
    return argb & 0xFFFFFF;
}
int alphaOf(std::uint32_t argb) {
    return int(argb >> 24);
}
// Compares blue, green and red one by one and ignores alpha, so a test that cares about coverage
// has to check alphaOf as well. With the default tolerance 0xE01010 passes for 0xFF0000, the
// differences being 31, 16 and 16.
bool near(std::uint32_t argb, std::uint32_t rgb, int tolerance = 40) {
    for (int s : {0, 8, 16})
        if (std::abs(int((argb >> s) & 0xFF) - int((rgb >> s) & 0xFF)) > tolerance) return false;
    return true;
}

class PaintCanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = PaintCanvas::create(h.painter(), 960, 540, 1);
        h.stage().addChild(canvas);
        brush = Assets::getAtlas()->getTexture("Brush9");
    }
    // Runs before the fixture's members are destroyed, so the stage and its harness still exist
    // when the canvas is taken off.
    void TearDown() override { h.stage().removeChildren(0, -1, true); }

    // Each call is a paint pass of its own holding a single dab.
    void dab(float x, float y, std::uint32_t color, bool erase = false) {
        PaintCanvas::Dab d{x, y, 0.7f, color};
        canvas->paint(brush, erase, std::span(&d, 1));
    }

    // Declared first so that it is destroyed last: the canvas and brush let go of their resources
    // while the harness is still there.
    Harness h{Harness::Painting::Gl};
    std::shared_ptr<PaintCanvas> canvas;
    engine::TexturePtr brush;
};

TEST_F(PaintCanvasTest, DabsOfOnePassAreOneDrawCallAndStay) {
    std::vector<PaintCanvas::Dab> dabs;
    // Centres run from x 50 to 860 in steps of 90, and the shift by 0, 8 or 16 bits cycles red,
    // green, blue. For i = 4 that is x 410 in green.
    for (int i = 0; i < 10; ++i)
        dabs.push_back({50.f + 90 * i, 270, 0.3f * i, 0xFF0000u >> (i % 3 * 8)});
    // Reset right before painting, so the count covers this pass alone.
    h.painter().resetDrawCalls();
    canvas->paint(brush, false, dabs);
    EXPECT_EQ(h.painter().drawCalls(), 1);
    auto px = canvas->readPixels();
    for (int i = 0; i < 10; ++i) {
        auto p = canvas->pixelAt(px, 50.f + 90 * i, 270);
        EXPECT_EQ(alphaOf(p), 255) << i;
        EXPECT_TRUE(near(p, 0xFF0000u >> (i % 3 * 8))) << std::hex << p;
    }
    // Away from the dabs the canvas is clear, so the chalkboard shows.
    EXPECT_EQ(alphaOf(canvas->pixelAt(px, 95, 100)), 0);
    // Frames go by without anything drawing again: the paint is kept.
    h.frames(3);
    h.renderPixels();
    EXPECT_TRUE(near(canvas->pixelAt(canvas->readPixels(), 50, 270), 0xFF0000));
}

TEST_F(PaintCanvasTest, ErasingTakesPaintAwayAndLeavesTheCanvasClear) {
    dab(300, 300, 0x00FF00);
    dab(300, 300, 0, true);
    auto px = canvas->readPixels();
    EXPECT_EQ(alphaOf(canvas->pixelAt(px, 300, 300)), 0);
    // Paint elsewhere is untouched.
    dab(600, 300, 0x00FF00);
    // The spot is already clear here; the erase only has to leave the dab 300 units to the right
    // alone.
    dab(300, 300, 0, true);
    EXPECT_TRUE(near(canvas->pixelAt(canvas->readPixels(), 600, 300), 0x00FF00));
}

TEST_F(PaintCanvasTest, ClearWipesEverything) {
    dab(100, 100, 0xFF00FF);
    canvas->clear();
    EXPECT_EQ(alphaOf(canvas->pixelAt(canvas->readPixels(), 100, 100)), 0);
}

TEST_F(PaintCanvasTest, AnObjectDrawnInBecomesPaint) {
    auto text = engine::text::TextField::create(600, 228, "Paint!", "Verdana", 80, 0xFFFF00);
    text->setPosition(180, 156);
    canvas->drawObject(text);
    auto px = canvas->readPixels();
    int yellow = 0;
    // Samples every second point of the text's own box, 180 to 780 by 156 to 384. Where the glyphs
    // fall depends on the font, so the test asks only for a fair number of solid yellow points.
    for (int y = 156; y < 384; y += 2)
        for (int x = 180; x < 780; x += 2)
            if (alphaOf(canvas->pixelAt(px, x, y)) > 200 &&
                near(canvas->pixelAt(px, x, y), 0xFFFF00))
                ++yellow;
    EXPECT_GT(yellow, 50);
}

// A lost GL context takes the GPU's picture with it; what comes back is the painting, drawn
// again from the copy in memory and the strokes since, never garbage and never nothing.
TEST_F(PaintCanvasTest, ThePaintingSurvivesALostContext) {
    struct Case {
        const char* name;
        bool copyFirst;
    };
    // Both cases share one canvas, hence the clear at the start and the restore count compared
    // with its earlier value.
    for (Case c : {Case{"strokes only", false}, Case{"copy and strokes", true}}) {
        SCOPED_TRACE(c.name);
        canvas->clear();
        auto text = engine::text::TextField::create(300, 100, "Hi", "Verdana", 60, 0xFFFF00);
        text->setPosition(600, 50);
        canvas->drawObject(text);
        dab(100, 100, 0xFF0000);
        // With a copy, the text and the red dab live only in it, while the blue dab and the erase
        // stay as strokes. Restoring must then lay the strokes over the copy in order, or the red
        // dab would come back.
        if (c.copyFirst) {
            canvas->keepCopy();
            EXPECT_EQ(canvas->keptStrokes(), 0u);
        }
        dab(400, 400, 0x0000FF);
        dab(100, 100, 0, true);  // an erase after the copy
        // The picture and the restore count must both be taken before the context goes, as there
        // is nothing to compare with afterwards.
        auto before = canvas->readPixels();
        int restores = canvas->restores();
        h.loseContext();
        auto screen = h.renderPixels();
        EXPECT_EQ(canvas->restores(), restores + 1);
        auto after = canvas->readPixels();
        ASSERT_EQ(after.width, before.width);
        int differing = 0;
        // Looks at every third pixel each way. Alpha may differ by 8; colour, within 12 a channel,
        // is compared only where alpha is above 128, because rounding makes the colour of faint
        // pixels unreliable.
        for (int y = 0; y < before.height; y += 3)
            for (int x = 0; x < before.width; x += 3) {
                auto a = before.pixel(x, y), b = after.pixel(x, y);
                if (std::abs(alphaOf(a) - alphaOf(b)) > 8 ||
                    (alphaOf(a) > 128 && !near(a, rgbOf(b), 12)))
                    ++differing;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_TRUE(near(h.pixelAt(screen, 400, 400), 0x0000FF));
        EXPECT_EQ(alphaOf(canvas->pixelAt(after, 100, 100)), 0);
    }
}

TEST_F(PaintCanvasTest, ALongPaintingIsKeptAsACopyInsteadOfEndlessStrokes) {
    std::vector<PaintCanvas::Dab> dabs(1000, PaintCanvas::Dab{480, 270, 0, 0x123456});
    // The condition is "not above the limit", so the total painted always ends up over it. Were
    // the limit 2500, passes would start at 0, 1000 and 2000 and paint 3000 dabs.
    for (std::size_t n = 0; n <= PaintCanvas::kStrokeLimit; n += dabs.size())
        canvas->paint(brush, false, dabs);
    EXPECT_TRUE(canvas->hasCopy());
    EXPECT_LT(canvas->keptStrokes(), PaintCanvas::kStrokeLimit);
}

TEST_F(PaintCanvasTest, GoingToTheBackgroundKeepsACopy) {
    dab(100, 100, 0xFF0000);
    // The test never calls keepCopy itself; the event sent through the stage has to be enough.
    engine::Event e(engine::Event::DEACTIVATE);
    h.stage().broadcastEvent(e);
    EXPECT_TRUE(canvas->hasCopy());
    EXPECT_EQ(canvas->keptStrokes(), 0u);
}

TEST(PaintCanvasScale, TheSurfaceIsAtTheContentScale) {
    Harness h{Harness::Painting::Null};
    auto canvas = PaintCanvas::create(h.painter(), 960, 540, 2);
    EXPECT_EQ(canvas->surface().root().width(), 1920);
    EXPECT_EQ(canvas->surface().root().height(), 1080);
    EXPECT_FLOAT_EQ(canvas->width(), 960);
    // This canvas was never put on a stage, so no teardown disposes it, and it must go before the
    // harness does.
    canvas->dispose();
}

}  // namespace
