#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "Assets.h"
#include "Game.h"
#include "Txt.h"
#include "engine/ads/RecordingInterstitialAds.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Event.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"
#include "guardian/AdvancedSettingsWindow.h"
#include "guardian/HelpOverlay.h"
#include "guardian/QuickSettingsWindow.h"
#include "guardian/SettingsScene.h"
#include "shell/PopUpTV.h"
#include "tests/app/support/AppFixture.h"
#include "utils/ModeCheck.h"
#include "widgets/GuideHand.h"
#include "widgets/ProgressBar.h"
#include "widgets/ScrollIndicator.h"
#include "widgets/VDButton.h"

using scenes::SettingsScene;

namespace {

// Holds one hub at a time on a bare stage. Tests choose between open, which leaves the visit count
// as it is, and openLater, which makes sure the visit is not the first.
class HubTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        Settings::showFirstTimePopups = false;
        // These two are static and outlive a scene, so without fixed starting values the ad rhythm
        // and the help style would depend on which tests ran before.
        SettingsScene::adCnt = 10;
        SettingsScene::mode = true;
        Game::setAdServices(nullptr, &second);
    }
    void TearDown() override {
        // The scene goes while the ad recorder is still registered. After that the pointer to it
        // is cleared, because the recorder is a member and dies with the fixture.
        if (scene) scene->removeFromParent(true);
        scene.reset();
        Game::setAdServices(nullptr, nullptr);
        utils::ModeCheck::setDebugPlayer(false);
        StageFixture::TearDown();
    }
    SettingsScene& open() {
        if (scene) scene->removeFromParent(true);
        scene = SettingsScene::create();
        h.stage().addChild(scene);
        return *scene;
    }
    SettingsScene& openLater() {
        // Raises a low count to 2 and leaves a higher one alone: 0 becomes 2, 5 stays 5.
        Settings::settingsCount(std::max(2.0, Settings::settingsCount()));
        return open();
    }
    void dragList(engine::ui::ScrollContainer& list) {
        auto b = list.getBounds(&h.stage());
        // The finger starts 40 units above the list's bottom edge and moves up in ten steps of 20,
        // 200 units in all. The second afterwards gives the list time to settle.
        const float x = b.x + b.width / 2, y = b.y + b.height - 40;
        h.touchDown(2, x, y);
        for (int i = 1; i <= 10; ++i) h.touchMove(2, x, y - 20.f * i);
        h.touchUp(2, x, y - 200);
        h.advance(1);
    }

    // A running total over all visits of a test, since the recorder is not replaced along with the
    // scene.
    int interstitials() const { return second.requestCount(); }

    std::shared_ptr<SettingsScene> scene;
    engine::ads::RecordingInterstitialAds second;
};

}  // namespace

TEST_F(HubTest, InterstitialOnTheFirstVisitWithoutIntroductionThenEveryFourth) {
    open();  // the very first visit shows the introduction and no interstitial
    h.advance(0.3);
    ASSERT_NE(scene->popUp(), nullptr);
    EXPECT_EQ(interstitials(), 0);
    // Entry 0 is visit 2. The total rises at visits 2, 6 and 10, which are entries 0, 4 and 8.
    const std::array<int, 9> expected{1, 1, 1, 1, 2, 2, 2, 2, 3};
    for (std::size_t visit = 0; visit < expected.size(); ++visit) {
        // Uses open rather than openLater, so the introduction stays away only if the hub itself
        // has counted the earlier visit.
        open();
        h.advance(0.3);
        EXPECT_EQ(scene->popUp(), nullptr);
        EXPECT_EQ(interstitials(), expected[visit]) << "visit " << visit + 2;
    }
}

TEST_F(HubTest, IntroductionThenAHandAtHelpWhichGoesWithTheHelpThenAHandAtHome) {
    auto& s = open();
    h.advance(0.3);
    ASSERT_NE(s.popUp(), nullptr);
    EXPECT_EQ(s.popUp()->titleField().text(), Txt::settings);
    s.popUp()->close();
    // The hand is due 5 s after the introduction closes: nothing at 4.9 s, there at 5.1 s.
    h.advance(4.9);
    EXPECT_EQ(s.helpHint(), nullptr);
    h.advance(0.2);
    ASSERT_NE(s.helpHint(), nullptr);
    EXPECT_EQ(s.helpHint()->direction(), sprites::GuideHand::LEFT);

    tapOn(s.helpButton());
    EXPECT_EQ(s.helpHint(), nullptr);
    ASSERT_NE(s.helpOverlay(), nullptr);
    EXPECT_TRUE(s.helpOverlay()->visible());
    // Longer than the 6.5 s that suffice further down once the help is closed, so a wait that ran
    // on behind the open help would show up here.
    h.advance(7);
    EXPECT_EQ(s.homeHint(), nullptr) << "not while the help is open";
    tapOn(s.helpButton());  // a second press while it is open brings no second watcher
    h.tap(480, 300);        // the picture hides itself when touched
    h.advance(6.5);
    ASSERT_NE(s.homeHint(), nullptr);
    EXPECT_EQ(s.homeHint()->direction(), sprites::GuideHand::RIGHT);
    int homeHands = 0;
    for (const auto& c : s.children())
        if (c.get() == s.homeHint()) ++homeHands;
    EXPECT_EQ(homeHands, 1);

    // The introduction again brings one hand at help, not a second.
    tapOn(s.infoButton());
    h.advance(0.3);
    ASSERT_NE(s.popUp(), nullptr);
    s.popUp()->close();
    h.advance(5.5);
    int helpHands = 0;
    // Every guide hand among the children except the one at home is counted, so a second hand at
    // help would make this 2.
    for (const auto& c : s.children())
        if (auto* g = dynamic_cast<sprites::GuideHand*>(c.get()); g && g != s.homeHint()) ++helpHands;
    EXPECT_EQ(helpHands, 1);
}

TEST_F(HubTest, HelpOpensInTheOtherStyleOnTheNextVisit) {
    // One entry per visit. The style has to alternate, so visits 1 and 3 agree and visit 2
    // differs.
    std::array<bool, 3> styles{};
    for (bool& style : styles) {
        auto& s = openLater();
        h.advance(0.3);
        tapOn(s.helpButton());
        ASSERT_NE(s.helpOverlay(), nullptr);
        style = s.helpOverlay()->openZoom();
        h.tap(480, 300);
        h.advance(1);
        tapOn(s.helpButton());  // the same overlay again within the visit
        EXPECT_EQ(s.helpOverlay()->openZoom(), style);
    }
    EXPECT_NE(styles[0], styles[1]);
    EXPECT_EQ(styles[0], styles[2]);
}

TEST_F(HubTest, SoundButtonTogglesAndMusicButtonNeverDoes) {
    Settings::hasSound(true);
    Settings::hasMusic(true);
    auto& s = openLater();
    h.advance(0.3);
    tapOn(s.soundButton());
    EXPECT_FALSE(Settings::hasSound());
    EXPECT_EQ(s.soundButton().upState(), Assets::getAtlas()->getTexture("BtnSoundNo"));
    tapOn(s.soundButton());
    EXPECT_TRUE(Settings::hasSound());
    EXPECT_EQ(s.soundButton().upState(), Assets::getAtlas()->getTexture("BtnSoundUp"));
    // Music starts switched on, so a tap that did get through would show as a change to off.
    tapOn(s.musicButton());
    EXPECT_TRUE(Settings::hasMusic());
    EXPECT_FALSE(s.musicButton().enabled());
}

TEST_F(HubTest, AdvancedWindowIsBuiltOncePerVisitAndItsHintGoesAtItsFirstScroll) {
    auto& s = openLater();
    h.advance(0.3);
    ASSERT_NE(s.scrollHint(), nullptr) << "the quick window's hint";
    dragList(s.quickWindow().scrollList());
    EXPECT_EQ(s.scrollHint(), nullptr);

    tapOn(s.advancedButton());
    // The bar is on screen right after the tap, before the window is ready. Later it is only taken
    // off its parent; the object stays, which is why the test looks at parent and not for null.
    ASSERT_NE(s.progressBar(), nullptr);
    EXPECT_NE(s.progressBar()->parent(), nullptr);
    h.advance(0.3);
    EXPECT_TRUE(s.advancedShowing());
    ASSERT_NE(s.advancedWindow(), nullptr);
    EXPECT_EQ(s.progressBar()->parent(), nullptr);
    EXPECT_EQ(s.advancedButton().upState(), Assets::getAtlas()->getTexture("BtnSettingsDown"));
    EXPECT_NE(s.scrollHint(), nullptr) << "the advanced window's own hint";
    // Kept to prove that later switches bring back this very window rather than a new one.
    auto* first = s.advancedWindow();

    tapOn(s.advancedButton());
    h.advance(0.3);
    EXPECT_FALSE(s.advancedShowing());
    EXPECT_EQ(s.scrollHint(), nullptr) << "the quick window's hint was dismissed already";
    EXPECT_EQ(s.advancedButton().upState(), Assets::getAtlas()->getTexture("BtnSettingsUp"));
    // A child with a higher index is drawn in front, so the quick window now covers the advanced
    // one.
    EXPECT_GT(s.getChildIndex(&s.quickWindow()), s.getChildIndex(first));
    EXPECT_TRUE(s.quickWindow().visible());
    EXPECT_FALSE(first->visible()) << "covered, so not drawn";

    tapOn(s.advancedButton());
    h.advance(0.3);
    EXPECT_EQ(s.advancedWindow(), first);
    EXPECT_EQ(s.advancedWindowsBuilt(), 1);
    // This hint was never dismissed by a scroll, so it returns with its window, unlike the quick
    // window's.
    ASSERT_NE(s.scrollHint(), nullptr);
    dragList(first->scrollList());
    EXPECT_EQ(s.scrollHint(), nullptr);
    tapOn(s.advancedButton());
    h.advance(0.3);
    tapOn(s.advancedButton());
    h.advance(0.3);
    EXPECT_EQ(s.scrollHint(), nullptr) << "dismissed for the rest of the visit";
}

TEST_F(HubTest, TestMenuOnlyUnderADebuggingRuntimeAndOnlyForScreensThisBuildHas) {
    auto& plain = openLater();
    EXPECT_EQ(plain.testsButton(), nullptr);
    EXPECT_EQ(plain.testPanel(), nullptr);

    utils::ModeCheck::setDebugPlayer(true);
    // A copy, although sceneRegistry hands out the live map: auto drops the reference, so the
    // erasing below leaves it whole.
    const auto saved = Game::sceneRegistry();
    for (const auto& t : SettingsScene::testScreens()) Game::sceneRegistry().erase(t.name);
    auto& none = openLater();
    EXPECT_EQ(none.testsButton(), nullptr) << "no demonstration screen is registered";

    // One registered name is enough for the button to appear. The factory only fills the entry, as
    // no item of the panel is tapped here.
    Game::sceneRegistry()["scenes::FilterScene"] = [] { return SettingsScene::create(); };
    auto& s = openLater();
    // Put back before the first ASSERT, which would leave the test early and pass the altered
    // registry on to other tests. The panel already has its items by now.
    Game::sceneRegistry() = saved;
    ASSERT_NE(s.testsButton(), nullptr);
    EXPECT_EQ(s.testsButton()->name(), "");
    ASSERT_NE(s.testPanel(), nullptr);
    ASSERT_EQ(s.testPanel()->items().size(), 1u);
    EXPECT_EQ(s.testPanel()->items()[0]->name(), "scenes::FilterScene");
    EXPECT_FALSE(s.testPanel()->visible());
    tapOn(*s.testsButton());
    EXPECT_TRUE(s.testPanel()->visible());
    // Time for the panel to slide in and rest at x 10. On the way out 1.1 s is enough to reach
    // -420, where it is hidden as well.
    h.advance(2.1);
    EXPECT_FLOAT_EQ(s.testPanel()->x(), 10);
    tapOn(*s.testsButton());
    h.advance(1.1);
    EXPECT_FLOAT_EQ(s.testPanel()->x(), -420);
    EXPECT_FALSE(s.testPanel()->visible());
}

TEST_F(HubTest, LeavingWritesTheStoreToDisk) {
    auto& s = openLater();
    h.advance(0.3);
    tapOn(s.soundButton());
    const bool sound = Settings::hasSound();
    // The test calls no flush of its own; reopening the store from the same directory then shows
    // whether leaving saved the switch.
    scene->removeFromParent(true);
    scene.reset();
    Settings::open(dir.path());
    EXPECT_EQ(Settings::hasSound(), sound);
}

namespace {

// The hub inside the shell, with stand-ins for the screens its buttons open.
class HubNavigationTest : public app_test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        writeAllDefaults();
        saved = Game::sceneRegistry();
        for (const char* name : {"scenes::IntroScene", "scenes::Welcome", "scenes::About",
                                 "scenes::UserScene"})
            Game::sceneRegistry()[name] = [name] {
                auto s = SettingsScene::create();
                s->setName(name);
                return s;
            };
        game = Game::create();
        h.stage().addChild(game);
        game->start(Assets::getTexture("startupHD"), std::make_shared<engine::AssetManager>(2));
        h.advance(0.3);
        // After start-up has written its own defaults.
        Settings::settingsCount(5);
        Settings::hasSceneTransitions(false);
        // Closes the scene that start-up opened, so each test begins without one and shows the hub
        // itself.
        game->closeScene();
    }
    void TearDown() override {
        // Static, so a shift left down would otherwise reach the next test.
        Game::shiftKey = false;
        game->removeFromParent(true);
        game.reset();
        Game::sceneRegistry() = saved;
        AppFixture::TearDown();
    }
    void press(engine::DisplayObject& b) {
        auto r = b.getBounds(&h.stage());
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::string reached() {
        auto* s = game->currentScene();
        // An empty name when no scene is open makes the comparison fail with a message instead of
        // crashing.
        return s ? s->name() : "";
    }

    engine::testing::Harness h;
    std::shared_ptr<Game> game;
    std::map<std::string, Game::SceneFactory> saved;
};

}  // namespace

TEST_F(HubNavigationTest, ButtonsLeadWhereTheySayAndShiftTakesReplayAndAboutToTheIntro) {
    struct Case {
        // A pointer to the accessor rather than to a button, because every case opens a new hub
        // with buttons of its own.
        sprites::VDButton& (SettingsScene::*button)() const;
        bool shift;
        std::string target;
    };
    const std::array<Case, 5> cases{{
        {&SettingsScene::welcomeButton, false, "scenes::Welcome"},
        {&SettingsScene::welcomeButton, true, "scenes::IntroScene"},
        {&SettingsScene::aboutButton, false, "scenes::About"},
        {&SettingsScene::aboutButton, true, "scenes::IntroScene"},
        {&SettingsScene::usersButton, false, "scenes::UserScene"},
    }};
    for (const Case& c : cases) {
        // From the second case on, the target of the previous press is still open and has to go
        // before the hub is shown again.
        if (game->currentScene()) game->closeScene();
        game->showScene("scenes::SettingsScene");
        auto* hub = dynamic_cast<SettingsScene*>(game->currentScene());
        ASSERT_NE(hub, nullptr);
        h.advance(0.3);
        // Shift goes down before the press and comes up after it, so it is held for the whole tap.
        if (c.shift) h.key(true, engine::Keys::SHIFT, true);
        press((hub->*c.button)());
        if (c.shift) h.key(false, engine::Keys::SHIFT, false);
        h.advance(0.6);
        EXPECT_EQ(reached(), c.target) << c.target << (c.shift ? " with shift" : "");
    }
}

TEST_F(HubNavigationTest, AButtonNamingAScreenThisBuildLacksKeepsTheHub) {
    Game::sceneRegistry().erase("scenes::About");
    game->showScene("scenes::SettingsScene");
    auto* hub = dynamic_cast<SettingsScene*>(game->currentScene());
    ASSERT_NE(hub, nullptr);
    h.advance(0.3);
    press(hub->aboutButton());
    // Well over the 0.6 s in which the other presses reach their target, so a late closing of the
    // hub would be noticed.
    h.advance(1.5);
    EXPECT_EQ(game->currentScene(), hub) << "not closed for nothing";
    EXPECT_EQ(hub->parent(), game.get());
    // With shift it leads to the intro, which the build has.
    h.key(true, engine::Keys::SHIFT, true);
    press(hub->aboutButton());
    h.key(false, engine::Keys::SHIFT, false);
    h.advance(0.6);
    EXPECT_EQ(reached(), "scenes::IntroScene");
}
