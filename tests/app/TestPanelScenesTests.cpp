#include <gtest/gtest.h>

#include "Assets.h"
#include "Game.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "engine/render/Screenshot.h"
#include "shell/MainMenu.h"
#include "tests/app/support/AppFixture.h"
#include <cstdlib>
#include <filesystem>
#include "demopages/DemoScene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TreeDump.h"
#include "shell/Scene.h"
#include "widgets/VDButton.h"

namespace {

struct TestPanelTest : app_test::StageFixture {
    TestPanelTest() : StageFixture(engine::testing::Harness::Painting::Gl) {}
    std::shared_ptr<Game> game;
    std::map<std::string, Game::SceneFactory> savedRegistry;
    void SetUp() override {
        StageFixture::SetUp();
        // Start-up routes nowhere: the test opens the pages itself.
        savedRegistry = Game::sceneRegistry();
        Game::sceneRegistry().erase("scenes::IntroScene");
        Game::sceneRegistry().erase("scenes::Welcome");
        Settings::hasSceneTransitions(false);
        game = Game::create();
        h.stage().addChild(game);
        game->start(Assets::getTexture("startupHD"), std::make_shared<engine::AssetManager>(2));
        h.advance(0.3);
        Settings::hasSceneTransitions(false);  // start-up wrote the defaults of a first run
    }
    void TearDown() override {
        game->removeFromParent(true);
        game.reset();
        Game::sceneRegistry() = savedRegistry;
        StageFixture::TearDown();
    }
};

}  // namespace

// Each page of the debugging test panel opens, lives through touches and fingers, and leaves
// through its home button with nothing of it left running.
TEST_F(TestPanelTest, EveryPageOpensAndLeavesThroughItsHomeButton) {
    const char* pages[] = {"scenes::TextureScene",     "scenes::TouchScene",    "scenes::TextScene",
                           "scenes::AnimationScene",   "scenes::CustomHitTestScene",
                           "scenes::MovieScene",       "scenes::FilterScene",   "scenes::BlendModeScene",
                           "scenes::RenderTextureScene", "scenes::BenchmarkScene", "scenes::MaskScene",
                           "scenes::ParticleScene",    "scenes::UITests",       "scenes::AdvertisingScene"};
    for (const char* name : pages) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Game::sceneRegistry().count(name));
        game->showScene(name);
        auto* scene = game->currentScene();
        ASSERT_TRUE(scene);
        std::weak_ptr<engine::DisplayObject> weak = scene->self();
        if (auto* demo = dynamic_cast<scenes::DemoScene*>(scene)) {
            EXPECT_GT(demo->numChildren(), 1);  // the page under the home button
        }
        h.advance(0.5);
        h.renderPixels();
        for (int id = 2; id < 5; ++id) h.touchDown(id, 200.f + id * 100, 300);
        for (int id = 2; id < 5; ++id) h.touchMove(id, 220.f + id * 100, 320);
        for (int id = 2; id < 5; ++id) h.touchUp(id, 220.f + id * 100, 320);
        h.advance(0.5);
        auto pixels = h.renderPixels();
        if (const char* out = std::getenv("PLIMSY_SCREENSHOT_DIR")) {
            std::string file = std::string(name).substr(8) + ".png";
            engine::savePng((std::filesystem::path(out) / file).string(), pixels);
        }
        // The home button in the top-left corner leads back to the main menu.
        auto homes = engine::testing::findVisible(h.stage(), [](engine::DisplayObject& o) {
            return o.name() == "backButton";
        });
        ASSERT_FALSE(homes.empty());
        auto b = homes.front()->getBounds(&h.stage());
        h.tap(b.x + b.width / 2, b.y + b.height / 2);
        h.advance(0.6);
        EXPECT_EQ(game->currentScene(), nullptr);
        ASSERT_TRUE(game->mainMenu());
        EXPECT_EQ(game->mainMenu()->parent(), game.get());
        EXPECT_TRUE(weak.expired());  // nothing keeps the page alive
    }
}

// The controls gallery: its live buttons and its radios show that a press arrived (the tester
// saw nothing happen and took them for dead).
TEST_F(TestPanelTest, TheGallerysButtonsAndRadiosShowWhatThePressDid) {
    game->showScene("scenes::UITests");
    h.advance(0.5);
    auto tapText = [&](const std::string& text) {
        auto found = engine::testing::findVisible(
            h.stage(), [&](engine::DisplayObject& o) { return o.displayText() == text; });
        ASSERT_FALSE(found.empty()) << text;
        auto b = found.front()->getBounds(&h.stage());
        h.tap(b.x + b.width / 2, b.y + b.height / 2);
        h.advance(0.2);
    };
    auto shows = [&](const std::string& text) {
        return !engine::testing::findVisible(h.stage(), [&](engine::DisplayObject& o) {
                    return o.displayText() == text;
                }).empty();
    };
    struct Case {
        const char* tap;
        const char* shown;
    } cases[] = {{"Play", "Pressed: Play"},
                 {"Next", "Pressed: Next"},
                 {"Disabled", "Pressed: Next"},  // a disabled button does nothing
                 {"36", "Matching Bubble Count: 36"},
                 {"8", "Matching Bubble Count: 8"}};
    EXPECT_TRUE(shows("Pressed: none"));
    for (const Case& c : cases) {
        tapText(c.tap);
        EXPECT_TRUE(shows(c.shown)) << c.tap;
    }
}
