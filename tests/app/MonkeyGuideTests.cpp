// The monkey's guide takes a grown-up's way through the child locks with real input: out of an
// activity through its menu, protection on or off (changing it on the way when asked), and into
// the settings hub by holding the main menu's button. The screens it names are the ones shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "Assets.h"
#include "Game.h"
#include "MonkeyGuide.h"
#include "Txt.h"
#include "activities/Activity.h"
#include "engine/assets/AssetManager.h"
#include "engine/testing/ScriptRunner.h"
#include "shell/MainMenu.h"
#include "tests/app/support/AppFixture.h"

namespace {
struct MonkeyGuideTest : app_test::StageFixture {
    std::shared_ptr<Game> game;
    std::map<std::string, Game::SceneFactory> savedRegistry;
    utils::MonkeyGuide guide;

    void SetUp() override {
        StageFixture::SetUp();
        savedRegistry = Game::sceneRegistry();
        // Start-up routes nowhere: each case opens its screen.
        Game::sceneRegistry().erase("scenes::IntroScene");
        Game::sceneRegistry().erase("scenes::Welcome");
        game = Game::create();
        h.stage().addChild(game);
        game->start(Assets::getTexture("startupHD"), std::make_shared<engine::AssetManager>(2));
        h.advance(0.3);
        game->showMainMenu();
        h.advance(2.5);
        ASSERT_TRUE(game->mainMenu());
    }
    void TearDown() override {
        game->removeFromParent(true);
        game.reset();
        Game::sceneRegistry() = savedRegistry;
        StageFixture::TearDown();
    }
    bool showing(const std::string& name) {
        auto now = guide.screensShowing(h.stage());
        return std::find(now.begin(), now.end(), name) != now.end();
    }
    // Runs the errand to its end through script lines; every screen named on the way is kept.
    std::vector<std::string> run(const std::string& errand, bool toggle) {
        std::vector<std::string> seen;
        engine::testing::ScriptRunner runner(h);
        guide.beginErrand(errand, toggle);
        for (int n = 0; n < 60; ++n) {
            std::string line = guide.nextStep(h.stage());
            if (line.empty()) break;
            EXPECT_EQ(runner.runText(line).code, engine::testing::ScriptResult::Done) << line;
            for (auto& s : guide.screensShowing(h.stage())) seen.push_back(s);
        }
        return seen;
    }
};
}  // namespace

TEST_F(MonkeyGuideTest, LeavesAnActivityThroughItsMenuWithProtectionOnAndOff) {
    struct Case {
        bool protectedMenu, toggle;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.protectedMenu ? "protected" : "unprotected") + (c.toggle ? ", lock pressed" : ""));
        Settings::hasMenuProtection(c.protectedMenu);
        ASSERT_TRUE(game->openScreen("scenes::PlimsyBalloons"));
        h.advance(2);
        ASSERT_TRUE(dynamic_cast<scenes::Activity*>(game->currentScene()));
        EXPECT_EQ(guide.errands(h.stage()), std::vector<std::string>{utils::MonkeyGuide::kLeave});
        auto seen = run(utils::MonkeyGuide::kLeave, c.toggle);
        // The menu was lit with the protection it had when it was opened.
        EXPECT_NE(std::find(seen.begin(), seen.end(),
                            utils::MonkeyGuide::menuName("scenes::PlimsyBalloons", c.protectedMenu)),
                  seen.end());
        h.advance(3);
        EXPECT_FALSE(game->currentScene());
        EXPECT_TRUE(showing("MainMenu"));
        EXPECT_EQ(Settings::hasMenuProtection(), c.toggle ? !c.protectedMenu : c.protectedMenu);
    }
}

TEST_F(MonkeyGuideTest, HoldsTheMainMenuSettingsButtonIntoTheHub) {
    ASSERT_TRUE(showing("MainMenu"));
    EXPECT_EQ(guide.errands(h.stage()), std::vector<std::string>{utils::MonkeyGuide::kSettingsHold});
    run(utils::MonkeyGuide::kSettingsHold, false);
    h.advance(2);
    EXPECT_EQ(game->currentName(), MainMenu::SETTINGS_NAME);
    EXPECT_TRUE(showing(MainMenu::SETTINGS_NAME));
    // The hub is no activity: nothing for a grown-up to get through here.
    EXPECT_TRUE(guide.errands(h.stage()).empty());
}

TEST_F(MonkeyGuideTest, EveryScreenListsTheRegistryTheMenusAndTheGuardiansWindows) {
    auto every = guide.everyScreen();
    auto has = [&](const std::string& n) { return std::find(every.begin(), every.end(), n) != every.end(); };
    for (const char* n : {"MainMenu", "scenes::About", "scenes::Benchmark", "scenes::UserScene",
                          "scenes::SettingsScene", "scenes::SettingsScene advanced window", "ParentalGate"})
        EXPECT_TRUE(has(n)) << n;
    for (bool p : {true, false}) EXPECT_TRUE(has(utils::MonkeyGuide::menuName("scenes::TenFingerPaint", p)));
    // The test panel's pages only where the debugging runtime shows the panel.
    EXPECT_EQ(has("scenes::TextureScene"), utils::ModeCheck::isDebugPlayer());
}

// Only the exit and clear-data questions are kept from the monkey; told to answer them, it
// checks that the app did what the answer asks.
TEST_F(MonkeyGuideTest, TheQuestionsThatEndOrWipeAndTheirOutcome) {
    EXPECT_TRUE(guide.endsOrWipes(Txt::closeApp));
    EXPECT_TRUE(guide.endsOrWipes(Txt::clearAllDataT));
    EXPECT_FALSE(guide.endsOrWipes("Auto Settings"));
    // The harness never quits, and the main menu is no welcome: both answers went unheeded.
    EXPECT_NE(guide.checkAnswer(h, Txt::closeApp), "");
    EXPECT_NE(guide.checkAnswer(h, Txt::clearAllDataT), "");
    EXPECT_EQ(guide.checkAnswer(h, "Auto Settings"), "");
}
