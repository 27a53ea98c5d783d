#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Assets.h"
#include "AssetsAudio.h"
#include "Game.h"
#include "GateTestSupport.h"
#include "Txt.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Event.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/VideoTapeFilter.h"
#include "engine/runtime/SharedStore.h"
#include "engine/testing/TreeDump.h"
#include "engine/text/TextField.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "Constants.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"
#include "guardian/About.h"
#include "guardian/Benchmark.h"
#include "settings/Settings.h"
#include "shell/PopUpTV.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
#include "utils/PaintingFiles.h"
#include "utils/ModeCheck.h"
#include "utils/SoundManager.h"
#include "widgets/ParentalGate.h"
#include "widgets/VDButton.h"

namespace {

// Holds at most one about screen at a time. Settings and the close hook are global, so the tests
// set the visit count and the filters they rely on before open(), which builds the screen from
// them.
struct AboutTest : app_test::StageFixture {
    std::shared_ptr<scenes::About> about;
    int closed = 0;
    std::function<void()> savedClose;
    bool savedPopups = true;

    void SetUp() override {
        StageFixture::SetUp();
        Settings::version("1.0.6-a");
        Settings::hasIntroFilters(true);
        savedPopups = Settings::showFirstTimePopups;
        Settings::showFirstTimePopups = false;
        addSound("Static1");
        savedClose = scenes::About::closeApp();
        // closeApp() hands out a reference to the stored function, so assigning here swaps the
        // hook: a wipe raises `closed` and the test goes on to inspect the result.
        scenes::About::closeApp() = [this] { ++closed; };
    }
    void TearDown() override {
        // The screen leaves the stage before the hook is restored and before the base fixture
        // takes its own parts down.
        if (about) about->removeFromParent(true);
        about.reset();
        scenes::About::closeApp() = savedClose;
        Settings::showFirstTimePopups = savedPopups;
        StageFixture::TearDown();
    }
    void open() {
        // Tests may open the screen several times. The old one goes first, or the text searches
        // would find both.
        if (about) about->removeFromParent(true);
        about = scenes::About::create();
        h.stage().addChild(about);
    }
    // Compares the whole displayed string, so spacing counts ("totName:  Toddler" has two spaces),
    // and hidden objects do not match.
    bool showsText(const std::string& text) {
        return !engine::testing::findVisible(h.stage(), [&](engine::DisplayObject& o) {
                    return o.displayText() == text;
                }).empty();
    }
    template <class F>
    bool listFilterIs() {
        // A list without a filter gives false as well, since dynamic_cast of a null pointer is
        // null.
        return dynamic_cast<F*>(about->scrollList().filter().get()) != nullptr;
    }
};

}  // namespace

// The distortion's clock starts when the pop-up closes, not when the screen opens. After close()
// the checks fall at 0.25, 1.75 and 1.95 s: still distorted at the second, settled into the shadow
// by the third.
TEST_F(AboutTest, TheFirstVisitShowsThePopUpAndTheDistortionOnlyAfterIt) {
    open();
    EXPECT_EQ(Settings::aboutCount(), 1);
    EXPECT_EQ(about->scrollList().filter(), nullptr);
    h.advance(0.25);
    ASSERT_TRUE(about->popUp());
    EXPECT_EQ(about->popUp()->titleField().text(), "About Plimsy Baby");
    EXPECT_EQ(played("Static1"), 0);
    about->popUp()->close();
    EXPECT_TRUE(listFilterIs<engine::VideoTapeFilter>());
    h.advance(0.25);
    EXPECT_EQ(played("Static1"), 1);
    h.advance(1.5);
    EXPECT_TRUE(listFilterIs<engine::VideoTapeFilter>());
    h.advance(0.2);
    EXPECT_TRUE(listFilterIs<engine::DropShadowFilter>());
}

TEST_F(AboutTest, EveryLineIsReadableTheIntroductionClearOfTheBannerAndTheHeading) {
    open();
    h.advance(0.25);
    ASSERT_TRUE(about->popUp());
    // The page's heading and the window's title share one string, so a count of 1 means that just
    // one of them is visible: the title while the window is open, the heading afterwards.
    auto headings = [&] {
        return engine::testing::findVisible(h.stage(), [&](engine::DisplayObject& o) {
                   return o.displayText() == "About Plimsy Baby";
               }).size();
    };
    EXPECT_EQ(headings(), 1u) << "the page's heading shows through the window's title";
    EXPECT_LE(about->popUp()->getBounds(&h.stage()).bottom(), Constants::BannerTop)
        << "the banner is drawn over the window's frame";
    about->popUp()->close();
    EXPECT_EQ(headings(), 1u) << "the heading is back once the window has closed";

    // The status line at the top edge: one line, inside its box and on the screen.
    auto status = engine::testing::findVisible(h.stage(), [](engine::DisplayObject& o) {
        return o.displayText().starts_with("Version:");
    });
    ASSERT_EQ(status.size(), 1u);
    auto* field = dynamic_cast<engine::text::TextField*>(status[0]);
    ASSERT_NE(field, nullptr);
    // One laid-out line means the status did not wrap. The two checks after it are separate: the
    // text may not rise above its own field, nor the field above the stage.
    EXPECT_EQ(field->layoutResult().lines.size(), 1u);
    EXPECT_GE(field->textBounds().y, 0);
    EXPECT_GE(field->getBounds(&h.stage()).y, 0);
    // The benchmark's label as large as the lines beside it.
    auto bench = engine::testing::findVisible(h.stage(), [](engine::DisplayObject& o) {
        return o.name() == "scenes::Benchmark";
    });
    ASSERT_EQ(bench.size(), 1u);
    // The cast is unchecked and relies on the name found above belonging to a VDButton.
    EXPECT_GE(static_cast<sprites::VDButton*>(bench[0])->fontSize(), 18);
}

// Brackets the moment from both sides: no shadow yet at 1.75 s, shadow there at 1.85 s. With the
// filters off there is neither distortion nor sound, yet the shadow still arrives at the same
// time.
TEST_F(AboutTest, LaterVisitsDistortFromTheStartAndSettleAfterOnePointEightSeconds) {
    struct Case {
        bool filters;
        bool distortion, staticSound;
    } cases[] = {{true, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filters);
        // Any count above a first visit will do; it keeps the pop-up away so the timing starts at
        // open().
        Settings::aboutCount(3);
        Settings::hasIntroFilters(c.filters);
        Settings::hasShadows(true);
        // The play count runs on across both cases, so each one looks at the difference.
        const int before = played("Static1");
        open();
        EXPECT_EQ(listFilterIs<engine::VideoTapeFilter>(), c.distortion);
        h.advance(1.75);
        EXPECT_FALSE(about->popUp());
        EXPECT_EQ(played("Static1") - before, c.staticSound ? 1 : 0);
        EXPECT_FALSE(listFilterIs<engine::DropShadowFilter>());
        h.advance(0.1);
        EXPECT_TRUE(listFilterIs<engine::DropShadowFilter>());
    }
}

TEST_F(AboutTest, BeforeAnyRunTheBenchmarkReadsZero) {
    Settings::aboutCount(3);
    open();
    h.advance(0.1);
    EXPECT_TRUE(showsText("Current Benchmark: 0"));
    Settings::benchmark(120);
    // Opened anew after the value is stored, so the label is read from a freshly built screen.
    open();
    h.advance(0.1);
    EXPECT_TRUE(showsText("Current Benchmark: 120"));
}

TEST_F(AboutTest, TheDataFolderIsNamedInFullEvenWhenGivenRelative) {
    const auto cwd = std::filesystem::current_path();
    // From the parent folder the bare folder name is a valid relative path, and the screen has to
    // turn it into the full one.
    std::filesystem::current_path(dir.path().parent_path());
    Settings::open(dir.path().filename());
    Settings::aboutCount(3);
    open();
    h.advance(0.1);
    // Restored before the expectation, so the comparison runs in the usual working directory.
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(showsText("dataFolder: " + dir.path().lexically_normal().string()));
    about->removeFromParent(true);
    about.reset();
    // Opened again by its full path, as the bare name would now resolve against the restored
    // working directory.
    Settings::open(dir.path());
}

TEST_F(AboutTest, TouchingTheHeadingAddsTheStoredSettingsInThreeColumnsOnce) {
    for (int count : {0, Settings::numKeys()}) {  // a first run counts no keys at start-up
        SCOPED_TRACE(count);
        // Set before open(), so that the table must list every key even when the count says 0.
        Settings::count = count;
        Settings::aboutCount(3);
        open();
        h.advance(2);
        float before = about->scrollList().maxVerticalScrollPosition();
        tapOn(*about->heading());
        h.frames(2);
        ASSERT_TRUE(about->showsDetails());
        ASSERT_TRUE(about->settingsTable());
        EXPECT_EQ(about->settingsTable()->numChildren(), 3);
        // Every key is listed with its value, and the three build lines come last.
        EXPECT_TRUE(showsText("totName:  Toddler"));
        EXPECT_TRUE(showsText("isReleaseBuild:  " + std::string(utils::ModeCheck::isReleaseBuild() ? "true" : "false")));
        float after = about->scrollList().maxVerticalScrollPosition();
        // The growth shows that the details really lengthened the list; the same measure then
        // serves for the second tap, where another table would push it well past the tolerance of
        // 5.
        EXPECT_GT(after, before + 500);  // the table and the credits
        EXPECT_TRUE(showsText(Txt::credits));
        // The table fits the list's width, which does not scroll sideways.
        auto b = about->settingsTable()->getBounds(about->settingsTable()->parent());
        EXPECT_LE(b.x + b.width, 940);

        tapOn(*about->heading());
        h.frames(2);
        EXPECT_NEAR(about->scrollList().maxVerticalScrollPosition(), after, 5);  // the title bobs
    }
}

TEST_F(AboutTest, ClearDataClearsNothingUntilTheParentalGateIsPassed) {
    using scenes::components::ParentalGate;
    Settings::totName("Ada");
    Settings::aboutCount(3);
    open();
    h.advance(2);
    enum class Outcome { Closed, Wrong, Right };
    // Right comes last on purpose: its alert stays open and is answered after the loop, while the
    // first two rounds must leave none behind.
    for (Outcome outcome : {Outcome::Closed, Outcome::Wrong, Outcome::Right}) {
        // Waits out whatever lock the round before left, with 0.1 s to spare, so that the next
        // press can raise a gate.
        h.advance(ParentalGate::lockedFor() + 0.1);
        // Dispatched straight from the button, so it need not be scrolled into view for a tap.
        about->clearButton()->dispatchEventWith(engine::Event::TRIGGERED, true);
        auto* gate = ParentalGate::current();
        ASSERT_NE(gate, nullptr) << "the gate comes first";
        EXPECT_EQ(gate->note().text(), Txt::gateClearsData);
        EXPECT_FALSE(about->clearAlert());
        switch (outcome) {
            case Outcome::Closed: tapOn(gate->closeButton()); break;
            case Outcome::Wrong: app_test::typeAnswer(h, *gate, app_test::wrongAnswer(*gate)); break;
            case Outcome::Right: app_test::typeAnswer(h, *gate, app_test::rightAnswer(*gate)); break;
        }
        // Whatever the outcome the gate is gone, and even a right answer has cleared nothing yet:
        // it only leads to the alert.
        EXPECT_EQ(ParentalGate::current(), nullptr);
        EXPECT_EQ(Settings::totName(), "Ada");
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(static_cast<bool>(about->clearAlert()), outcome == Outcome::Right);
    }
    about->clearAlert()->close(0);  // "Yes"
    EXPECT_NE(Settings::totName(), "Ada");
    EXPECT_EQ(closed, 1);
}


TEST_F(AboutTest, ClearDataAsksFirstAndYesLeavesAFactoryStoreOnDisk) {
    // A painting on the chalkboard and one in the gallery, as Paint leaves them.
    const std::filesystem::path paintings = utils::PaintingFiles::current().folder();
    // One file at the top of the folder and one in each subfolder, so a wipe that skips a level is
    // noticed. Only their existence matters, so the content need not be a real image.
    for (const auto& file : {paintings / "current.png", paintings / "kept" / "older.png",
                             paintings / "thumbs" / "older.png"}) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "png";
    }
    Settings::totName("Ada");
    Settings::showEULA(false);
    Settings::aboutCount(3);
    open();
    h.advance(2);
    // Called directly, which skips the parental gate; the test above covers that step.
    about->confirmClearData();
    auto alert = about->clearAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Clear ALL Data");
    alert->close(1);  // "No"
    EXPECT_EQ(Settings::totName(), "Ada");
    EXPECT_EQ(closed, 0);

    about->confirmClearData();
    // An alert closed without a choice has to count as "No": name and paintings stay.
    about->clearAlert()->close(-1);  // closed without a button
    EXPECT_EQ(Settings::totName(), "Ada");
    EXPECT_TRUE(std::filesystem::exists(paintings / "kept" / "older.png"));

    about->confirmClearData();
    about->clearAlert()->close(0);  // "Yes"
    EXPECT_EQ(closed, 1);
    // What the next start reads: no version (a first run) and the agreement pending.
    engine::SharedStore disk("Settings", dir.path());
    EXPECT_FALSE(disk.has(KEY(version)));
    EXPECT_EQ(disk.getBool(KEY(showEULA)), std::optional<bool>(true));
    // Passes for a missing name as well as for a default one; only the old value is ruled out.
    EXPECT_NE(disk.getText(KEY(totName)), std::optional<std::string>("Ada"));
    // ...and no painting: the wipe takes the gallery too.
    int left = 0;
    // The folder itself may be gone, and the iterator would throw on a missing path. Only regular
    // files count, so empty folders may remain.
    if (std::filesystem::exists(paintings))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(paintings))
            left += entry.is_regular_file();
    EXPECT_EQ(left, 0);
}

namespace {

// The about and benchmark screens inside the shell, with stand-ins for the screens their
// buttons lead to.
class AboutNavigationTest : public app_test::AppFixture {
  protected:
    // A bare scene that carries the name it was registered under, which is what reached() reports
    // for it.
    struct StandIn : scenes::Scene {
        static std::shared_ptr<StandIn> create(const std::string& name) {
            auto s = std::shared_ptr<StandIn>(new StandIn());
            s->initScene(true);
            s->setName(name);
            return s;
        }
    };
    void SetUp() override {
        AppFixture::SetUp();
        writeAllDefaults();
        AssetsAudio::registerButtonSounds();
        // Copied before the entries are replaced, as the registry is shared by the whole program.
        // The lambdas capture `name` as a pointer, which stays valid because it points to a string
        // literal.
        saved = Game::sceneRegistry();
        for (const char* name : {"scenes::IntroScene", "scenes::Welcome", "scenes::SettingsScene"})
            Game::sceneRegistry()[name] = [name] { return StandIn::create(name); };
        game = Game::create();
        h.stage().addChild(game);
        game->start(Assets::getTexture("startupHD"), std::make_shared<engine::AssetManager>(2));
        h.advance(0.3);
        // Later visits: no introduction over the buttons.
        Settings::aboutCount(5);
        Settings::hasSceneTransitions(false);
        // Starts each test with no scene open, after the start-up one has had its 0.3 s; the test
        // then shows the scene it needs.
        game->closeScene();
    }
    void TearDown() override {
        // A static flag, so left on it would carry over into the next test.
        Game::shiftKey = false;
        game->removeFromParent(true);
        game.reset();
        Game::sceneRegistry() = saved;
        AppFixture::TearDown();
    }
    // Taps the topmost visible button of that name where a finger would.
    void press(const std::string& name) {
        auto found = engine::testing::findVisible(
            h.stage(), [&](engine::DisplayObject& o) { return o.name() == name; });
        // A failed ASSERT here leaves only press(), not the test that called it; the check of the
        // reached scene then fails too.
        ASSERT_FALSE(found.empty()) << name;
        auto r = found.back()->getBounds(&h.stage());
        // Goes through the stage at the button's centre, so something lying over the button would
        // take the tap, as it would for a player.
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::string reached() {
        auto* s = game->currentScene();
        if (!s) return "";
        if (dynamic_cast<scenes::About*>(s)) return "scenes::About";
        if (dynamic_cast<scenes::Benchmark*>(s)) return "scenes::Benchmark";
        return s->name();
    }

    engine::testing::Harness h;
    std::shared_ptr<Game> game;
    std::map<std::string, Game::SceneFactory> saved;
};

}  // namespace

// Each row names the button by its usual target, so with shift the two differ:
// "scenes::IntroScene" on the about screen leads to "scenes::Welcome".
TEST_F(AboutNavigationTest, EveryButtonLeadsWhereItSaysAndShiftTakesTheOtherWay) {
    struct Case {
        const char* from;
        const char* button;
        bool shift;
        const char* target;
    } cases[] = {
        {"scenes::About", "scenes::IntroScene", false, "scenes::IntroScene"},
        {"scenes::About", "scenes::IntroScene", true, "scenes::Welcome"},
        {"scenes::About", "scenes::SettingsScene", false, "scenes::SettingsScene"},
        {"scenes::About", "scenes::Benchmark", false, "scenes::Benchmark"},
        // The info button lies over the home button, as the screen raises it again at 0.3 s.
        {"scenes::Benchmark", "scenes::About", false, "scenes::About"},
        {"scenes::Benchmark", "scenes::About", true, "scenes::IntroScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.button + (c.shift ? " with shift" : ""));
        // Every row starts from its own `from` scene, so a wrong turn in one does not spill into
        // the next.
        if (game->currentScene()) game->closeScene();
        game->showScene(c.from);
        ASSERT_EQ(reached(), c.from);
        // Longer than the 0.3 s after which the benchmark screen raises its info button; an
        // earlier tap could hit the home button.
        h.advance(0.5);
        if (auto* about = dynamic_cast<scenes::About*>(game->currentScene())) {
            // The benchmark button sits low in the list: scrolled into view first.
            auto& list = about->scrollList();
            list.setVerticalScrollPosition(list.maxVerticalScrollPosition());
            h.frames(1);
        }
        // Held across the tap and released before the scene change is awaited, so the next row
        // starts without it.
        if (c.shift) h.key(true, engine::Keys::SHIFT, true);
        press(c.button);
        if (c.shift) h.key(false, engine::Keys::SHIFT, false);
        h.advance(0.6);
        EXPECT_EQ(reached(), c.target);
    }
}
