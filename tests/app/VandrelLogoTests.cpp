// The maker's logo under the title: its balloons sway, and shift with a touch replays its drop.
#include <gtest/gtest.h>

#include <array>
#include <numbers>

#include "engine/display/Stage.h"
#include "settings/Settings.h"
#include "tests/app/support/AppFixture.h"
#include "utils/SoundManager.h"
#include "widgets/VDImage.h"
#include "widgets/VandrelLogo.h"

using sprites::VandrelLogo;

namespace {

// The cases are written in degrees, while rotation() is in radians: 20 degrees times kDeg is about
// 0.349.
constexpr float kDeg = std::numbers::pi_v<float> / 180;

using VandrelLogoTest = app_test::StageFixture;

}  // namespace

// A swing from one end to the other takes 2 s, so samples at 2, 4 and 6 s catch a balloon at its
// first angle, its second and its first again.
TEST_F(VandrelLogoTest, BalloonsSwayBetweenTheirAngles) {
    auto logo = VandrelLogo::create();
    h.stage().addChild(logo);
    struct Case {
        int balloon;
        float first, second;
    };
    const std::array<Case, 4> cases = {{{0, -20, 10}, {1, -20, 10}, {2, 20, -10}, {3, 20, -10}}};
    for (auto& c : cases) {
        EXPECT_NEAR(logo->balloon(c.balloon)->rotation(),
                    VandrelLogo::BALLOON_DEG[c.balloon] * kDeg, 1e-4);
        EXPECT_NEAR(logo->balloon(c.balloon)->alpha(), VandrelLogo::BALLOONALPHA, 1e-6);
    }
    h.advance(2.0);
    for (auto& c : cases)
        EXPECT_NEAR(logo->balloon(c.balloon)->rotation(), c.first * kDeg, 0.3 * kDeg) << c.balloon;
    h.advance(2.0);
    for (auto& c : cases)
        EXPECT_NEAR(logo->balloon(c.balloon)->rotation(), c.second * kDeg, 0.3 * kDeg) << c.balloon;
    h.advance(2.0);
    for (auto& c : cases)
        EXPECT_NEAR(logo->balloon(c.balloon)->rotation(), c.first * kDeg, 0.3 * kDeg) << c.balloon;
}

TEST_F(VandrelLogoTest, StopBalloonsKeepsTheirAngles) {
    auto logo = VandrelLogo::create();
    h.stage().addChild(logo);
    // At 0.7 s the balloons are partway through their first swing, so the stop has to freeze them
    // between two ends; the exact comparison later allows no drift.
    h.advance(0.7);
    logo->stopBalloons();
    EXPECT_FALSE(logo->isSwaying());
    std::array<float, 4> angles{};
    for (int i = 0; i < 4; ++i) angles[i] = logo->balloon(i)->rotation();
    h.advance(3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(logo->balloon(i)->rotation(), angles[i]);
    logo->startBalloons();
    h.advance(0.5);
    EXPECT_NE(logo->balloon(0)->rotation(), angles[0]);
}

TEST_F(VandrelLogoTest, DropSoundOnlyOnStage) {
    Settings::volumeMenu(0.3);
    const double global = utils::SoundManager::getInstance().globalVolume();
    auto logo = VandrelLogo::create();
    logo->playKinletsSound();
    EXPECT_EQ(played("DDROP"), 0);
    h.stage().addChild(logo);
    logo->playKinletsSound();
    ASSERT_EQ(played("DDROP"), 1);
    EXPECT_NEAR(sounds.played().back().volume, 0.3 * global, 1e-9);
}

// Shift and a touch on a mark: the maker mark grows, the family mark drops with the drop sound
// 0.68 s into its fall, the balloons fly back to their places and sway again.
TEST_F(VandrelLogoTest, HiddenReplay) {
    auto logo = VandrelLogo::create();
    logo->setPosition(480, 60);
    h.stage().addChild(logo);
    h.tap(480, 60);  // without shift nothing happens
    EXPECT_EQ(logo->makerMark()->scaleX(), 1);

    h.key(true, engine::Keys::SHIFT, true);
    h.tap(480, 60);
    h.key(false, engine::Keys::SHIFT, false);
    // The start pose is checked straight after the tap. The stage is 960 by 540, so these bounds
    // put the objects below, left of or right of the visible area.
    EXPECT_LT(logo->makerMark()->scaleX(), 0.2f);
    EXPECT_FALSE(logo->isSwaying());
    EXPECT_GT(logo->balloon(0)->localToGlobal({0, 0}).y, 540);
    EXPECT_LT(logo->balloon(0)->localToGlobal({0, 0}).x, 0);
    EXPECT_GT(logo->balloon(3)->localToGlobal({0, 0}).x, 960);
    EXPECT_GT(logo->familyMark()->localToGlobal({0, 0}).y, 540);

    // The maker mark grows for 2.2 s before the fall begins. At 0.6 s the fall is 0.08 s short of
    // the sound; the next 0.15 s takes it to 0.75 s, past 0.68.
    h.advance(2.2 + 0.6);
    EXPECT_NEAR(logo->makerMark()->scaleX(), 1, 1e-6);
    EXPECT_EQ(played("DDROP"), 0);
    h.advance(0.15);
    EXPECT_EQ(played("DDROP"), 1);
    // 1.9 - 0.75 is what remains of the 1.9 s fall; the 2.95 s after it bring the balloons home.
    h.advance(1.9 - 0.75 + 2.95);
    EXPECT_NEAR(logo->familyMark()->y(), 10, 1e-4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(logo->balloon(i)->x(), VandrelLogo::BALLOON_X[i], 1e-3) << i;
        EXPECT_NEAR(logo->balloon(i)->y(), 0, 1e-3) << i;
    }
    EXPECT_TRUE(logo->isSwaying());
}

TEST_F(VandrelLogoTest, LeavingTheStageCancelsThePendingDrop) {
    auto logo = VandrelLogo::create();
    h.stage().addChild(logo);
    logo->replay();
    h.advance(2.2 + 0.3);  // the drop has started, its sound is pending
    logo->removeFromParent();
    // Off stage the sound would be silent anyway, so the logo goes back on before the clock runs
    // from 2.5 s to 3.5 s, past the 2.88 s at which the drop would have sounded.
    h.stage().addChild(logo);
    h.advance(1);
    EXPECT_EQ(played("DDROP"), 0);
}
