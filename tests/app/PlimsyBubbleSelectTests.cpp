/*
 * Builds the bubble game menu screen on a test stage and checks where its three buttons and labels
 * stand over time. Two saved settings, menu movement and menu particles, decide between a still
 * menu and one that flies in and then floats, and whether fireflies are drawn. The timed tests
 * step the harness by fixed amounts and compare positions with the screen's own rest points or
 * with the expected sine curves. The last test removes the screen halfway through its entrance to
 * show that no timer or tween keeps it alive.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Clock.h"
#include "engine/text/TextField.h"
#include "shell/PlimsyBubbleSelect.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/Bobbing.h"
#include "widgets/VDButton.h"

using scenes::PlimsyBubbleSelect;

namespace {

class PlimsyBubbleSelectTest : public app_test::StageFixture {
  protected:
    // Both settings are written before the screen is created and added, so whichever of those
    // steps reads them finds the test's values. The stage holds a reference as well as the caller,
    // so a test that wants the screen gone must drop both.
    std::shared_ptr<PlimsyBubbleSelect> open(bool movement, bool particles) {
        Settings::hasMenuMovment(movement);
        Settings::hasMenuParticles(particles);
        auto s = PlimsyBubbleSelect::create();
        h.stage().addChild(s);
        return s;
    }
    static constexpr std::array<PlimsyBubbleSelect::Item, 3> kItems{
        PlimsyBubbleSelect::Side, PlimsyBubbleSelect::Top, PlimsyBubbleSelect::Match};

    // Compares against the rest points the screen itself reports, so a change of layout does not
    // break these tests; the tests that check fixed coordinates do so on their own.
    void expectAtRest(const PlimsyBubbleSelect& s, float tolerance = 0.01f) {
        for (auto i : kItems) {
            EXPECT_NEAR(s.button(i).x(), s.buttonRest(i).x, tolerance) << i;
            EXPECT_NEAR(s.button(i).y(), s.buttonRest(i).y, tolerance) << i;
            EXPECT_NEAR(s.label(i).x(), s.labelRest(i).x, tolerance) << i;
            EXPECT_NEAR(s.label(i).y(), s.labelRest(i).y, tolerance) << i;
        }
    }
};

}  // namespace

TEST_F(PlimsyBubbleSelectTest, ButtonsOpenTheThreeBubbleGames) {
    auto s = open(false, false);
    // The buttons are named after the scene classes they stand for. Only these strings are
    // compared, and no button is tapped here.
    EXPECT_EQ(s->button(PlimsyBubbleSelect::Side).name(), "scenes::PlimsyBubblePop");
    EXPECT_EQ(s->button(PlimsyBubbleSelect::Top).name(), "scenes::PlimsyBubblePopTop");
    EXPECT_EQ(s->button(PlimsyBubbleSelect::Match).name(), "scenes::PlimsyBubbleMatch");
    EXPECT_EQ(s->label(PlimsyBubbleSelect::Side).text(), "Bubble Pop (Side)");
    EXPECT_EQ(s->label(PlimsyBubbleSelect::Top).text(), "Bubble Pop (Top)");
    EXPECT_EQ(s->label(PlimsyBubbleSelect::Match).text(), "Bubble Match");
    EXPECT_TRUE(s->showAds());
    // The two Bubble Pop pictures meet just right of the middle, tilted apart.
    auto side = s->button(PlimsyBubbleSelect::Side).getBounds(&h.stage());
    auto top = s->button(PlimsyBubbleSelect::Top).getBounds(&h.stage());
    EXPECT_NEAR(side.right(), 500, 0.5);
    EXPECT_NEAR(top.x, 500, 0.5);
    EXPECT_LT(s->button(PlimsyBubbleSelect::Side).rotation(), 0);
    EXPECT_GT(s->button(PlimsyBubbleSelect::Top).rotation(), 0);
}

// With movement off the first check comes before any frame has run, so the pieces must be placed
// at rest from the start. Five seconds is well past the three or so at which a moving menu begins
// to float.
TEST_F(PlimsyBubbleSelectTest, WithoutMenuMovementEverythingRestsAndNeverFloats) {
    auto s = open(false, false);
    expectAtRest(*s);
    h.advance(5);
    expectAtRest(*s);
    EXPECT_FALSE(s->isFloating());
}

TEST_F(PlimsyBubbleSelectTest, FliesInBouncesAndFloatsOnceTheTopLabelHasLanded) {
    auto s = open(true, false);
    // The pieces start outside the 960 by 540 stage: Side 200 units off the left edge, Top at 960
    // + 200 = 1160 off the right, Match below the bottom and the labels above the top.
    EXPECT_FLOAT_EQ(s->button(PlimsyBubbleSelect::Side).x(), -200);
    EXPECT_FLOAT_EQ(s->button(PlimsyBubbleSelect::Top).x(), 1160);
    EXPECT_GT(s->button(PlimsyBubbleSelect::Match).y(), 540);
    for (auto i : kItems) EXPECT_FLOAT_EQ(s->label(i).y(), -200);

    h.advance(2.02);  // the buttons have landed; the labels are still settling
    for (auto i : kItems) EXPECT_NEAR(s->button(i).x(), s->buttonRest(i).x, 0.01) << i;
    EXPECT_NEAR(s->button(PlimsyBubbleSelect::Match).y(), 400, 0.01);
    // These two steps bracket the start of the floating: not yet at 2.02 + 0.9 = 2.92 s, but
    // running at 3.04 s.
    h.advance(0.9);
    EXPECT_FALSE(s->isFloating());
    h.advance(0.12);  // 3.04 s
    ASSERT_TRUE(s->isFloating());

    // Then each picture and label floats in a band about where it landed, at its own pace
    // (seconds from one top to the next); the two Bubble Pop pictures a quarter bob apart.
    using Item = PlimsyBubbleSelect::Item;
    // The bands are the rest height plus and minus the swing, such as 180 ± 5 for Side and 400 ± 7
    // for Match. Seven seconds hold two full bobs of the slowest pieces, 2 × 3.14 = 6.28 s.
    const auto seen = app_test::expectBobbing(h,
                                              {
                                                  {&s->button(Item::Side), 175, 185, 3.14},
                                                  {&s->button(Item::Top), 175, 185, 3.14},
                                                  {&s->button(Item::Match), 393, 407, 2.51},
                                                  {&s->label(Item::Side), 111, 129, 3.14},
                                                  {&s->label(Item::Match), 281, 299, 3.14},
                                              },
                                              7);
    // The first top seen for Side may come before or after Top's, and fmod keeps the sign of its
    // first argument, so one period is added first. A difference of -2.355 becomes 0.785, which is
    // a quarter of 3.14.
    const double apart = std::fmod(seen[0].firstTop - seen[1].firstTop + 3.14, 3.14);
    EXPECT_NEAR(apart, 3.14 / 4, 0.05) << "the top picture leads the side one by a quarter bob";
}

TEST_F(PlimsyBubbleSelectTest, FloatsWithTheAppsFramesWhateverTheWallClockSays) {
    auto s = open(true, false);
    h.advance(3.1);
    ASSERT_TRUE(s->isFloating());
    // The milliseconds of the app's frames, as each frame begins.
    double t = 0;
    // The time is sampled inside the event because a reading one frame off would fail the check:
    // at 60 frames a second that is 0.033 radians, or up to 0.17 units on a swing of 5, against a
    // tolerance of 0.001.
    const auto listener = h.stage().addEventListener(engine::Event::ENTER_FRAME, [&](engine::Event&) {
        t = h.stage().juggler().elapsedTime() * 1000;
    });
    using Item = PlimsyBubbleSelect::Item;
    // The wall clock runs on between frames (a script's start, a stall of the machine): the
    // pictures stay where the frames put them, so two runs of a script float alike.
    for (double wallSeconds : {0.0, 0.7, 13.0, 0.0}) {
        // Moves the shared clock without running a frame. If the floating followed that clock, 0.7
        // s would shift the sine by 0.002 × 700 = 1.4 radians.
        engine::Clock::shared().advance(wallSeconds);
        h.frames(1);
        EXPECT_NEAR(s->button(Item::Side).y(), 180 + 5 * std::sin(0.002 * t), 1e-3) << wallSeconds;
        EXPECT_NEAR(s->button(Item::Top).y(), 180 + 5 * std::cos(0.002 * t), 1e-3) << wallSeconds;
        EXPECT_NEAR(s->button(Item::Match).y(), 400 + 7 * std::cos(0.0025 * t), 1e-3)
            << wallSeconds;
        for (auto i : {Item::Side, Item::Top})
            EXPECT_NEAR(s->label(i).y(), 120 + 9 * std::sin(0.002 * t), 1e-3) << wallSeconds;
        EXPECT_NEAR(s->label(Item::Match).y(), 290 + 9 * std::sin(0.002 * t), 1e-3) << wallSeconds;
    }
    // The listener refers to the local t, so it has to come off before this body ends, while the
    // stage lives on in the fixture.
    h.stage().removeEventListener(engine::Event::ENTER_FRAME, listener);
}

TEST_F(PlimsyBubbleSelectTest, FireFliesOnlyWithMenuParticlesAndTheyGoWithTheScreen) {
    for (bool particles : {false, true}) {
        auto s = open(true, particles);
        h.advance(1);
        ASSERT_EQ(s->particles() != nullptr, particles);
        if (particles) {
            EXPECT_EQ(s->getChildIndex(s->particles()), 0) << "behind everything";
            EXPECT_TRUE(h.stage().juggler().contains(s->particles()));
            EXPECT_GT(s->particles()->numParticles(), 0);
        }
        engine::ParticleSystem* ps = s->particles();
        // Removing the screen drops the stage's reference and reset() drops the test's, so the
        // weak pointer expires only if no tween, listener or timer still owns the screen.
        std::weak_ptr<PlimsyBubbleSelect> weak = s;
        s->removeFromParent();  // leaving the display list ends the scene
        s.reset();
        EXPECT_TRUE(weak.expired());
        // The screen left after one second, still flying in. Four more seconds run past the times
        // when its buttons would have landed and its floating would have begun.
        h.advance(4);  // nothing left behind acts on the gone screen
        if (ps) {
            EXPECT_FALSE(h.stage().juggler().contains(ps));
        }
    }
}
