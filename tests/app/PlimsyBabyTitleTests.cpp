#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>

#include "Assets.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Clock.h"
#include "engine/testing/Harness.h"
#include "settings/Settings.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/Bobbing.h"
#include "utils/SoundManager.h"
#include "widgets/PlimsyBabyTitle.h"
#include "widgets/VDImage.h"

using engine::testing::Harness;
using sprites::PlimsyBabyTitle;

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180;

class PlimsyBabyTitleTest : public app_test::StageFixture {
  protected:
    std::shared_ptr<PlimsyBabyTitle> onStage(bool centred, float scale = 1) {
        auto t = PlimsyBabyTitle::create(480, 270, scale);
        t->doCenter = centred;
        h.stage().addChild(t);
        t->init();
        return t;
    }

};

void expectNearColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 4) {
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF),
                    static_cast<int>((expected >> shift) & 0xFF), tolerance)
            << std::hex << actual << " vs " << expected;
}

}  // namespace

// Each layer lands (reaches its final scale and stays there) at its own time, so the pop-in
// ripples outwards when centred and runs left to right when left-anchored.
TEST_F(PlimsyBabyTitleTest, LayersLandAtTheirTimesInBothLayouts) {
    struct Case {
        bool centred;
        std::array<double, 8> landing;
    };
    const std::array<Case, 2> cases = {{
        {true, {3.2, 2.8, 2.4, 2.0, 2.2, 2.6, 3.0, 3.4}},
        {false, {2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 3.4}},
    }};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centred ? "centred" : "left-anchored");
        auto t = onStage(c.centred, 0.8f);
        int completes = 0;
        t->onComplete = [&] { ++completes; };
        t->tweenPlimsyBaby();
        std::array<double, 8> landed{};
        const double start = h.time();
        while (h.time() - start < 3.6) {
            h.frames(1);
            for (int i = 0; i < 8; ++i) {
                if (t->layer(i)->scaleX() != 0.8f)
                    landed[i] = 0;
                else if (landed[i] == 0)
                    landed[i] = h.time() - start;
            }
        }
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(landed[i], c.landing[i], 1.5 / 60) << "layer " << i;
        EXPECT_EQ(completes, 1);
        t->removeFromParent(true);
    }
}

TEST_F(PlimsyBabyTitleTest, DrawingOrderAndLayout) {
    auto atlas = Assets::getAtlas();
    auto t = onStage(true);
    // back to front: Pl, im, s, y, y1, b1, a, B2
    const std::array<const char*, 8> order = {"Pl", "im", "s", "y", "y1", "b1", "a", "B2"};
    for (int k = 0; k < 8; ++k) {
        auto* img = dynamic_cast<engine::Image*>(t->getChildAt(k));
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->texture(), atlas->getTexture(order[k])) << k;
    }
    // Centred: every layer scales about its centre on the anchor.
    t->show();
    h.frames(1);
    auto b = t->layer(0)->getBounds(&h.stage());
    EXPECT_NEAR(b.x + b.width / 2, 480, 0.01);

    // Left-anchored: the anchor is the middle of the full-size title, whose top edge stays put
    // while the letters grow.
    auto left = onStage(false);
    EXPECT_EQ(left->titleY, 270 - 90);
    left->tweenPlimsyBaby();
    h.advance(0.5);
    const float topEdge = left->titleY;
    auto* pl = left->layer(0);
    EXPECT_NEAR(pl->x(), 480 - pl->width() / 2, 0.01);
    EXPECT_FLOAT_EQ(left->layer(5)->x(), pl->x());
    // The top edge is where the first letters float about, ten units up and down.
    auto seen = app_test::watchBobbing(h, {pl}, 6);
    EXPECT_NEAR(seen[0].lowest, topEdge - 10, 0.05);
    EXPECT_NEAR(seen[0].highest, topEdge + 10, 0.05);
}

// Each layer floats about the anchor in its own band, at its own pace (seconds from one top to
// the next), and a title made later floats in step: the bob follows the clock.
TEST_F(PlimsyBabyTitleTest, BobsByWallClock) {
    auto t = onStage(true);
    h.advance(0.37);
    app_test::expectBobbing(h, {{t->layer(2), 255, 285, 3.14}, {t->layer(6), 263, 277, 2.09}}, 7);
    auto later = onStage(true);
    h.frames(1);
    EXPECT_FLOAT_EQ(later->layer(2)->y(), t->layer(2)->y());
    EXPECT_FLOAT_EQ(later->layer(6)->y(), t->layer(6)->y());
}

TEST_F(PlimsyBabyTitleTest, PopInNeedsAParentAndPlaysTheSwirlOnlyWithSound) {
    auto loose = PlimsyBabyTitle::create();
    loose->init();
    loose->tweenPlimsyBaby();
    h.advance(4);
    EXPECT_EQ(loose->layer(0)->scaleX(), 0);
    EXPECT_EQ(played("Swirl"), 0);

    auto t = onStage(true);
    t->tweenPlimsyBaby();
    EXPECT_EQ(played("Swirl"), 1);
    t->hasSound = false;
    t->tweenPlimsyBaby();
    EXPECT_EQ(played("Swirl"), 1);
    // A second pop-in restarts every layer from nothing.
    h.advance(1);
    EXPECT_GT(t->layer(3)->scaleX(), 0);
    t->tweenPlimsyBaby();
    EXPECT_EQ(t->layer(3)->scaleX(), 0);
}

TEST_F(PlimsyBabyTitleTest, NothingBeforeInit) {
    auto t = PlimsyBabyTitle::create();
    h.stage().addChild(t);
    t->show();
    t->tweenColors();
    t->stopTweenColors();
    t->tweenPlimsyBaby();
    EXPECT_FALSE(t->isBuilt());
    EXPECT_EQ(t->numChildren(), 0);
    EXPECT_FALSE(t->isCycling());
    EXPECT_EQ(played("Swirl"), 0);
}

// One pass tints layer i with the palette entry (start + i) mod 8; the next pass never starts
// where the last one did, never at 7, and 0 comes twice as often as any other start.
TEST_F(PlimsyBabyTitleTest, ColourCycleAndNextStart) {
    engine::Random::seed(7);
    auto t = onStage(true);
    const int start = 0;  // the first pass starts at the first colour
    const int next = t->colorIndex();
    EXPECT_NE(next, start);
    // A pass lasts 144 frames; the next one may have moved a frame's worth when we look.
    h.frames(144);
    for (int i = 0; i < 8; ++i)
        expectNearColour(t->layer(i)->color(), PlimsyBabyTitle::COLORS[(start + i) % 8]);
    EXPECT_TRUE(t->isCycling());
    h.frames(144);
    for (int i = 0; i < 8; ++i)
        expectNearColour(t->layer(i)->color(), PlimsyBabyTitle::COLORS[(next + i) % 8]);

    // The rule for the next start: never the last one, never 7; after a start other than 0,
    // 0 is twice as likely as each of the five others left.
    int previous = t->colorIndex(), afterOther = 0, zeroAfterOther = 0;
    std::map<int, int> afterZero;
    for (int pass = 0; pass < 7000; ++pass) {
        t->tweenColors();
        const int s = t->colorIndex();
        ASSERT_NE(s, previous);
        ASSERT_GE(s, 0);
        ASSERT_LT(s, 7);
        if (previous == 0) {
            ++afterZero[s];
        } else {
            ++afterOther;
            zeroAfterOther += s == 0;
        }
        previous = s;
    }
    EXPECT_NEAR(zeroAfterOther / double(afterOther), 2.0 / 7, 0.03);
    const int zeros = std::accumulate(afterZero.begin(), afterZero.end(), 0,
                                      [](int n, const auto& kv) { return n + kv.second; });
    for (int s = 1; s < 7; ++s) EXPECT_NEAR(afterZero[s] / double(zeros), 1.0 / 6, 0.04) << s;
}

TEST_F(PlimsyBabyTitleTest, StopTweenColorsEndsTheCycle) {
    auto t = onStage(true);
    h.advance(1);
    t->stopTweenColors();
    EXPECT_FALSE(t->isCycling());
    // The other layers finish their step; the last one stops where it was.
    const auto lastColour = t->layer(7)->color();
    h.advance(2);
    EXPECT_EQ(t->layer(0)->color(), PlimsyBabyTitle::COLORS[0]);
    EXPECT_EQ(t->layer(7)->color(), lastColour);
    h.advance(5);
    EXPECT_EQ(t->layer(0)->color(), PlimsyBabyTitle::COLORS[0]);
    t->stopTweenColors();  // again: nothing to stop

    t->tweenColors();
    EXPECT_TRUE(t->isCycling());
    h.advance(PlimsyBabyTitle::COLOR_SECONDS + 0.1);
    EXPECT_NE(t->layer(0)->color(), PlimsyBabyTitle::COLORS[0]);
}

TEST_F(PlimsyBabyTitleTest, TouchPopsAgainOrTurnsWhiteWithShift) {
    auto t = onStage(true);
    t->show();
    h.advance(1);
    h.tap(480, 270);
    EXPECT_LT(t->layer(0)->scaleX(), 1);  // popping in again
    EXPECT_EQ(played("Swirl"), 1);

    h.advance(4);
    h.key(true, engine::Keys::SHIFT, true);
    h.touchDown(1, 480, 270);
    h.touchUp(1, 480, 270);
    // White, and the new pass has only just begun to move away from it.
    for (int i = 0; i < 8; ++i)
        for (int shift : {0, 8, 16}) EXPECT_GE((t->layer(i)->color() >> shift) & 0xFF, 0xF0u) << i;
    EXPECT_EQ(t->layer(0)->scaleX(), 1);
    EXPECT_TRUE(t->isCycling());  // carries on from white
    h.key(false, engine::Keys::SHIFT, false);
}

TEST_F(PlimsyBabyTitleTest, DisposalCancelsEverything) {
    auto t = onStage(true);
    t->tweenPlimsyBaby();
    h.advance(0.5);
    const auto before = h.stage().juggler().size();
    t->removeFromParent(true);
    EXPECT_FALSE(t->isCycling());
    h.frames(1);
    EXPECT_LT(h.stage().juggler().size(), before);
    EXPECT_EQ(h.stage().juggler().size(), 0u);
}
