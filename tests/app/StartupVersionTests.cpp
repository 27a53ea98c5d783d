// Where a start leads, by what the store holds under `version`: whatever its kind, the value is
// read as text, so only a store without one is a new user whose profile starts over.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "Assets.h"
#include "Game.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "engine/runtime/AppDescriptor.h"
#include "engine/testing/Harness.h"
#include "shell/Scene.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"

namespace {

// Stands in for the first screen, so that the test sees which one start-up asks for.
class Marker : public scenes::Scene {
  public:
    static std::shared_ptr<Marker> create(const std::string& name) {
        auto s = std::shared_ptr<Marker>(new Marker());
        s->initScene(false);
        // The scene carries the name it was registered under, so the test can read from
        // currentScene() which factory start-up called.
        s->setName(name);
        return s;
    }
};

struct StartupVersionTest : app_test::AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        // The registry is shared by the whole program, so a copy is kept and put back in TearDown;
        // otherwise later tests would get markers in place of the real scenes.
        saved = Game::sceneRegistry();
        for (const char* name : {"scenes::Welcome", "scenes::IntroScene"})
            Game::sceneRegistry()[name] = [name] { return Marker::create(name); };
    }
    void TearDown() override {
        Game::sceneRegistry() = saved;
        AppFixture::TearDown();
    }
    std::map<std::string, Game::SceneFactory> saved;
};

}  // namespace

TEST_F(StartupVersionTest, EveryKindOfStoredVersionRoutesTheStartAndKeepsTheProfile) {
    using Value = Settings::Value;
    // The form in which start-up stores its version; only a stored text equal to this counts as an
    // ordinary start.
    const std::string current = std::string(engine::AppDescriptor::versionNumber()) + "-a";
    struct Case {
        const char* what;
        std::optional<Value> stored;  // nothing: no version at all
        const char* scene;
        // The expected first-run code: 1 for a new user, 0 for the same version, 2 for any other
        // stored value.
        int firstRun;
        bool profileKept;
    };
    const std::vector<Case> cases = {
        {"missing: a new user", std::nullopt, "scenes::Welcome", 1, false},
        {"this version's text: an ordinary start", Value(current), "scenes::IntroScene", 0, true},
        {"another version's text", Value(std::string("1.0.5-a")), "scenes::Welcome", 2, true},
        {"a number", Value(106.0), "scenes::Welcome", 2, true},
        {"a yes", Value(true), "scenes::Welcome", 2, true},
        {"a no", Value(false), "scenes::Welcome", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a full set of defaults, so nothing carries over from the case
        // before.
        Settings::store().clear();
        writeAllDefaults();
        Settings::showEULA(false);
        // The run count, name and sound switch are set to values other than those a reset gives,
        // so that a kept profile can be told from one started over.
        Settings::runCount(5);
        Settings::totName("Zoë");
        Settings::hasSound(false);
        if (c.stored)
            Settings::store().set(KEY(version), *c.stored);
        else
            Settings::store().remove(KEY(version));

        engine::testing::Harness h;
        auto game = Game::create();
        h.stage().addChild(game);
        game->start(Assets::getTexture("startupHD"), std::make_shared<engine::AssetManager>(2));
        // Gives start-up time to reach its first screen before the checks.
        h.advance(0.5);

        ASSERT_NE(game->currentScene(), nullptr);
        EXPECT_EQ(game->currentScene()->name(), c.scene);
        EXPECT_EQ(Settings::firstRunCode(), c.firstRun);
        // Whatever was stored, the start replaces it with the current version.
        EXPECT_EQ(Settings::version(), current);
        EXPECT_EQ(Settings::totName(), c.profileKept ? "Zoë" : "Toddler");
        // Sound was switched off above, so off means the profile was kept and on means it was
        // reset.
        EXPECT_EQ(Settings::hasSound(), !c.profileKept);
        // The start counts itself: a kept 5 becomes 6, and a reset count becomes 1.
        EXPECT_EQ(Settings::runCount(), c.profileKept ? 6 : 1);
        // The game leaves the stage while this case's harness still exists.
        game->removeFromParent(true);
    }
}
