/*
 * Checks the main menu on a simulated stage: where its parts rest, which of them sway or float,
 * when a display asks for an interstitial, and how exit is confirmed. show() writes the movement
 * setting before it builds the menu, since the menu reads it only then, and turns the quit and ad
 * callbacks into counters. Tests of motion advance the harness clock and compare angles or
 * positions, while the title is judged apart because it moves even with movement off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/runtime/Clock.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Alert.h"
#include "settings/Settings.h"
#include "shell/MainMenu.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/Bobbing.h"
#include "utils/SoundManager.h"
#include "widgets/PlimsyBabyTitle.h"
#include "widgets/VDButton.h"
#include "widgets/VDImage.h"
#include "widgets/VandrelLogo.h"

using engine::testing::Harness;

namespace {

// The tables give degrees and rotation() gives radians; -10 degrees becomes about -0.1745.
constexpr float kDeg = std::numbers::pi_v<float> / 180;

class MainMenuTest : public app_test::StageFixture {
  protected:
    // The callbacks are set before addChild(), because the first display already asks for an
    // interstitial and would otherwise go uncounted.
    MainMenu& show(bool movement) {
        Settings::hasMenuMovment(movement);
        menu = MainMenu::create();
        menu->quitApp = [this] { ++quits; };
        menu->showSecondNetworkAd = [this] { ++interstitials; };
        h.stage().addChild(menu);
        return *menu;
    }
    // Everything of the menu that could move, to compare over time.
    std::vector<float> pose() const {
        // Four values for each of eleven parts, 44 in all. The title is left out on purpose: it
        // bobs in both modes and would spoil the comparison for a still menu.
        std::vector<float> v;
        std::vector<engine::DisplayObject*> parts = {
            menu->bubble(0),          menu->bubble(1),         menu->bubble(2),
            menu->balloon(0),         menu->balloon(1),        menu->balloon(2),
            menu->bubblesButton(),    menu->paintButton(),     menu->balloonsButton(),
            menu->logo()->balloon(0), menu->logo()->balloon(3)};
        for (auto* p : parts) v.insert(v.end(), {p->x(), p->y(), p->rotation(), p->scaleX()});
        return v;
    }

    // Shared with the stage, so a test can take the menu off and show the same one again, or read
    // its parts after disposal.
    std::shared_ptr<MainMenu> menu;
    int quits = 0, interstitials = 0;
};

}  // namespace

TEST_F(MainMenuTest, ElementsAtRest) {
    auto& m = show(false);
    struct Case {
        engine::Image* image;
        std::uint32_t tint;
        float alpha, scale, x, y, degrees;
        bool centred;
    };
    // These are resting places, which is why the menu is built without movement: bubble 0 rests at
    // y 100 but floats between 145 and 155 once movement is on.
    const std::array<Case, 6> cases = {{
        {m.bubble(0), 0x00FF00, 1, 1, 140, 100, 20, true},
        {m.bubble(1), 0x0099FF, 1, 1.2f, 140, 80, 30, false},
        {m.bubble(2), 0xFFFF00, 1, 0.5f, 230, 80, 0, false},
        {m.balloon(0), 0x0000FF, 0.6f, 1.2f, 820, 170, -10, true},
        {m.balloon(1), 0xFF00FF, 0.6f, 1.4f, 800, 320, -20, true},
        {m.balloon(2), 0x00FF00, 0.5f, 0.8f, 685, 240, 15, true},
    }};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.image->color(), c.tint);
        EXPECT_FLOAT_EQ(c.image->alpha(), c.alpha);
        EXPECT_FLOAT_EQ(c.image->scaleX(), c.scale);
        EXPECT_FLOAT_EQ(c.image->x(), c.x);
        EXPECT_FLOAT_EQ(c.image->y(), c.y);
        EXPECT_NEAR(c.image->rotation(), c.degrees * kDeg, 1e-5);
        // A pivot away from 0 counts as centred; bubbles 1 and 2 keep pivot x at 0, so their x is
        // not their middle.
        EXPECT_EQ(c.image->pivotX() != 0, c.centred);
    }
    // The logo touches the top edge; exit and settings sit 10 from the bottom corners.
    auto logo = m.logo()->getBounds(&h.stage());
    EXPECT_FLOAT_EQ(m.logo()->scaleX(), 0.9f);
    EXPECT_FLOAT_EQ(m.logo()->x(), 480);
    EXPECT_NEAR(logo.y, 0, 0.5);
    auto exit = m.exitButton()->getBounds(&h.stage());
    EXPECT_NEAR(exit.x, 10, 0.01);
    EXPECT_NEAR(exit.y + exit.height, 530, 0.01);
    auto settings = m.settingsButton()->getBounds(&h.stage());
    EXPECT_NEAR(settings.x + settings.width, 950, 0.01);
    EXPECT_NEAR(settings.y + settings.height, 530, 0.01);
    EXPECT_NEAR(m.bubblesButton()->rotation(), -11 * kDeg, 1e-5);
    EXPECT_NEAR(m.balloonsButton()->rotation(), 11 * kDeg, 1e-5);
    auto paint = m.paintButton()->getBounds(&h.stage());
    EXPECT_NEAR(paint.x + paint.width / 2, 480, 0.01);
    EXPECT_NEAR(paint.y + paint.height / 2, 240, 0.01);

    EXPECT_EQ(m.bubblesButton()->name(), "scenes::PlimsyBubbleSelect");
    EXPECT_EQ(m.paintButton()->name(), "scenes::TenFingerPaint");
    EXPECT_EQ(m.balloonsButton()->name(), "scenes::PlimsyBalloons");
    EXPECT_EQ(m.settingsButton()->name(), "scenes::SettingsScene");
    EXPECT_EQ(m.exitButton()->name(), "");
    EXPECT_EQ(m.paintButton()->text(), "");
}

// The whole menu's shadow is there whatever the shadows setting says; the paint button's own
// follows it.
TEST_F(MainMenuTest, Shadows) {
    for (bool shadows : {false, true}) {
        SCOPED_TRACE(shadows);
        // Written before show(), so that each round's menu is built under its own value.
        Settings::hasShadows(shadows);
        auto& m = show(false);
        auto* own = dynamic_cast<engine::DropShadowFilter*>(m.filter().get());
        ASSERT_NE(own, nullptr);
        EXPECT_FLOAT_EQ(own->distance(), 12);
        EXPECT_FLOAT_EQ(own->alpha(), 0.5f);
        auto* paint = dynamic_cast<engine::DropShadowFilter*>(m.paintButton()->filter().get());
        // The filter is null exactly in the round with shadows off, so the distance check below
        // runs only in the other one.
        EXPECT_EQ(paint != nullptr, shadows);
        if (paint) {
            EXPECT_FLOAT_EQ(paint->distance(), 12);
        }
        // show() overwrites the pointer, so the old menu has to leave the stage first or two would
        // stand there in the second round.
        menu->removeFromParent(true);
    }
}

TEST_F(MainMenuTest, WithoutMovementNothingMovesButTheTitle) {
    auto& m = show(false);
    m.stopTweens();  // before the colour cycle exists: nothing happens
    m.startTweens();
    h.advance(0.45);
    // All eight layers are at full size within 0.45 s and no swirl was played: without movement
    // the title skips its popping in.
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(m.title()->layer(i)->scaleX(), 0.8f) << i;
    EXPECT_EQ(played("Swirl"), 0);
    EXPECT_EQ(m.paintButton()->rotation(), 0);
    EXPECT_FALSE(m.logo()->isSwaying());

    // Taken once the title has settled. The vectors are compared exactly, so even a tiny drift in
    // one part would fail.
    const auto before = pose();
    const float titleY = m.title()->layer(2)->y();
    const auto titleColour = m.title()->layer(0)->color();
    h.advance(3);
    EXPECT_EQ(pose(), before);
    EXPECT_NE(m.title()->layer(2)->y(), titleY);           // the title still bobs
    EXPECT_NE(m.title()->layer(0)->color(), titleColour);  // and cycles its colours
    EXPECT_EQ(m.bubble(0)->y(), 100);
}

TEST_F(MainMenuTest, WithMovement) {
    auto& m = show(true);
    EXPECT_NEAR(m.paintButton()->rotation(), 11 * kDeg, 1e-5);
    EXPECT_TRUE(m.logo()->isSwaying());

    // Two seconds in, the title is still popping in, with its swirl.
    h.advance(2.05);
    EXPECT_EQ(played("Swirl"), 1);
    EXPECT_NE(m.title()->layer(0)->scaleX(), 0.8f);

    // Sways, from creation: paint 11 -> -5 in 2.5 s, then +5; balloons A, B, C to +13, +15,
    // +10 in 3, 3.5 and 2.5 s, then back.
    struct Sway {
        engine::DisplayObject* object;
        double at;
        float degrees;
    };
    // One frame at 60 a second is added to each nominal time, so the angle due at 2.5 s is read at
    // about 2.517 s.
    const double built = 1 / 60.0;
    // Kept in order of time, because the loop below can only move the clock forward.
    const std::vector<Sway> sways = {
        {m.paintButton(), 2.5, -5}, {m.balloon(2), 2.5, 10}, {m.balloon(0), 3, 13},
        {m.balloon(1), 3.5, 15},    {m.paintButton(), 5, 5}, {m.balloon(2), 5, -10},
        {m.balloon(0), 6, -13},     {m.balloon(1), 7, -15},
    };
    for (const auto& s : sways) {
        // Entries that share a moment, such as the two at 2.5 s, are read without advancing again.
        // An angle may be off by 0.4 degrees.
        if (h.time() < s.at + built) h.advance(s.at + built - h.time());
        EXPECT_NEAR(s.object->rotation(), s.degrees * kDeg, 0.4 * kDeg) << s.at;
    }
    // Bubbles, balloons and the three game buttons float up and down, each in its own band and
    // at its own pace (seconds from one top to the next).
    app_test::expectBobbing(h,
                            {
                                {m.bubble(0), 145, 155, 3.14},
                                {m.bubble(1), 124, 136, 2.86},
                                {m.bubble(2), 123, 137, 2.09},
                                {m.balloon(0), 165, 175, 2.09},
                                {m.balloon(1), 314, 326, 2.86},
                                {m.balloon(2), 233, 247, 3.14},
                                {m.bubblesButton(), 155, 165, 3.14},
                                {m.paintButton(), 232, 248, 2.33},
                                {m.balloonsButton(), 127, 133, 3.14},
                            },
                            7.5);
    // The floating follows the clock, not the menu's age: a menu built later floats in step.
    auto later = MainMenu::create();
    h.stage().addChild(later);
    // One frame is enough to put the new menu's parts where the older menu's are.
    h.frames(1);
    EXPECT_FLOAT_EQ(later->bubble(0)->y(), m.bubble(0)->y());
    EXPECT_FLOAT_EQ(later->paintButton()->y(), m.paintButton()->y());
    later->removeFromParent(true);
}

TEST_F(MainMenuTest, MovementIsReadOnlyWhenBuilt) {
    auto& m = show(true);
    // Changed after building. If the menu looked at the setting while running, the two poses below
    // would be equal.
    Settings::hasMenuMovment(false);
    h.advance(1);
    const auto before = pose();
    h.advance(0.5);
    EXPECT_NE(pose(), before);
    EXPECT_TRUE(m.hasMovement());
}

// The first display of a run asks for an interstitial, then every sixth.
TEST_F(MainMenuTest, SecondNetworkInterstitialOnDisplaysOneSevenThirteen) {
    show(false);
    // Display 1 already happened inside show(), so it is judged from the counter; the loop starts
    // at 2.
    std::vector<int> asked = {interstitials == 1 ? 1 : 0};
    for (int display = 2; display <= 14; ++display) {
        const int before = interstitials;
        // Removed without disposal, so the same menu can be displayed again. Going on to 14 shows
        // that the display right after the thirteenth asks for nothing.
        menu->removeFromParent();
        h.frames(1);
        h.stage().addChild(menu);
        if (interstitials > before) asked.push_back(display);
    }
    EXPECT_EQ(asked, (std::vector<int>{1, 7, 13}));
}

TEST_F(MainMenuTest, ExitAsksFirst) {
    auto& m = show(true);
    h.advance(1);
    auto b = m.exitButton()->getBounds(&h.stage());
    // Taps the middle of the exit button as a finger would. The bounds are taken once and serve
    // all three presses.
    auto pressExit = [&] { h.tap(b.x + b.width / 2, b.y + b.height / 2); };

    pressExit();
    auto alert = m.exitAlert();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isOpen());
    EXPECT_EQ(alert->title(), "Exit Plimsy Baby");
    EXPECT_EQ(alert->message(),
              "Are you sure you wish to exit Plimsy Baby and return to your home screen?");
    // Stops the test here when the count is wrong, since the next lines index into the list.
    ASSERT_EQ(alert->buttons().size(), 2u);
    EXPECT_EQ(alert->buttons()[0]->label(), "Yes");
    EXPECT_EQ(alert->buttons()[1]->label(), "No");

    // "No" and closing without a button leave the menu as it was, still moving.
    const int children = m.numChildren();
    // The argument is the index of the button: 1 is "No", 0 is "Yes", and -1 stands for closing
    // without a button.
    alert->close(1);
    pressExit();
    m.exitAlert()->close(-1);
    EXPECT_EQ(quits, 0);
    // The menu drops its alert when it closes, so each press of exit brings a new question.
    EXPECT_FALSE(m.exitAlert());
    EXPECT_EQ(m.numChildren(), children);
    const float angle = m.paintButton()->rotation();
    h.advance(0.3);
    EXPECT_NE(m.paintButton()->rotation(), angle);
    EXPECT_TRUE(m.title()->isCycling());

    pressExit();
    m.exitAlert()->close(0);
    EXPECT_EQ(quits, 1);
}

TEST_F(MainMenuTest, StopAndStartTweensDriveOnlyTheTitleColours) {
    auto& m = show(true);
    h.advance(0.5);
    m.stopTweens();
    EXPECT_FALSE(m.title()->isCycling());
    const float angle = m.paintButton()->rotation();
    h.advance(0.2);
    EXPECT_NE(m.paintButton()->rotation(), angle);  // sways go on
    m.startTweens();
    EXPECT_TRUE(m.title()->isCycling());
}

TEST_F(MainMenuTest, DisposalStopsTheMotion) {
    auto& m = show(true);
    h.advance(0.5);
    // The fixture still holds the menu, so reading a bubble after disposal is valid until reset()
    // below.
    menu->removeFromParent(true);
    const float y = m.bubble(0)->y();
    h.advance(0.5);
    EXPECT_EQ(m.bubble(0)->y(), y);
    // An empty juggler shows that no tween or delayed call of the menu is left running.
    EXPECT_EQ(h.stage().juggler().size(), 0u);
    menu.reset();
}
