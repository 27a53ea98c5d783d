#include <gtest/gtest.h>

#include "tests/app/support/AppFixture.h"
#include "Assets.h"
#include "engine/display/Quad.h"
#include "engine/particles/ParticleSystem.h"
#include "Game.h"
#include "MainMenu.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TreeDump.h"
#include "scenes/Scene.h"
#include "sprites/VDButton.h"

namespace {
// A scene with one navigation button whose name the test chooses.
class FakeScene : public scenes::Scene {
public:
    static std::shared_ptr<FakeScene> create(const std::string& tag) {
        auto s = std::shared_ptr<FakeScene>(new FakeScene());
        s->initScene(false);
        s->setName(tag);
        s->button = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnRight"));
        s->button->setPosition(400, 200);
        s->addChild(s->button);
        return s;
    }
    std::shared_ptr<sprites::VDButton> button;
};

struct GameTest : app_test::StageFixture {
    std::shared_ptr<Game> game;
    std::map<std::string, Game::SceneFactory> savedRegistry;

    void SetUp() override {
        StageFixture::SetUp();
        savedRegistry = Game::sceneRegistry();
        for (const char* tag : {"A", "B", "C"})
            Game::sceneRegistry()[std::string("scenes::") + tag] = [tag] { return FakeScene::create(tag); };
        // Start-up routes to nothing here, so each test chooses its scenes itself.
        Game::sceneRegistry().erase("scenes::IntroScene");
        Game::sceneRegistry().erase("scenes::Welcome");
        // Nor does a touch on the main menu's pictures open an activity.
        Game::sceneRegistry().erase("scenes::PlimsyBalloons");
        Game::sceneRegistry().erase("scenes::TenFingerPaint");
        game = Game::create();
        h.stage().addChild(game);
        game->start(Assets::getTexture("startupHD"), std::make_shared<engine::AssetManager>(2));
        h.advance(0.3);
    }
    void TearDown() override {
        game->removeFromParent(true);
        game.reset();
        Game::sceneRegistry() = savedRegistry;
        StageFixture::TearDown();
    }
    FakeScene* current() { return dynamic_cast<FakeScene*>(game->currentScene()); }
    void press(sprites::VDButton& b) {
        engine::Rect r = b.getBounds(&h.stage());
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
};
}  // namespace

TEST_F(GameTest, NamesOpenScenesAtOnceOrAfterTheOldOneLeaves) {
    Settings::hasSceneTransitions(true);
    game->showScene("scenes::A");
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name(), "A");
    EXPECT_FLOAT_EQ(current()->x(), 0);  // the first scene of a run does not slide in

    auto a = std::static_pointer_cast<FakeScene>(current()->self());
    a->button->setName("scenes::B");
    press(*a->button);
    EXPECT_EQ(game->currentScene(), nullptr);  // A is leaving; nothing is current
    h.advance(0.45);
    EXPECT_EQ(game->currentScene(), nullptr);
    h.advance(0.1);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name(), "B");
    EXPECT_LT(current()->x(), 0);  // slides in now that a scene has slid out
    h.advance(0.5);
    EXPECT_TRUE(a->isDisposed());  // A's 1 s slide-out is over
    h.advance(0.5);
    EXPECT_FLOAT_EQ(current()->x(), 0);

    // Unknown and empty names open nothing.
    game->closeScene();
    game->showScene("scenes::Nowhere");
    game->showScene("");
    EXPECT_EQ(game->currentScene(), nullptr);
}

TEST_F(GameTest, WithoutTransitionsScenesSwapAtOnce) {
    Settings::hasSceneTransitions(false);
    game->showScene("scenes::A");
    auto a = std::static_pointer_cast<FakeScene>(current()->self());
    a->button->setName("scenes::C");
    press(*a->button);
    EXPECT_TRUE(a->isDisposed());
    h.advance(0.5);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name(), "C");
    EXPECT_FLOAT_EQ(current()->x(), 0);
}

TEST_F(GameTest, ShiftNameWhileShiftIsHeld) {
    Settings::hasSceneTransitions(false);
    game->showScene("scenes::A");
    auto a = std::static_pointer_cast<FakeScene>(current()->self());
    a->button->setName("scenes::B");
    a->button->setNameShift("scenes::C");
    Game::shiftKey = true;
    press(*a->button);
    Game::shiftKey = false;
    h.advance(0.6);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name(), "C");
}

TEST_F(GameTest, BackKeyIsSwallowedAndHomeKeyShowsTheDebugAlert) {
    std::vector<int> reached;
    auto probe = engine::Quad::create(1, 1);
    h.stage().addChild(probe);
    probe->addEventListener(engine::Event::KEY_DOWN, [&](engine::Event& e) {
        reached.push_back(static_cast<engine::KeyboardEvent&>(e).keyCode());
    });
    engine::KeyboardEvent back(engine::Event::KEY_DOWN, engine::Keys::BACK, false);
    h.stage().broadcastEvent(back);
    EXPECT_TRUE(back.isDefaultPrevented());
    engine::KeyboardEvent home(engine::Event::KEY_DOWN, engine::Keys::HOME, false);
    h.stage().broadcastEvent(home);
    EXPECT_TRUE(home.isDefaultPrevented());
    EXPECT_TRUE(reached.empty());  // neither goes further
    h.frames(2);
    EXPECT_FALSE(engine::testing::findVisible(h.stage(), [](engine::DisplayObject& o) {
                     return o.displayText() == "HOME KEY DETECTED!!!!!!!!!!!!!!!!!!!!!!!!!!!?";
                 }).empty());
    // Shift follows the modifier of every key.
    h.key(true, 65, true);
    EXPECT_TRUE(Game::shiftKey);
    h.key(false, 65, false);
    EXPECT_FALSE(Game::shiftKey);
}

TEST_F(GameTest, SunParticlesFollowTouchesOnceTheMenuWasShown) {
    Settings::hasSceneTransitions(false);
    ASSERT_TRUE(game->sunParticles());
    EXPECT_FLOAT_EQ(game->sunParticles()->emitterX(), 140);
    EXPECT_FLOAT_EQ(game->sunParticles()->emitterY(), 150);
    h.tap(600, 400);  // before the menu was ever shown: the emitter stays
    EXPECT_FLOAT_EQ(game->sunParticles()->emitterX(), 140);

    game->showMainMenu();
    h.advance(0.3);  // the second loading pass, then the menu
    ASSERT_TRUE(game->mainMenu());
    EXPECT_EQ(game->mainMenu()->getChildAt(0), static_cast<engine::DisplayObject*>(game->sunParticles()));
    h.advance(2.1);  // without transitions, touches are followed from 2 s on
    h.touchDown(3, 700, 300);
    EXPECT_FLOAT_EQ(game->sunParticles()->emitterX(), 700);
    EXPECT_FLOAT_EQ(game->sunParticles()->emitterY(), 300);
    h.touchUp(3, 700, 300);

    // Opening a scene hides the menu without disposing it; the home button brings back the same one.
    MainMenu* menu = game->mainMenu();
    game->showScene("scenes::A");
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_FALSE(menu->isDisposed());
    auto a = std::static_pointer_cast<FakeScene>(current()->self());
    a->button->setName("backButton");
    press(*a->button);
    h.advance(0.1);
    EXPECT_EQ(game->mainMenu(), menu);
    EXPECT_EQ(menu->parent(), game.get());
}
