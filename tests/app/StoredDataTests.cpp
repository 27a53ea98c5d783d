// A store that was damaged, edited by hand or written by some other program: every key with a
// value of the wrong kind, a value out of its bounds, an enormous text, or no value at all, on
// each screen that reads it. The screen opens, runs and answers its home button; nothing
// crashes or hangs; a getter that cannot use what it finds says so once in the log, naming the
// key.
//
// A new key joins `kKeys` with the screens that read it; a key of the defaults without a row
// fails `EveryKeyIsAttacked`.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Assets.h"
#include "Game.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/runtime/AppDescriptor.h"
#include "engine/runtime/Capabilities.h"
#include "engine/runtime/RecordingAppExit.h"
#include "engine/runtime/RecordingBrowser.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "guardian/Welcome.h"
#include "shell/MainMenu.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
#include "widgets/WebLinks.h"

namespace {

// How a getter reads its key, which decides what it must report.
enum class Kind {
    Bool,     // yes/no: anything but a yes/no or a number reads as the default
    Real,     // any number is used as it is
    Bounded,  // a range or a list of choices: what lies outside reads as a bound or the default
    Choice0,  // a list of choices with 0 among them: a missing key reads as 0, documented
    Text,     // any value reads as text
    Unread,   // no screen reads it through its getter; the about screen lists it
};

struct Key {
    const char* key;
    Kind kind;
    std::vector<const char*> screens;  // navigation names, "MainMenu", "" for start-up's own
};

const char* const kStart = "";
const char* const kAbout = "scenes::About";
const char* const kMenu = "MainMenu";
const char* const kBalloons = "scenes::PlimsyBalloons";
const char* const kPaint = "scenes::TenFingerPaint";
const char* const kChooser = "scenes::PlimsyBubbleSelect";
const char* const kIntro = "scenes::IntroScene";
const char* const kWelcome = "scenes::Welcome";
const char* const kBench = "scenes::Benchmark";

// Read once the settings are set up: the table names keys through their descriptors.
const std::vector<Key>& kKeys() {
    static const std::vector<Key> list = {
        {KEY(version), Kind::Text, {kStart, kAbout}},
        // Start-up writes it before anything reads it.
        {KEY(firstRun), Kind::Unread, {kStart, kWelcome}},
        {KEY(firstRunThisVer), Kind::Unread, {kStart, kAbout}},
        {KEY(showEULA), Kind::Bool, {kStart, kWelcome}},
        {KEY(runCount), Kind::Real, {kStart, kWelcome}},
        {KEY(timesRan), Kind::Unread, {kAbout}},
        {KEY(cpuSpeed), Kind::Real, {kStart, kAbout}},
        {KEY(cpuSpeedOld), Kind::Unread, {kStart, kAbout}},
        {KEY(benchmark), Kind::Real, {kAbout, kBench}},

        {KEY(hasSound), Kind::Bool, {kIntro, kMenu, kBalloons}},
        {KEY(hasMusic), Kind::Unread, {kAbout}},
        {KEY(volume), Kind::Bounded, {kStart, kBalloons}},
        {KEY(volumeMenu), Kind::Bounded, {kMenu, kWelcome, kBalloons}},
        {KEY(hasMenuProtection), Kind::Bool, {kBalloons, kPaint}},
        {KEY(hasShadows), Kind::Bool, {kMenu, kBalloons}},
        {KEY(showToolTips), Kind::Bool, {kChooser, kBalloons}},
        {KEY(hasSceneTransitions), Kind::Bool, {kMenu}},
        {KEY(hasMenuMovment), Kind::Bool, {kMenu, kChooser}},
        {KEY(hasScreenMovment), Kind::Unread, {kAbout}},
        {KEY(hasBgMovment), Kind::Unread, {kAbout}},
        {KEY(hasMenuParticles), Kind::Bool, {kChooser, kIntro, kWelcome, kAbout}},
        {KEY(hasIntroFilters), Kind::Bool, {kAbout}},
        {KEY(hasObjectSway), Kind::Unread, {kAbout}},
        {KEY(hasExplosions), Kind::Unread, {kAbout}},
        {KEY(hasEndingDisplays), Kind::Unread, {kAbout}},
        {KEY(hasStillHints), Kind::Unread, {kAbout}},
        {KEY(hasStillTitles), Kind::Unread, {kAbout}},

        {KEY(hasBubbleParticle), Kind::Unread, {kAbout}},
        {KEY(hasBubbleRespawn), Kind::Unread, {kAbout}},
        {KEY(hasColoredBubbles), Kind::Unread, {kAbout}},
        {KEY(hasTransparentBubbles), Kind::Unread, {kAbout}},
        {KEY(hasSolidBubbles), Kind::Unread, {kAbout}},
        {KEY(hasParticleBubbles), Kind::Unread, {kAbout}},
        {KEY(bubbleSizeMin), Kind::Unread, {kAbout}},
        {KEY(bubbleSizeMax), Kind::Unread, {kAbout}},
        {KEY(bubbleSpeedMin), Kind::Unread, {kAbout}},
        {KEY(bubbleSpeedMax), Kind::Unread, {kAbout}},
        {KEY(bubblesMax), Kind::Unread, {kAbout}},
        {KEY(hasColoredBubbleMatch), Kind::Unread, {kAbout}},
        {KEY(hasParticleBubbleMatch), Kind::Unread, {kAbout}},
        {KEY(bubbleMatchSize), Kind::Unread, {kAbout}},
        {KEY(bubbleMatchNumber), Kind::Unread, {kAbout}},
        {KEY(hasBubbleMatchFlipped), Kind::Unread, {kAbout}},
        {KEY(hasBubbleMatchShapes), Kind::Unread, {kAbout}},

        {KEY(hasBalloonParticle), Kind::Bool, {kBalloons}},
        {KEY(hasBalloonRespawn), Kind::Unread, {kBalloons}},
        {KEY(hasTransparentBallons), Kind::Bool, {kBalloons}},
        {KEY(hasSolidBallons), Kind::Unread, {kBalloons}},
        {KEY(hasParticleBallons), Kind::Unread, {kAbout}},
        {KEY(balloonSizeMin), Kind::Bounded, {kBalloons}},
        {KEY(balloonSizeMax), Kind::Bounded, {kBalloons}},
        {KEY(balloonSpeedMin), Kind::Bounded, {kBalloons}},
        {KEY(balloonSpeedMax), Kind::Bounded, {kBalloons}},
        {KEY(balloonsMax), Kind::Bounded, {kBalloons}},
        {KEY(hasBalloonNudging), Kind::Bool, {kBalloons}},

        {KEY(brushSize), Kind::Bounded, {kPaint}},
        {KEY(hasPaintParticle), Kind::Bool, {kPaint}},
        {KEY(hasPaintRandomColors), Kind::Bool, {kPaint}},
        {KEY(paintColor1), Kind::Choice0, {kPaint}},
        {KEY(paintColor2), Kind::Choice0, {kPaint}},
        {KEY(paintColor3), Kind::Choice0, {kPaint}},
        {KEY(paintColor4), Kind::Choice0, {kPaint}},
        {KEY(paintColor5), Kind::Choice0, {kPaint}},
        {KEY(paintColor6), Kind::Choice0, {kPaint}},
        {KEY(paintColor7), Kind::Choice0, {kPaint}},
        {KEY(paintColor8), Kind::Choice0, {kPaint}},
        {KEY(paintColor9), Kind::Choice0, {kPaint}},
        {KEY(paintColor10), Kind::Choice0, {kPaint}},

        {KEY(btnSlow), Kind::Unread, {kAbout}},
        {KEY(btnFast), Kind::Unread, {kAbout}},
        {KEY(btnSmall), Kind::Unread, {kAbout}},
        {KEY(btnLarge), Kind::Unread, {kAbout}},
        {KEY(btnQuite), Kind::Unread, {kAbout}},
        {KEY(btnLoud), Kind::Unread, {kAbout}},
        {KEY(btnLChallenging), Kind::Unread, {kAbout}},
        {KEY(btnCChallenging), Kind::Unread, {kAbout}},
        {KEY(btnIChallenging), Kind::Unread, {kAbout}},
        {KEY(btnMChallenging), Kind::Unread, {kAbout}},
        {KEY(btnAuto), Kind::Unread, {kAbout}},
        {KEY(btnCalm), Kind::Unread, {kAbout}},

        {KEY(totName), Kind::Text, {kBalloons, kAbout}},
        {KEY(totAgeInMonths), Kind::Unread, {kAbout}},
        {KEY(totGender), Kind::Unread, {kAbout}},
        {KEY(totFavGame), Kind::Unread, {kAbout}},
        {KEY(parentName), Kind::Unread, {kAbout}},
        // Read for the banners, which the desktop does not show.
        {KEY(parentAge), Kind::Unread, {kMenu, kAbout}},
        {KEY(parentGender), Kind::Unread, {kAbout}},
        {KEY(parentFavGame), Kind::Unread, {kAbout}},

        {KEY(introCount), Kind::Real, {kIntro}},
        {KEY(slideOutCount), Kind::Real, {kBalloons, kPaint}},
        {KEY(bubblePopCount), Kind::Unread, {kAbout}},
        {KEY(bubblePopTopCount), Kind::Unread, {kAbout}},
        {KEY(bubbleMatchCount), Kind::Unread, {kAbout}},
        {KEY(balloonPopCount), Kind::Real, {kBalloons}},
        {KEY(paintCount), Kind::Real, {kPaint}},
        {KEY(settingsCount), Kind::Unread, {kAbout}},
        {KEY(userInfoCount), Kind::Unread, {kAbout}},
        {KEY(benchmarkCount), Kind::Real, {kBench}},
        {KEY(aboutCount), Kind::Real, {kStart, kAbout}},
    };
    return list;
}

enum class Attack { WrongType, OutOfBounds, EnormousText, Missing };

const char* name(Attack a) {
    switch (a) {
        case Attack::WrongType:
            return "a value of the wrong kind";
        case Attack::OutOfBounds:
            return "a value out of its bounds";
        case Attack::EnormousText:
            return "an enormous text";
        default:
            return "no value";
    }
}

// What the attack writes (nothing for a missing key).
std::optional<Settings::Value> attackValue(Kind kind, Attack a) {
    switch (a) {
        case Attack::WrongType:
            // A text where a yes/no or number belongs; a yes/no where a text belongs.
            if (kind == Kind::Text) return Settings::Value(true);
            return Settings::Value(std::string("banana"));
        case Attack::OutOfBounds:
            if (kind == Kind::Text) return Settings::Value(-1e300);
            if (kind == Kind::Bool) return Settings::Value(1e300);
            return Settings::Value(-1e12);
        case Attack::EnormousText:
            return Settings::Value(std::string(1 << 20, 'W'));
        default:
            return std::nullopt;
    }
}

// Whether a getter of this kind must report what the attack left.
bool mustWarn(Kind kind, Attack a) {
    switch (kind) {
        case Kind::Bool:
            return a == Attack::WrongType || a == Attack::EnormousText;
        case Kind::Real:
            return a == Attack::WrongType || a == Attack::EnormousText;
        case Kind::Bounded:
            return true;
        case Kind::Choice0:
            return a != Attack::Missing;
        default:
            return false;
    }
}

class StoredDataTest : public app_test::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The made-up device: start-up then measures no processor speed, which takes a tenth of
        // a second of real time on each of the many starts, and stores one value everywhere.
        previousProfile = engine::Capabilities::shared().profile();
        engine::Capabilities::shared().setProfile(engine::DeviceProfile::Fixed);
        app_test::registerProductFonts();
        utils::WebLinks::setBrowser(&browser);
        scenes::Welcome::setAppExit(&appExit);
        previousSink = engine::Log::setSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Log::setSink(previousSink);
        utils::WebLinks::setBrowser(nullptr);
        scenes::Welcome::setAppExit(nullptr);
        engine::Capabilities::shared().setProfile(previousProfile);
        AppFixture::TearDown();
    }

    // Warnings of the last visit that name the key as a word of their own.
    int warningsNaming(const std::string& key) const {
        int n = 0;
        for (const auto& w : warnings)
            if (w.find("setting " + key + " ") != std::string::npos) ++n;
        return n;
    }

    // Opens the screen on a store holding the attack and checks that it works. Returns the
    // number of warnings naming the key.
    int visit(const Key& k, Attack a, const std::string& screen) {
        const std::string what = std::string(k.key) + " holding " + name(a) + ", on " +
                                 (screen.empty() ? "start-up's own screen" : screen);
        SCOPED_TRACE(what);
        testsupport::ScratchDir storeDir;
        Settings::open(storeDir.path());
        engine::testing::Harness h;
        writeAllDefaults();
        Settings::version(std::string(engine::AppDescriptor::versionNumber()) + "-a");
        Settings::showEULA(false);
        Settings::runCount(1);
        // The activities' first visits are past: their introductions would cover the screen.
        for (const char* counter :
             {KEY(balloonPopCount), KEY(paintCount), KEY(aboutCount), KEY(benchmarkCount)})
            Settings::store().setNumber(counter, 3);
        const std::string key = k.key;
        if (key != KEY(hasSceneTransitions)) Settings::hasSceneTransitions(false);
        if (auto v = attackValue(k.kind, a))
            Settings::store().set(key, *v);
        else
            Settings::store().remove(key);
        warnings.clear();

        auto game = Game::create();
        h.stage().addChild(game);
        game->start(Assets::getTexture("startupHD"), std::make_shared<engine::AssetManager>(2));
        h.advance(1);
        if (!screen.empty()) {
            game->closeScene();
            if (screen == kMenu)
                game->showMainMenu();
            else
                game->showScene(screen);
        }
        h.advance(2.5);
        bool opened =
            screen.empty() ? game->currentScene() != nullptr || game->mainMenu() != nullptr
            : screen == kMenu
                ? game->mainMenu() && game->mainMenu()->stage()
                : game->currentScene() != nullptr && game->currentScene()->typeName() == screen;
        EXPECT_TRUE(opened) << what << ": the screen did not open";
        // What a user does there: a child's touches on an activity, then the way home.
        engine::testing::ScriptRunner runner(h);
        const bool activity = screen == kBalloons || screen == kPaint;
        std::string script;
        if (activity)
            script +=
                "tap 480 300\nwait 0.3\ntouch 1 200 200 2 700 350\nframes 3\n"
                "release 1 2\nwait 0.5\n";
        if (screen == kIntro) script += "wait 6\n";
        if (screen == kMenu)
            script += std::string("tap-name ") + MainMenu::BALLOONS_NAME + "\nwait 3\n";
        else if (!screen.empty() && screen != kWelcome && !activity)
            script += "tap-name backButton\nwait 3\n";
        auto r = runner.runText(script);
        EXPECT_EQ(r.code, engine::testing::ScriptResult::Done) << what << ": " << r.message;
        if (activity) {
            // Home is in the slide-out menu; a protected menu opens dark until its power button.
            std::string home = "drag 1 8 264 700 264 0.5\nwait 3\n";
            if (Settings::hasMenuProtection()) home += "tap-name powerButton\nwait 2.5\n";
            auto r2 = runner.runText(home + "tap-name backButton\nwait 3\n");
            EXPECT_EQ(r2.code, engine::testing::ScriptResult::Done) << what << ": " << r2.message;
        }
        if (screen == kMenu) {
            EXPECT_TRUE(game->currentScene() != nullptr)
                << what << ": the balloon button did nothing";
        } else if (key == KEY(aboutCount) && a == Attack::Missing) {
            // A store without it is from an older release: start-up wrote every default anew.
            EXPECT_TRUE(Settings::store().has(KEY(aboutCount))) << what << ": the store was not reset";
        } else if (!screen.empty() && screen != kWelcome) {
            EXPECT_TRUE(game->currentScene() == nullptr ||
                        game->currentScene()->typeName() != screen)
                << what << ": the home button did not leave the screen";
        }
        int named = warningsNaming(key);
        EXPECT_LE(named, 1) << what << ": the key was reported " << named << " times";
        game->removeFromParent(true);
        h.advance(0.1);
        return named;
    }

    void attackAll(const std::vector<Key>& keys) {
        for (const auto& k : keys)
            for (Attack a :
                 {Attack::WrongType, Attack::OutOfBounds, Attack::EnormousText, Attack::Missing}) {
                int named = 0;
                for (const char* screen : k.screens) named += visit(k, a, screen);
                if (mustWarn(k.kind, a)) {
                    EXPECT_GE(named, 1)
                        << k.key << " holding " << name(a) << ": no warning in the log names it";
                }
            }
    }

    engine::RecordingBrowser browser;
    engine::RecordingAppExit appExit;
    engine::Log::Sink previousSink;
    engine::DeviceProfile previousProfile = engine::DeviceProfile::Machine;
    std::vector<std::string> warnings;
};

std::vector<Key> keysOf(std::initializer_list<Kind> kinds) {
    std::vector<Key> out;
    for (const auto& k : kKeys())
        if (std::find(kinds.begin(), kinds.end(), k.kind) != kinds.end()) out.push_back(k);
    return out;
}

}  // namespace

TEST_F(StoredDataTest, YesNoSettingsUnderAttack) {
    attackAll(keysOf({Kind::Bool}));
}

TEST_F(StoredDataTest, NumberSettingsUnderAttack) {
    attackAll(keysOf({Kind::Real, Kind::Bounded, Kind::Choice0}));
}

TEST_F(StoredDataTest, TextSettingsUnderAttack) {
    attackAll(keysOf({Kind::Text}));
}

TEST_F(StoredDataTest, SettingsNoScreenReadsUnderAttack) {
    attackAll(keysOf({Kind::Unread}));
}

TEST(StoredDataCoverage, EveryKeyIsAttacked) {
    std::set<std::string> rows;
    for (const auto& k : kKeys()) rows.insert(k.key);
    for (const auto* list : {&Settings::activityDefaults(), &Settings::globalDefaults(),
                             &Settings::userDefaults(), &Settings::countDefaults()})
        for (const auto& e : *list)
            EXPECT_TRUE(rows.count(e.key)) << e.key << " has no row in kKeys";
    for (const auto& mark : Settings::presetMarks())
        EXPECT_TRUE(rows.count(mark)) << mark << " has no row in kKeys";
}
