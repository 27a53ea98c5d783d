/*
 * Runs the intro scene on a simulated stage and checks both what it has at once and what it brings
 * in later by the clock: logo, title, balloon effect, home button and guide hand. The fixture's
 * open() builds the scene and puts it on the stage; until() then moves the harness clock to a
 * moment counted from the opening, usually just before and just after something is due. Settings
 * that decide what gets built are written before open().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "Assets.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "settings/Settings.h"
#include "shell/IntroScene.h"
#include "tests/app/support/AppFixture.h"
#include "utils/ModeCheck.h"
#include "utils/SoundManager.h"
#include "widgets/GuideHand.h"
#include "widgets/PlimsyBabyTitle.h"
#include "widgets/VDButton.h"
#include "widgets/VandrelLogo.h"

using engine::testing::Harness;
using scenes::IntroScene;

namespace {

class IntroSceneTest : public app_test::StageFixture {
  protected:
    IntroScene& open() {
        intro = IntroScene::create();
        h.stage().addChild(intro);
        return *intro;
    }
    // Runs until `when` seconds after the intro was opened.
    void until(double when) {
        // The clock is not reset between scenes, so only the remaining time is advanced: with
        // opened at 20 and the clock at 23, until(8) advances by 5. A moment already past advances
        // nothing.
        if (when > h.time() - opened) h.advance(when - (h.time() - opened));
    }

    // This reference keeps the scene alive after it leaves the stage, so a test can still question
    // it then.
    std::shared_ptr<IntroScene> intro;
    // Harness time the scene's age is counted from. open() does not set it, so a test opening
    // several scenes must do so itself.
    double opened = 0;
};

}  // namespace

TEST_F(IntroSceneTest, BuiltWithoutHomeAndWithAds) {
    auto& s = open();
    EXPECT_FALSE(s.showHome);
    EXPECT_TRUE(s.showAds());
    EXPECT_EQ(Settings::introCount(), 1);
    auto* bg = dynamic_cast<engine::Image*>(s.getChildAt(0));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->texture(), Assets::getTexture("BlueBurst"));
    EXPECT_FALSE(s.title()->doCenter);
    EXPECT_FLOAT_EQ(s.title()->scaleEnd, 1);
    EXPECT_FLOAT_EQ(s.logo()->scaleX(), 0);
    EXPECT_FLOAT_EQ(s.logo()->x(), 480);
    auto sound = s.soundButton()->getBounds(&s);
    EXPECT_NEAR(sound.x, 10, 0.01);
    EXPECT_NEAR(sound.y + sound.height, 530, 0.01);
}

// The home button after 8 s (0.2 s under a debugging runtime); the guide hand at it after 10 s
// on the first intro and after 20 s on every later one.
TEST_F(IntroSceneTest, HomeButtonThenGuideHand) {
    struct Case {
        bool debugRuntime;
        double introsBefore;
        double homeAt, handAt;
    };
    // The second case raises the count to 5, a later intro, so the hand waits 20 s. The third
    // shows that a debugging runtime hurries only the button.
    const std::array<Case, 3> cases = {{
        {false, 0, 8, 10},
        {false, 4, 8, 20},
        {true, 0, 0.2, 10},
    }};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handAt + c.homeAt);
        utils::ModeCheck::setDebugPlayer(c.debugRuntime);
        // Written before open(), because opening adds one to the count.
        Settings::introCount(c.introsBefore);
        opened = h.time();
        auto& s = open();
        EXPECT_EQ(Settings::introCount(), c.introsBefore + 1);
        until(c.homeAt - 0.05);
        EXPECT_EQ(s.homeBtn(), nullptr);
        until(c.homeAt + 0.02);
        ASSERT_NE(s.homeBtn(), nullptr);
        EXPECT_EQ(s.homeBtn()->name(), "backButton");
        EXPECT_EQ(s.homeBtn()->parent(), &s);
        until(c.handAt - 0.05);
        EXPECT_EQ(s.guideHand(), nullptr);
        until(c.handAt + 0.02);
        ASSERT_NE(s.guideHand(), nullptr);
        EXPECT_EQ(s.guideHand()->direction(), sprites::GuideHand::RIGHT);
        EXPECT_TRUE(s.guideHand()->toolTip);
        auto home = s.homeBtn()->getBounds(&s);
        EXPECT_NEAR(s.guideHand()->startPosition().x, home.x + home.width, 0.5);
        // The old scene is disposed of before the next case, so its pending calls cannot run into
        // that case.
        intro->removeFromParent(true);
        intro.reset();
    }
}

TEST_F(IntroSceneTest, LogoThenTitleThenBalloons) {
    Settings::hasMenuParticles(true);
    auto& s = open();
    ASSERT_NE(s.particles(), nullptr);
    EXPECT_FALSE(s.particles()->isEmitting());
    until(0.95);
    EXPECT_EQ(played("DDROP"), 0);
    EXPECT_FLOAT_EQ(s.logo()->scaleX(), 0);
    until(1.02);
    EXPECT_EQ(played("DDROP"), 1);
    EXPECT_GT(s.logo()->scaleX(), 0);
    until(3.15);
    EXPECT_FALSE(s.title()->isBuilt());
    EXPECT_EQ(played("Swirl"), 0);
    until(3.25);
    EXPECT_TRUE(s.title()->isBuilt());
    EXPECT_EQ(played("Swirl"), 1);
    until(6.55);
    EXPECT_FALSE(s.particles()->isEmitting());
    until(6.7);
    EXPECT_TRUE(s.particles()->isEmitting());
}

TEST_F(IntroSceneTest, WithoutMenuParticlesNoBalloonEffect) {
    Settings::hasMenuParticles(false);
    auto& s = open();
    EXPECT_EQ(s.particles(), nullptr);
    EXPECT_FALSE(s.title()->onComplete);
    until(8);
    EXPECT_TRUE(app_test::findAll<engine::ParticleSystem>(s).empty());
    EXPECT_TRUE(s.title()->isBuilt());
}

TEST_F(IntroSceneTest, SoundButtonTogglesTheSetting) {
    auto& s = open();
    auto atlas = Assets::getAtlas();
    EXPECT_EQ(s.soundButton()->upState(), atlas->getTexture("BtnSoundUp"));
    auto b = s.soundButton()->getBounds(&h.stage());
    h.tap(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_FALSE(Settings::hasSound());
    EXPECT_EQ(s.soundButton()->upState(), atlas->getTexture("BtnSoundNo"));
    // The logo and the title that follow are silent.
    until(4);
    // At 4 s both sounds are past due (about 1 s and 3.2 s), so a sum of 0 means they were muted,
    // not merely late.
    EXPECT_EQ(played("DDROP") + played("Swirl"), 0);
    h.tap(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_TRUE(Settings::hasSound());
    EXPECT_EQ(s.soundButton()->upState(), atlas->getTexture("BtnSoundUp"));
}

TEST_F(IntroSceneTest, DisposalCancelsThePendingCalls) {
    Settings::hasMenuParticles(true);
    open();
    // Half a second is before the logo's turn, so everything is still pending; the 25 s below pass
    // even the latest hand, at 20 s.
    h.advance(0.5);
    intro->removeFromParent(true);
    h.advance(25);
    EXPECT_EQ(played("DDROP") + played("Swirl"), 0);
    EXPECT_EQ(intro->homeBtn(), nullptr);
    EXPECT_EQ(intro->guideHand(), nullptr);
    EXPECT_EQ(h.stage().juggler().size(), 0u);
}
