#pragma once
// Visits of every screen as the app shows it: the whole app started on a stored state, the
// screen opened by its navigation name, then a script of the automation commands
// (engine/testing/ScriptRunner.cpp) run on it. The checks that go over every screen (texts in
// their boxes, a lost GL context) keep their own tables of visits and look at the stage in
// between; what a visit is, how a screen is opened and that every screen has one is here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Assets.h"
#include "Game.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "engine/runtime/AppDescriptor.h"
#include "engine/runtime/RecordingAppExit.h"
#include "engine/runtime/RecordingBrowser.h"
#include "engine/testing/Harness.h"
#include "guardian/Welcome.h"
#include "settings/Settings.h"
#include "shell/MainMenu.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/WebLinks.h"

namespace app_test {

struct ScreenVisit {
    const char* what;    // named in failures
    const char* screen;  // a navigation name, "MainMenu", or "" for where start-up leads
    std::vector<Settings::Entry> store;  // written over the defaults before the start
    std::vector<std::string> erase;      // keys removed before the start
    std::string script;                  // run once the screen is up
};

// Drags the scroll list of a window up, as a finger would, `times` times.
inline std::string scrollDown(int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += "drag 2 480 460 480 110 0.2\nwait 0.3\n";
    return s;
}

// The pages of the debugging runtime's test panel, each visited by `script`.
inline std::vector<ScreenVisit> testPanelVisits(const std::string& script) {
    std::vector<ScreenVisit> v;
    for (const char* page :
         {"scenes::TextureScene", "scenes::TouchScene", "scenes::TextScene",
          "scenes::AnimationScene", "scenes::CustomHitTestScene", "scenes::MovieScene",
          "scenes::FilterScene", "scenes::BlendModeScene", "scenes::RenderTextureScene",
          "scenes::BenchmarkScene", "scenes::MaskScene", "scenes::ParticleScene",
          "scenes::UITests"})
        v.push_back({page, page, {}, {}, script});
    return v;
}

// Every screen of Game::sceneRegistry() and the main menu have a visit in one of the tables;
// `table` is the name a missing screen is told to get a row in.
inline void expectEveryScreenVisited(std::initializer_list<const std::vector<ScreenVisit>*> tables,
                                     const std::string& table) {
    std::set<std::string> visited;
    for (const auto* list : tables)
        for (const auto& v : *list) visited.insert(v.screen);
    for (const auto& [name, factory] : Game::sceneRegistry())
        EXPECT_TRUE(visited.count(name)) << name << " has no row in " << table;
    EXPECT_TRUE(visited.count("MainMenu")) << "the main menu has no row in " << table;
}

// The app as a visit meets it: alerts shown as the app shows them (their texts count too), the
// product's fonts, links and the app's end recorded instead of acted on. A check records what
// it finds in `faults`, once per fault, and `visitAll` reports them after the whole table.
class ScreenVisitFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        Presets::setAlertPresenter({});
        registerProductFonts();
        utils::WebLinks::setBrowser(&browser);
        scenes::Welcome::setAppExit(&appExit);
    }
    void TearDown() override {
        utils::WebLinks::setBrowser(nullptr);
        scenes::Welcome::setAppExit(nullptr);
        AppFixture::TearDown();
    }

    // Starts the app on the stage with a returning parent's store and the visit's changes.
    std::shared_ptr<Game> startApp(const ScreenVisit& v, engine::testing::Harness& h) {
        Settings::store().clear();
        writeAllDefaults();
        Settings::version(std::string(engine::AppDescriptor::versionNumber()) + "-a");
        Settings::showEULA(false);
        Settings::runCount(1);
        for (const auto& e : v.store) Settings::store().set(e.key, e.value);
        for (const auto& k : v.erase) Settings::store().remove(k);
        auto game = Game::create();
        h.stage().addChild(game);
        game->start(Assets::getTexture("startupHD"), std::make_shared<engine::AssetManager>(2));
        return game;
    }

    // Opens the visit's screen in place of the one start-up led to (none for "").
    static void openScreen(const ScreenVisit& v, Game& game) {
        const std::string screen = v.screen;
        if (screen.empty()) return;
        Settings::hasSceneTransitions(false);
        game.closeScene();
        if (screen == "MainMenu")
            game.showMainMenu();
        else
            game.showScene(screen);
    }

    // The visit's screen is up (start-up's own screens always are).
    static bool screenIsUp(const ScreenVisit& v, const Game& game) {
        const std::string screen = v.screen;
        if (screen.empty()) return true;
        return screen == "MainMenu" ? game.mainMenu() && game.mainMenu()->stage()
                                    : game.currentScene() != nullptr;
    }

    static void endApp(const std::shared_ptr<Game>& game, engine::testing::Harness& h) {
        game->removeFromParent(true);
        h.advance(0.1);  // nothing left on the clock may reach the disposed app
    }

    // Visits every row of the table in turn, then reports every fault the checks recorded.
    void visitAll(const std::vector<ScreenVisit>& table,
                  const std::function<void(const ScreenVisit&)>& visit) {
        for (const auto& v : table) {
            SCOPED_TRACE(v.what);
            visit(v);
        }
        for (const auto& f : faults) ADD_FAILURE() << f;
    }

    engine::RecordingBrowser browser;
    engine::RecordingAppExit appExit;
    std::set<std::string> faults;
};

}  // namespace app_test
