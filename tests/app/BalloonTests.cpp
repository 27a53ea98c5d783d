/*
 * Checks how a balloon answers touches, sways and goes away, on a stage whose time the tests
 * advance themselves. place() puts an upright balloon of known size on the stage, tapAt() turns a
 * point of its picture into a stage tap, and the tests then read its position, its pop state and
 * the recorded sounds. Size limits and nudging are shared settings, so each test sets them before
 * the call that depends on them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "activities/balloons/Balloon.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "settings/Settings.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/VDImage.h"

using sprites::Balloon;

namespace {

class BalloonTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine::Random::seed(11);
        Settings::hasBalloonNudging(true);
    }
    // A balloon of scale 1, upright, at (x, 300) on the stage.
    std::shared_ptr<Balloon> place(float x, float scale = 1) {
        auto b = Balloon::create();
        // With both limits equal, setRandomSize() has a single possible result, so the tests know
        // the scale exactly.
        Settings::balloonSizeMin(scale);
        Settings::balloonSizeMax(scale);
        b->setRandomSize();
        b->setPosition(x, 300);
        h.stage().addChild(b);
        // Comes after addChild(), because entering the stage starts the sway that would tilt the
        // balloon.
        b->setRotation(0);
        return b;
    }
    // A tap at a point of the picture, as fractions of its width and height.
    void tapAt(Balloon& b, float fx, float fy) {
        auto r = b.picture().getBounds(&h.stage());
        b.setRotation(0);
        h.tap(r.x + r.width * fx, r.y + r.height * fy);
    }
    int pops() const {
        int n = 0;
        // rfind from position 0 can match only at the start, so this counts the sounds whose id
        // begins with "pop".
        for (const auto& p : sounds.played())
            if (p.id.rfind("pop", 0) == 0) ++n;
        return n;
    }
};

TEST_F(BalloonTest, SizeNeverBelowTheMinimumEvenAboveTheMaximum) {
    Settings::balloonSizeMin(1.2);
    Settings::balloonSizeMax(0.5);
    for (int i = 0; i < 20; ++i) {
        auto b = Balloon::create();
        b->setRandomSize();
        EXPECT_FLOAT_EQ(b->scale(), 1.2f);
    }
    Settings::balloonSizeMin(0.2);
    Settings::balloonSizeMax(1.5);
    for (int i = 0; i < 50; ++i) {
        auto b = Balloon::create();
        b->setRandomSize();
        EXPECT_GE(b->scale(), 0.2f);
        EXPECT_LE(b->scale(), 1.5f);
        // The middle 70 % by 60 %.
        EXPECT_NEAR(b->hitRect().width, 0.7f * b->width(), 0.01);
        EXPECT_NEAR(b->hitRect().height, 0.6f * b->height(), 0.01);
    }
}

TEST_F(BalloonTest, MiddlePopsRimNudgesAwayFromTheTouchedSide) {
    struct Case {
        float fx, fy;
        int dir;  // -1 left, +1 right, 0 popped
    };
    // The middle spans 0.15 to 0.85 across and 0.2 to 0.8 down. So 0.3, 0.3 pops, 0.05 across is
    // on the left rim and pushes right, and 0.05 down lies above the middle.
    for (Case c : std::array<Case, 5>{{{0.5f, 0.5f, 0}, {0.3f, 0.3f, 0}, {0.05f, 0.5f, +1},
                                       {0.95f, 0.5f, -1}, {0.5f, 0.05f, 0}}}) {
        SCOPED_TRACE(::testing::Message() << c.fx << "," << c.fy);
        sounds.clearRecords();
        auto b = place(480);
        tapAt(*b, c.fx, c.fy);
        h.advance(0.6);
        // dir is 0 both for a pop and for the touch on the top rim; fy tells them apart, as only
        // the latter is at 0.05.
        if (c.dir == 0 && c.fy > 0.1f) {
            EXPECT_TRUE(b->isPopped());
            EXPECT_EQ(pops(), 1);
        } else if (c.dir != 0) {
            EXPECT_FALSE(b->isPopped());
            EXPECT_EQ(played("flick"), 1);
            const float moved = b->x() - 480;
            // Multiplying by dir makes a move in the expected direction positive: 70 to the left
            // gives -70 * -1 = 70, while a move the wrong way fails the lower bound.
            EXPECT_GE(moved * c.dir, 50);
            EXPECT_LE(moved * c.dir, 100);
        } else {
            // Above the middle 60 %: a rim touch in the middle column moves nothing.
            EXPECT_FALSE(b->isPopped());
            EXPECT_FLOAT_EQ(b->x(), 480);
        }
        b->removeFromParent(true);
    }
}

TEST_F(BalloonTest, NudgingOffEveryTouchPops) {
    Settings::hasBalloonNudging(false);
    auto b = place(480);
    tapAt(*b, 0.05f, 0.5f);
    EXPECT_TRUE(b->isPopped());
}

TEST_F(BalloonTest, NudgesStopAtTheEdges) {
    auto left = place(20);  // within a quarter width of the left edge
    left->nudgeLeft();
    h.advance(0.6);
    EXPECT_FLOAT_EQ(left->x(), 20);
    // At 60 it is far enough from the edge to move, but it must land on 1, a travel of 59.
    auto nearLeft = place(60);
    nearLeft->nudgeLeft();
    h.advance(0.6);
    EXPECT_FLOAT_EQ(nearLeft->x(), 1) << "never past x = 1";
    auto right = place(950);
    right->nudgeRight();
    h.advance(0.6);
    EXPECT_FLOAT_EQ(right->x(), 950);
    auto nearRight = place(900);
    const float quarter = nearRight->width() / 4;  // upright: it sways a little meanwhile
    nearRight->nudgeRight();
    h.advance(0.6);
    EXPECT_NEAR(nearRight->x(), 960 - quarter, 3);
}

TEST_F(BalloonTest, BurstsOpaqueOnceThenLeavesAndCallsBackAfterThreeSeconds) {
    auto b = place(480, 0.8f);
    // Starts translucent so that the alpha of 1 checked later can only come from the burst.
    b->setAlpha(0.73f);
    b->setColor(0x3366CC);
    int calls = 0;
    bool parentGoneAtCall = false;
    b->hitCallback = [&] {
        ++calls;
        parentGoneAtCall = b->parent() == nullptr && b->isDisposed();
    };
    tapAt(*b, 0.5f, 0.5f);
    EXPECT_TRUE(b->isPopped());
    EXPECT_FLOAT_EQ(b->alpha(), 1);
    EXPECT_FALSE(b->picture().visible());
    // 0.8 * 0.5 = 0.4. back() is the latest sound, so the pop has to be the last one played.
    EXPECT_NEAR(sounds.played().back().volume, 0.4, 1e-6) << "half its scale";
    ASSERT_NE(b->sunEffect(), nullptr);
    ASSERT_NE(b->explosionEffect(), nullptr);
    EXPECT_EQ(b->sunEffect()->startColor().toRgb(), 0x3366CCu);
    EXPECT_EQ(b->explosionEffect()->endColor().toRgb(), 0x3366CCu);
    tapAt(*b, 0.5f, 0.5f);  // a second touch on a popped balloon
    EXPECT_EQ(pops(), 1);
    h.advance(2.9);
    EXPECT_EQ(calls, 0);
    h.advance(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(parentGoneAtCall);
    h.advance(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(BalloonTest, SwaysBetweenOppositeAnglesOnStageOnly) {
    auto b = Balloon::create();
    EXPECT_FALSE(b->isSwaying());
    h.stage().addChild(b);
    EXPECT_TRUE(b->isSwaying());
    const int first = b->swayTarget();
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 24);
    h.advance(4.1);
    EXPECT_LT(b->swayTarget(), 0) << "the next step leans the other way";
    b->removeFromParent();
    EXPECT_FALSE(b->isSwaying());
}

TEST_F(BalloonTest, WithoutTouchItNeverPopsOrNudges) {
    auto b = place(480);
    b->setHasTouch(false);
    EXPECT_FALSE(b->useHandCursor());
    tapAt(*b, 0.5f, 0.5f);
    tapAt(*b, 0.05f, 0.5f);
    h.advance(0.6);
    EXPECT_FALSE(b->isPopped());
    EXPECT_FLOAT_EQ(b->x(), 480);
    EXPECT_TRUE(sounds.played().empty() || played("flick") == 0);
}

TEST_F(BalloonTest, DisposedMidBurstNothingIsLeftRunning) {
    auto b = place(480);
    int calls = 0;
    b->hitCallback = [&] { ++calls; };
    // Counted with the balloon already on stage, so its sway is included. After disposal the count
    // must fall below this, not just return to it.
    const auto before = h.stage().juggler().size();
    tapAt(*b, 0.5f, 0.5f);
    EXPECT_GT(h.stage().juggler().size(), before);
    b->removeFromParent(true);
    // Runs past the three seconds after which the callback would have come.
    h.advance(4);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(h.stage().juggler().size(), before) << "not even its sway";
}

}  // namespace
