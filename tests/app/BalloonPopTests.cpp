/*
 * Plays the balloon activity through its whole cycle: a wave is made balloon by balloon, popped,
 * cheered, and followed by the next wave after a touch or a wait. Time moves only when a test
 * advances it, so delays are checked by looking just before and just after the moment they end.
 * Other tests break into the cycle with a settings change, a pop-up, a reset or by leaving, and
 * check that exactly one wave, or none, comes of it. Where a balloon must be hit at a known place,
 * its tweens are removed first, or it would go on rising.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/particles/ParticleSystem.h"
#include "engine/testing/TextFit.h"
#include "engine/text/TextField.h"
#include "engine/ui/ToggleSwitch.h"
#include "shell/VDNumericStepper.h"
#include "tests/app/support/ActivityFixture.h"
#include "tests/app/support/SettingKey.h"

using scenes::PlimsyBalloons;

namespace {

class BalloonPopTest : public app_test::BalloonPopFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first so that the nudging setting below is the last word on it.
        BalloonPopFixture::SetUp();
        Settings::hasBalloonNudging(false);  // every touch pops
    }
    std::size_t count() { return scene->balloons().size(); }
    // Runs frames until the cheer shows (at most `seconds`).
    bool waitForCheer(double seconds = 4) {
        // Sixty frames count as one second, so the default allows 240. It stops at the frame in
        // which the cheer appears, and callers can measure later times from there.
        for (int i = 0; i < seconds * 60; ++i) {
            if (scene->congratulation()) return true;
            h.frames(1);
        }
        return scene->congratulation() != nullptr;
    }
    void closePopUp() {
        // A failed ASSERT leaves only this helper, not the test that called it: the tap is skipped
        // and the test goes on.
        ASSERT_NE(scene->popUp(), nullptr);
        tapOn(*scene->popUp()->closeButton());
    }
};

TEST_F(BalloonPopTest, AWaveIsExactlyTheCountMadeATenthOfASecondApart) {
    Settings::balloonsMax(5);
    open();
    EXPECT_EQ(count(), 1u) << "the first at once";
    // With the first balloon there at once, the other four come at 0.1, 0.2, 0.3 and 0.4 s.
    for (std::size_t n = 2; n <= 5; ++n) {
        h.advance(0.1);
        EXPECT_EQ(count(), n);
    }
    h.advance(10);
    EXPECT_EQ(count(), 5u);
    EXPECT_EQ(Settings::balloonPopCount(), 4) << "one more visit";
}

TEST_F(BalloonPopTest, ACountBetweenWholeNumbersFillsTheNextWholeOneAndStops) {
    Settings::balloonsMax(71.43);  // what the casual challenge preset stores
    open();
    // The first balloon comes at 0 s and 71 more a tenth apart, so the 72nd is due at 7.1 s. At 71
    // the count is still below 71.43, at 72 it is not.
    h.advance(7.3);
    EXPECT_EQ(count(), 72u);
    h.advance(2);
    EXPECT_EQ(count(), 72u);
}

TEST_F(BalloonPopTest, BalloonsStartBelowTheBottomAndRiseForTheirDrawnTime) {
    // Times are max(random x maximum, minimum): with a minimum of 15 and a maximum of 40 a
    // rise takes exactly 15 s about 15/40 of the time, else between 15 and 40 s.
    Settings::balloonsMax(40);
    Settings::balloonSpeedMin(15);
    Settings::balloonSpeedMax(40);
    open();
    EXPECT_GE(scene->balloons().front()->getBounds(&h.stage()).y, 540) << "wholly below";
    // When each balloon's first rise restarts, from below the bottom.
    std::map<const sprites::Balloon*, double> started, took;
    std::map<const sprites::Balloon*, float> lastY;
    // The last of the 40 balloons is made after about 3.9 s and may take 40 s for a rise, so 95 s
    // give each one a complete rise to measure.
    for (double t = 0; t < 95; t += 1.0 / 60) {
        h.frames(1);
        // The list is fetched again in each frame because the wave is still growing during the
        // first seconds.
        for (auto* b : scene->balloons()) {
            const float y = b->y();
            auto it = lastY.find(b);
            if (it != lastY.end()) {
                // Upward means a smaller y. The small margin keeps rounding from counting as
                // movement, and only the first start of each balloon is noted.
                if (y < it->second - 0.001f && !started.count(b)) started[b] = h.time();
                // A jump of more than 100 downwards within one frame is the return to the bottom,
                // not movement. The time since the noted start is then one full rise.
                if (y > it->second + 100 && started.count(b) && !took.count(b))
                    took[b] = h.time() - started[b];
            }
            lastY[b] = y;
        }
    }
    ASSERT_EQ(took.size(), 40u);
    int atMinimum = 0;
    for (auto& [b, seconds] : took) {
        EXPECT_GE(seconds, 15 - 0.05);
        EXPECT_LE(seconds, 40 + 0.05);
        if (std::abs(seconds - 15) < 0.05) ++atMinimum;
    }
    // Of 40 balloons 15 are expected at the minimum (40 x 15/40), with a standard deviation of
    // about 3. The limits of 6 and 26 leave room for chance but catch a wrong formula.
    EXPECT_GE(atMinimum, 6);
    EXPECT_LE(atMinimum, 26);
}

TEST_F(BalloonPopTest, SpeedsOutOfRangeReadAsTheDefaultsAndStayInTheStore) {
    Settings::balloonSpeedMin(0);
    Settings::balloonSpeedMax(NAN);
    Settings::balloonsMax(1e9);
    open();
    h.advance(1);
    // Ten balloons in one second and the one made at the start give 11.
    EXPECT_LE(count(), 11u) << "a huge count still makes one balloon a tenth of a second";
    EXPECT_DOUBLE_EQ(std::get<double>(*Settings::store().get(KEY(balloonSpeedMin))), 0);
    // NaN is not equal to itself, so an equality check would fail here even with the value kept.
    EXPECT_TRUE(std::isnan(std::get<double>(*Settings::store().get(KEY(balloonSpeedMax)))));
    scene->removeFromParent(true);
    Settings::balloonsMax(5);
    Settings::balloonSpeedMax(0);
    open();
    // A rise of no time would flicker every frame; it does not fit the key, so the balloons
    // rise in the default 15 to 40 s.
    auto* b = scene->balloons().front();
    int wraps = 0;
    float last = b->y();
    // Within 21 s a balloon that needs at least 15 s can return to the bottom once; the second
    // return could come at 30 s at the earliest.
    for (int i = 0; i < 60 * 21; ++i) {
        h.frames(1);
        if (b->y() > last + 100) ++wraps;
        last = b->y();
    }
    EXPECT_LE(wraps, 1);
}

TEST_F(BalloonPopTest, EverySecondBalloonSeeThroughWhenTransparencyIsOn) {
    for (bool on : {true, false}) {
        Settings::hasTransparentBallons(on);
        Settings::balloonsMax(6);
        open();
        h.advance(0.6);
        std::vector<float> alphas;
        for (auto* b : scene->balloons()) alphas.push_back(b->alpha());
        ASSERT_EQ(alphas.size(), 6u);
        // The condition reads as (on && i % 2): with the setting on, indices 1, 3 and 5 are
        // see-through; with it off, none is.
        for (std::size_t i = 0; i < alphas.size(); ++i)
            EXPECT_NEAR(alphas[i], on && i % 2 ? 0.73f : 0.99999f, 1e-5) << on << " " << i;
        scene->removeFromParent(true);
    }
}

TEST_F(BalloonPopTest, FiveFingersPopFiveBalloonsInOneFrame) {
    Settings::balloonsMax(5);
    open();
    h.advance(7);
    auto balloons = scene->balloons();
    ASSERT_EQ(balloons.size(), 5u);
    // Spread them so no finger lands on two.
    for (std::size_t i = 0; i < balloons.size(); ++i) {
        engine::juggler().removeTweens(balloons[i]);
        // The five stand at x 100, 280, 460, 640 and 820, on one height.
        balloons[i]->setPosition(100 + 180 * i, 300);
        balloons[i]->setRotation(0);
    }
    for (std::size_t i = 0; i < balloons.size(); ++i) {
        auto p = centreOf(balloons[i]->picture());
        // Queued under five different finger ids, the presses wait for the next frame and are
        // handled in that single one.
        h.touches().enqueue(10 + static_cast<int>(i), engine::TouchPhase::Began, p.x, p.y);
    }
    h.frames(1);
    for (auto* b : balloons) EXPECT_TRUE(b->isPopped());
}

TEST_F(BalloonPopTest, PoppingTheWaveCheersTheChildByName) {
    struct Case {
        std::string name;
        float height;
    };
    // The names lie at the edges of the three sizes: 10 letters still get the height of 300, 11
    // get 380, 24 characters still 380, and 26 need 480.
    for (const Case& c : std::array<Case, 5>{{{"Tom", 300},
                                              {"Maximilian", 300},
                                              {"Maximiliana", 380},
                                              {"Anna-Sophia Marie Louise", 380},
                                              {"Anna-Sophia Marie Louise Z", 480}}}) {
        SCOPED_TRACE(c.name);
        app_test::registerProductFonts();
        Settings::totName(c.name);
        open();
        popAll();
        ASSERT_TRUE(waitForCheer());
        EXPECT_EQ(scene->congratulation()->text(),
                  "Congratulations " + c.name + ", you Popped all the Balloons!");
        // Measured in the cheer's own coordinates, so the height does not depend on how far it has
        // grown at this moment.
        EXPECT_FLOAT_EQ(scene->congratulation()->getBounds(scene->congratulation()).height,
                        c.height);
        h.advance(2.5);  // grown to full size
        for (const auto& problem : engine::testing::textFitProblems(h.stage()))
            ADD_FAILURE() << problem;
        scene->removeFromParent(true);
    }
}

TEST_F(BalloonPopTest, TouchingTheCheerStartsTheNextWaveASecondLaterElseAfterFortyThree) {
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch);
        open();
        popAll();
        ASSERT_TRUE(waitForCheer());
        h.advance(2);  // grown
        if (touch) {
            tapOn(*scene->congratulation());
            EXPECT_EQ(scene->congratulation(), nullptr);
            EXPECT_EQ(scene->endStars(), nullptr);
            h.advance(0.95);
            EXPECT_EQ(count(), 0u);
            h.advance(0.1);
            EXPECT_EQ(count(), 1u);
        } else {
            // Counted from the cheer's appearance: shown at 41.9 s, gone at 42.05, the sky still
            // empty at 42.85, and the first balloon there at 43 s.
            h.advance(39.9);  // 41.9 s of display
            EXPECT_NE(scene->congratulation(), nullptr);
            h.advance(0.15);
            EXPECT_EQ(scene->congratulation(), nullptr);
            h.advance(0.8);
            EXPECT_EQ(count(), 0u);
            h.advance(0.15);
            EXPECT_EQ(count(), 1u);
        }
        scene->removeFromParent(true);
    }
}

TEST_F(BalloonPopTest, TargetEffectFollowsTheFirstTouchAndComesAndGoesAtAReset) {
    Settings::hasBalloonParticle(false);
    Settings::hasMenuProtection(false);
    open();
    EXPECT_EQ(scene->targetEffect(), nullptr);
    openLit();
    // The change is made on the panel's own toggle; the effect is looked for once the menu has
    // closed.
    panel().rowOf(KEY(hasBalloonParticle))->toggle->setSelected(true);
    closeMenu();
    ASSERT_NE(scene->targetEffect(), nullptr);
    h.advance(1);
    h.touchDown(4, 700, 120);
    EXPECT_FLOAT_EQ(scene->targetEffect()->x(), 700);
    EXPECT_FLOAT_EQ(scene->targetEffect()->y(), 120);
    h.touchUp(4, 700, 120);
    // The last child is drawn on top, so the effect must keep the highest index even though
    // balloons are added after it.
    EXPECT_EQ(scene->getChildIndex(scene->targetEffect()), scene->numChildren() - 1);

    openLit();
    panel().rowOf(KEY(hasBalloonParticle))->toggle->setSelected(false);
    closeMenu();
    EXPECT_EQ(scene->targetEffect(), nullptr);
}

TEST_F(BalloonPopTest, EffectsNeverTakeTheTouchesMeantForBalloons) {
    Settings::hasBalloonParticle(true);
    open();
    h.advance(6);
    auto* b = scene->balloons().front();
    engine::juggler().removeTweens(b);
    b->setPosition(300, 300);
    b->setRotation(0);
    // The target effect lies over the balloon, topmost.
    h.touchDown(2, 300, 300);
    h.touchUp(2, 300, 300);
    ASSERT_EQ(scene->getChildIndex(scene->targetEffect()), scene->numChildren() - 1);
    EXPECT_TRUE(b->isPopped());
    // And a burst's sparks are no obstacle for the next finger.
    auto* other = scene->balloons().back();
    engine::juggler().removeTweens(other);
    other->setPosition(300, 300);
    other->setRotation(0);
    h.tap(300, 300, 5);
    EXPECT_TRUE(other->isPopped());
}

TEST_F(BalloonPopTest, ANudgingOnlyChangeDoesNotRestart) {
    Settings::hasMenuProtection(false);
    open();
    // One second is time enough for the wave to be complete, so the list would not grow by itself
    // before the comparison below.
    h.advance(1);
    auto before = scene->balloons();
    openLit();
    panel().rowOf(KEY(hasBalloonNudging))->toggle->setSelected(true);
    closeMenu();
    // After a reset the next wave begins within 1.05 s, so a restart would have put other balloons
    // into the list by now.
    h.advance(1.5);
    EXPECT_EQ(scene->balloons(), before);
    EXPECT_TRUE(Settings::hasBalloonNudging());
}

TEST_F(BalloonPopTest, FirstVisitWaitsForThePopUp) {
    Settings::balloonPopCount(0);
    open(true);
    h.advance(3);
    EXPECT_EQ(count(), 0u);
    ASSERT_NE(scene->popUp(), nullptr);
    closePopUp();
    h.advance(0.05);
    EXPECT_EQ(count(), 1u);
    h.advance(1);
    EXPECT_EQ(count(), 5u);
}

TEST_F(BalloonPopTest, ReplayedPopUpStartsNothingAndTheWaveEndsWhenItCloses) {
    Settings::hasMenuProtection(false);
    open();
    popAll();
    // The info button's replay while the last balloons burst covers the sky.
    ASSERT_FALSE(scene->balloons().empty());
    menu().funcIntro(false);
    h.advance(5);
    EXPECT_EQ(count(), 0u);
    EXPECT_EQ(scene->congratulation(), nullptr) << "held back behind the pop-up";
    closePopUp();
    EXPECT_EQ(count(), 0u) << "the replay starts no wave";
    // The end display comes 0.2 s after it is free to start, so 0.3 s are enough for the cheer to
    // show.
    h.advance(0.3);
    EXPECT_NE(scene->congratulation(), nullptr) << "the child is not left on an empty sky";
}

TEST_F(BalloonPopTest, MenuChangeWhileTheFirstPopUpIsUpGivesOneWave) {
    Settings::hasMenuProtection(false);
    Settings::balloonPopCount(0);
    open(true);
    h.advance(1);
    openLit();
    panel().rowOf(KEY(balloonsMax))->stepper->setValue(6);
    closeMenu();
    h.advance(2);
    closePopUp();
    h.advance(3);
    // Both the menu change and the closing of the pop-up are occasions to start a wave. Two waves
    // of 6 would give 12.
    EXPECT_EQ(count(), 6u);
}

TEST_F(BalloonPopTest, AResetCancelsADelayedEndDisplay) {
    Settings::hasMenuProtection(false);
    open();
    popAll();
    // The last burst ends; the end display is then 0.2 s away.
    while (!scene->balloons().empty()) h.frames(1);
    scene->reset();
    h.advance(0.5);
    EXPECT_EQ(scene->congratulation(), nullptr);
    // This brings the time since the reset to 1.05 s, just past the second after which the new
    // wave begins.
    h.advance(0.55);
    EXPECT_EQ(count(), 1u);
}

TEST_F(BalloonPopTest, LeavingMidBurstLeavesNothingRunning) {
    // Taken before the scene exists, this number includes whatever the juggler already holds, so
    // the check at the end does not need an empty juggler.
    const auto before = engine::juggler().size();
    open();
    h.advance(6);
    auto balloons = scene->balloons();
    for (std::size_t i = 0; i < 2; ++i) tapBalloon(*balloons[i]);
    ASSERT_TRUE(balloons[0]->isPopped());
    scene->removeFromParent(true);
    // Gives up the test's own hold on the scene as well, so the frames that follow run without it.
    scene.reset();
    h.advance(5);
    EXPECT_EQ(engine::juggler().size(), before);
}

TEST_F(BalloonPopTest, PlaysWithoutAdvertising) {
    open();
    EXPECT_FALSE(scene->showAds());
    EXPECT_FALSE(scene->showHome);
}

}  // namespace
