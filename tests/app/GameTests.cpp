#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <vector>

#include "Assets.h"
#include "Game.h"
#include "Txt.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TreeDump.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"
#include "settings/Settings.h"
#include "shell/MainMenu.h"
#include "shell/Scene.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/HoldButton.h"
#include "widgets/VDButton.h"

namespace {
// A scene with one navigation button whose name the test chooses.
class FakeScene : public scenes::Scene {
public:
    // The tag becomes the scene's name, by which tests recognise it. The button is left without a
    // destination, so a test must name it before pressing.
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
        // Copied before any change, so that TearDown also undoes what a test or a derived fixture
        // registers later.
        savedRegistry = Game::sceneRegistry();
        // The lambdas keep only the pointer to the tag, which stays valid after the loop because
        // it points to a string literal.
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
    // Null when nothing is open, and also when the open scene is not one of the fakes.
    FakeScene* current() { return dynamic_cast<FakeScene*>(game->currentScene()); }
    // Taps the middle of the button as it lies on the stage now, so the press takes the same way
    // as a finger's.
    void press(sprites::VDButton& b) {
        engine::Rect r = b.getBounds(&h.stage());
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
};
}  // namespace

TEST_F(GameTest, NamesOpenScenesAtOnceOrAfterTheOldOneLeaves) {
    // Set explicitly because the order of events differs: with transitions the old scene slides
    // out first, without them it goes at once.
    Settings::hasSceneTransitions(true);
    game->showScene("scenes::A");
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name(), "A");
    EXPECT_FLOAT_EQ(current()->x(), 0);  // the first scene of a run does not slide in

    // Holding a shared pointer keeps A's object alive after Game lets go of it, so its disposal
    // can still be asked about.
    auto a = std::static_pointer_cast<FakeScene>(current()->self());
    a->button->setName("scenes::B");
    press(*a->button);
    EXPECT_EQ(game->currentScene(), nullptr);  // A is leaving; nothing is current
    // The looks at 0.45 and 0.55 s enclose the moment, half a second after the press, when B takes
    // its place.
    h.advance(0.45);
    EXPECT_EQ(game->currentScene(), nullptr);
    h.advance(0.1);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name(), "B");
    EXPECT_LT(current()->x(), 0);  // slides in now that a scene has slid out
    // 1.05 s after the press, just past the end of A's slide.
    h.advance(0.5);
    EXPECT_TRUE(a->isDisposed());  // A's 1 s slide-out is over
    // B opened by 0.55 s at the latest, and at 1.55 s its own slide must be over.
    h.advance(0.5);
    EXPECT_FLOAT_EQ(current()->x(), 0);

    // Unknown and empty names open nothing.
    game->closeScene();
    game->showScene("scenes::Nowhere");
    game->showScene("");
    EXPECT_EQ(game->currentScene(), nullptr);
}

TEST_F(GameTest, OnlyPictureButtonsLeadToScreensByTheirNames) {
    Settings::hasSceneTransitions(false);
    game->showScene("scenes::A");
    ASSERT_TRUE(current());
    // A labelled button (an alert's answer, a key of the gate) that happens to carry a screen's
    // name answers its own question and opens nothing.
    auto labelled = engine::ui::Button::create("Yes");
    labelled->setName("scenes::B");
    labelled->setPosition(100, 400);
    current()->addChild(labelled);
    const engine::Rect r = labelled->getBounds(&h.stage());
    h.tap(r.x + r.width / 2, r.y + r.height / 2);
    h.advance(0.5);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name(), "A");
    current()->button->setName("scenes::B");
    press(*current()->button);
    h.advance(0.5);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name(), "B");
}

TEST_F(GameTest, ChangesReachTheDiskWithinASecondAndASliderWritesOnceASecond) {
    // The volume as the file holds it, read apart from the app.
    auto onDisk = [] {
        std::optional<double> value;
        sqlite3* db = nullptr;
        const std::string path = Settings::store().filePath().string();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key='volume'", -1, &st,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                value = sqlite3_column_double(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    };
    // A slider dragged for three seconds sets a new volume every frame.
    std::vector<double> written;
    for (int frame = 0; frame < 180; ++frame) {
        Settings::volume(0.1 + frame * 0.004);
        h.frames(1);
        auto v = onDisk();
        if (v && (written.empty() || written.back() != *v)) written.push_back(*v);
    }
    EXPECT_LE(written.size(), 4u) << "what the file held before, then one write a second";
    EXPECT_GE(written.size(), 3u) << "the drag reaches the disk while it goes on";
    // Let go: the last value is on disk within a second.
    h.advance(1.0);
    EXPECT_EQ(onDisk(), Settings::volume());
}

TEST_F(GameTest, WithoutTransitionsScenesSwapAtOnce) {
    Settings::hasSceneTransitions(false);
    game->showScene("scenes::A");
    auto a = std::static_pointer_cast<FakeScene>(current()->self());
    a->button->setName("scenes::C");
    press(*a->button);
    // Checked before the clock moves: the old scene is disposed of within the press itself. The
    // new one is only expected by half a second later.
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
    // Set directly instead of through a key. The flag is static, so it has to be cleared again for
    // the tests that follow.
    Game::shiftKey = true;
    press(*a->button);
    Game::shiftKey = false;
    // Shift is already released when the next scene opens, so C shows that the name was chosen at
    // the moment of the press.
    h.advance(0.6);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->name(), "C");
}

TEST_F(GameTest, BackKeyIsSwallowedAndHomeKeyShowsTheDebugAlert) {
    std::vector<int> reached;
    // Stands on the stage after the game, so a key that Game lets through would be noted here.
    auto probe = engine::Quad::create(1, 1);
    h.stage().addChild(probe);
    probe->addEventListener(engine::Event::KEY_DOWN, [&](engine::Event& e) {
        reached.push_back(static_cast<engine::KeyboardEvent&>(e).keyCode());
    });
    engine::KeyboardEvent back(engine::Event::KEY_DOWN, engine::Keys::BACK, false);
    // Broadcast by hand rather than through the harness, so the event object can be examined
    // afterwards.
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
    // The key code is the same for both events and only the modifier differs, so it is the
    // modifier that sets and clears the flag.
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
    // The sun runs while the menu is on the stage, and only then.
    EXPECT_GT(game->sunParticles()->numParticles(), 0);
    EXPECT_TRUE(h.stage().juggler().contains(game->sunParticles()));
    MainMenu* menu = game->mainMenu();
    game->showScene("scenes::A");
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_FALSE(menu->isDisposed());
    EXPECT_FALSE(h.stage().juggler().contains(game->sunParticles()));
    auto a = std::static_pointer_cast<FakeScene>(current()->self());
    a->button->setName("backButton");
    press(*a->button);
    h.advance(0.1);
    EXPECT_EQ(game->mainMenu(), menu);
    EXPECT_EQ(menu->parent(), game.get());
    EXPECT_TRUE(h.stage().juggler().contains(game->sunParticles()));
}

namespace {
// The main menu's settings button, held (or not) as the cases below say.
struct HoldFixture : GameTest {
    void SetUp() override {
        GameTest::SetUp();
        // Replaces the real settings scene with a fake one named Hub. The base SetUp has already
        // saved the registry, so its TearDown undoes this too.
        Game::sceneRegistry()[MainMenu::SETTINGS_NAME] = [] { return FakeScene::create("Hub"); };
        Settings::hasSceneTransitions(false);
        game->showMainMenu();
        h.advance(0.3);
        ASSERT_TRUE(game->mainMenu());
    }
    // Back on the main menu, with no finger down.
    void backToMenu() {
        // Leaves an activity only if one is open, since cases that fail to open the hub are still
        // on the menu.
        if (game->currentScene()) game->exitActivity();
        h.advance(0.1);
    }
    engine::Point settingsCentre() {
        auto r = game->mainMenu()->settingsButton()->getBounds(&h.stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    bool hubOpen() { return current() && current()->name() == "Hub"; }
};
}  // namespace

TEST_F(HoldFixture, SettingsOpenOnlyAfterOneFingerHeldThreeSeconds) {
    // hold counts from the first finger's touch, and secondAt of 0 puts the second finger down
    // before it. The slide goes to the left, by stage units.
    struct Case {
        const char* gesture;
        double hold;          // seconds the first finger stays down
        double secondAt;      // when a second finger touches elsewhere (< 0: never)
        float slideBy;        // how far the finger slides, one second in
        bool opens;
    };
    // Each rule has a case near its limit: 2.5 s against 3.1 s, and a slide of 120 that leaves the
    // button against one of 8 that stays on it.
    const std::vector<Case> cases = {
        {"a tap", 0.02, -1, 0, false},
        {"2.5 s", 2.5, -1, 0, false},
        {"3 s", 3.1, -1, 0, true},
        {"3 s with a second finger from 1 s", 3.5, 1, 0, false},
        {"3 s with a second finger down before", 3.5, 0, 0, false},
        {"3 s sliding off", 3.5, -1, 120, false},
        {"3 s moving a little on the button", 3.1, -1, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        backToMenu();
        const engine::Point at = settingsCentre();
        if (c.secondAt == 0) h.touchDown(2, 300, 300);
        h.touchDown(1, at.x, at.y);
        double held = 0;
        if (c.secondAt > 0) {
            h.advance(c.secondAt);
            held += c.secondAt;
            h.touchDown(2, 300, 300);
        }
        if (c.slideBy != 0) {
            // Brings the time held to exactly one second before the slide, whatever has passed
            // already.
            h.advance(1 - held);
            held = 1;
            h.touchMove(1, at.x - c.slideBy, at.y);
        }
        if (c.opens) {
            // For a hold of 3.1 s this stops at 2.9 s, where the hub must still be closed, and the
            // next 0.2 s carries it past three. After a slide, held is 1, so only 1.9 s are added
            // here.
            h.advance(c.hold - held - 0.2);
            EXPECT_FALSE(hubOpen()) << "not before the ring is full";
            h.advance(0.2);
            EXPECT_TRUE(hubOpen()) << "open once the ring is full, finger still down";
        } else {
            h.advance(c.hold - held);
        }
        h.touchUp(1, at.x - c.slideBy, at.y);
        if (c.secondAt >= 0) h.touchUp(2, 300, 300);
        // Leaves time for a scene that would open late, so a refused gesture is judged after the
        // fingers have gone as well.
        h.advance(0.6);
        EXPECT_EQ(hubOpen(), c.opens);
    }
}

TEST_F(HoldFixture, ARingFillsWhileHeldAndATapShowsAHintThatFades) {
    auto* button = game->mainMenu()->settingsButton();
    EXPECT_EQ(button->name(), "scenes::SettingsScene");
    EXPECT_EQ(button->toolTip(), Txt::settingBtnTip);
    const engine::Point at = settingsCentre();
    h.touchDown(1, at.x, at.y);
    // Half of the three seconds, hence a progress of about 0.5.
    h.advance(1.5);
    ASSERT_NE(button->ring(), nullptr);
    EXPECT_NEAR(button->progress(), 0.5, 0.03);
    auto ring = button->ring()->getBounds(&h.stage());
    EXPECT_NEAR(ring.x + ring.width / 2, at.x, 1) << "around the button";
    EXPECT_GT(ring.width, button->width());
    // The stage is 960 wide; half a unit is allowed for rounding.
    EXPECT_LE(ring.right(), 960.5f) << "inside the stage";
    h.touchUp(1, at.x, at.y);
    EXPECT_EQ(button->ring(), nullptr);
    ASSERT_NE(button->hint(), nullptr) << "a short touch earns the hint";
    EXPECT_EQ(button->hintLabel()->text(), "Hold to open the settings");
    EXPECT_FLOAT_EQ(button->hint()->alpha(), 1);
    // The hint is still there but fading at 1.9 s and must be gone by 2.5 s.
    h.advance(1.9);
    ASSERT_NE(button->hint(), nullptr);
    EXPECT_LT(button->hint()->alpha(), 0.9f) << "fading";
    h.advance(0.6);
    EXPECT_EQ(button->hint(), nullptr);

    // A cancelled hold leaves nothing behind, and the next hold starts afresh.
    h.touchDown(1, at.x, at.y);
    h.advance(2);
    h.touchDown(2, 100, 100);
    EXPECT_EQ(button->ring(), nullptr);
    h.touchUp(2, 100, 100);
    // The first finger has now been down for four seconds in all, more than a full hold, and still
    // must not open the hub.
    h.advance(2);
    EXPECT_FALSE(hubOpen()) << "the same finger does not start again";
    h.touchUp(1, at.x, at.y);
    EXPECT_EQ(button->hint(), nullptr) << "no hint after a hold was cancelled";
    h.touchDown(1, at.x, at.y);
    // A full three seconds from the new touch; nothing carries over from the cancelled hold.
    h.advance(3.05);
    EXPECT_TRUE(hubOpen());
    h.touchUp(1, at.x, at.y);
}
