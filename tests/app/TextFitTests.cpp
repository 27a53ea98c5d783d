// Every text a parent or child can meet fits the box it is shown in: no line spills out of its
// box (a drop shadow or a scroll list would slice it off), and no one-line label wraps.
//
// A new screen joins by adding a row to `kVisits` below: the navigation name it is opened by
// (the key of Game::sceneRegistry(), or "MainMenu"), what the store must hold first, and the
// script lines (the automation commands of engine/testing/ScriptRunner.cpp: tap-text, drag,
// wait, ...) that open each of its pop-ups, alerts and windows in turn. A screen in the registry
// without a row fails `EveryScreenHasAVisit`.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/TextFit.h"
#include "engine/testing/TreeDump.h"
#include "engine/text/TextField.h"
#include "tests/app/support/ScreenVisits.h"
#include "tests/app/support/SettingKey.h"

using engine::testing::textFitProblems;

namespace {

// Drags the scroll list of a window up N times and lets it come to rest.
std::string scrollDown(int times) {
    // The closing newline matters: callers append further script lines straight after it, as in
    // scrollDown(14) + "tap-text \"No\"\n". The wait comes first, so that the next line meets a
    // list at rest.
    return app_test::scrollDown(times) + "wait 1.5\n";
}

// Its script opens the screen's pop-ups, alerts and windows in turn; the check runs throughout.
using Visit = app_test::ScreenVisit;

// Read once the settings are set up: the table names keys through their descriptors.
const std::vector<Visit>& kVisits() {
    // The local static is built by the first call, inside a running test, and every later call
    // returns the same table. Several screens have two rows: one with nothing stored, for the
    // first visit and its introduction, and one with the screen's count stored as 3.0, for a later
    // visit. Lines such as tap-text find their target by its words, but tap, drag and down use
    // fixed stage coordinates, so moving a control means changing its numbers here. Every script
    // line ends in a newline, because the pieces are joined without a separator.
    static const std::vector<Visit> list = {
        {"the agreement of a new user, read to its buttons", "", {}, {KEY(version)}, scrollDown(14)},
        {"the rejection alert", "", {}, {KEY(version)}, scrollDown(14) + "tap-text \"No\"\nwait 1\n"},
        {"the welcome after the agreement, read to its end, and the automatic tuning alert",
         "",
         {},
         {KEY(version)},
         scrollDown(14) + "tap-text \"Yes\"\nwait-text \"Auto Settings\" 6\nwait 1\ntap-text \"Ok\"\n" +
             scrollDown(10)},
        {"the welcome replayed on an ordinary start, read to its end",
         "scenes::Welcome",
         {{KEY(showEULA), false}, {KEY(runCount), 3.0}},
         {},
         scrollDown(10)},
        {"the welcome on the first run of a new version, its tuning alert, read to its end",
         "",
         {{KEY(version), std::string("1.0.5-a")}, {KEY(runCount), 4.0}},
         {},
         "wait-text \"Auto Settings\" 6\nwait 1\ntap-text \"Ok\"\n" + scrollDown(10)},
        {"the alert of a store from an older release", "", {}, {KEY(aboutCount)}, "wait 1\n"},
        {"the intro", "scenes::IntroScene", {}, {}, "wait 8\n"},
        {"the main menu and the home key's alert", "MainMenu", {}, {}, "key down home\nwait 1\n"},
        {"the main menu's hold hint and the parental gate of the maker's banner",
         "MainMenu",
         {},
         {},
         "tap 918 498\nwait 0.5\nwait 3\ntap 600 500\nwait 1\n"},
        {"the bubble game chooser and the home button's tooltip",
         "scenes::PlimsyBubbleSelect",
         {},
         {},
         "wait 4\ndown 1 42 42\nwait 1\nup 1 300 300\n"},
        {"the about screen's first visit with its introduction", "scenes::About", {}, {}, "wait 4\n"},
        {"the about screen with the stored settings and credits, and the parental gate of Clear Data",
         "scenes::About",
         {{KEY(aboutCount), 3.0}},
         {},
         "wait 3\ntap-text \"About Plimsy Baby\"\nwait 1\n" + scrollDown(12) +
             "tap-text \"Clear Data\"\nwait 1\n"},
        {"the gallery of paintings, still empty", "scenes::Gallery", {}, {}, "wait 2\n"},
        {"the benchmark screen's first visit", "scenes::Benchmark", {}, {}, "wait 4\n"},
        // The test's clock never falls behind: the run goes on to the most pictures it tries.
        {"the benchmark screen, run to its result",
         "scenes::Benchmark",
         {{KEY(benchmarkCount), 3.0}},
         {},
         "wait 1\ntap-text \"Start benchmark\"\nwait 70\nexpect-text \"Start benchmark\"\n"},
        {"the advertising test page", "scenes::AdvertisingScene", {}, {}, "wait 2\n"},
        {"the user screen's first visit with its introduction, read to its end",
         "scenes::UserScene",
         {},
         {},
         "wait 3\n" + scrollDown(4)},
        {"the user screen, its opening, the guide hand's tip and a picker's list",
         "scenes::UserScene",
         {{KEY(userInfoCount), 3.0}},
         {},
         "wait 11\ntap-type sprites::GuideHand\nwait 1\ntap-text \"Female\"\nwait 1\n"},
        {"the settings hub's first visit with its introduction, read to its end",
         "scenes::SettingsScene",
         {},
         {},
         "wait 3\n" + scrollDown(6)},
        {"the settings hub's help picture and a quick preset's question",
         "scenes::SettingsScene",
         {{KEY(settingsCount), 3.0}},
         {},
         "wait 1\ntap 918 42\nwait 2\ntap 480 300\nwait 1\ntap-text \"Hi Volume\"\nwait 1\n"},
        {"the advanced settings, scrolled to their end",
         "scenes::SettingsScene",
         {{KEY(settingsCount), 3.0}},
         {},
         "wait 1\ntap 107 352\nwait 3\n" + scrollDown(12)},
        {"Balloon Pop's first visit with its introduction", "scenes::PlimsyBalloons", {}, {},
         "wait 4\n"},
        {"Balloon Pop's menu lit, its list scrolled to the end",
         "scenes::PlimsyBalloons",
         {{KEY(balloonPopCount), 3.0}, {KEY(hasMenuProtection), false}, {KEY(slideOutCount), 4.0}},
         {},
         "drag 1 8 264 700 264 0.5\nwait 4.5\n" + std::string("drag 2 300 460 300 150 0.3\nwait 0.5\n") +
             "drag 2 300 460 300 150 0.3\nwait 0.5\ndrag 2 300 460 300 150 0.3\nwait 1\n"},
        {"Bubble Pop's first visit with its introduction", "scenes::PlimsyBubblePop", {}, {},
         "wait 3\n"},
        {"Bubble Pop's settings, read to the end",
         "scenes::PlimsyBubblePop",
         {{KEY(bubblePopCount), 3.0}, {KEY(hasMenuProtection), false}},
         {},
         "wait 2\ndrag 1 8 262 820 262 0.6\nwait 4\n" + scrollDown(6)},
        {"Bubble Pop Top's first visit with its introduction", "scenes::PlimsyBubblePopTop", {}, {},
         "wait 3\n"},
        {"Bubble Pop Top's settings, read to the end",
         "scenes::PlimsyBubblePopTop",
         {{KEY(bubblePopTopCount), 3.0}, {KEY(hasMenuProtection), false}},
         {},
         "wait 2\ndrag 1 8 262 820 262 0.6\nwait 4\n" + scrollDown(6)},
        {"Bubble Match's first visit with its introduction", "scenes::PlimsyBubbleMatch", {}, {},
         "wait 3\n"},
        {"Bubble Match's settings, read to the end",
         "scenes::PlimsyBubbleMatch",
         {{KEY(bubbleMatchCount), 3.0}, {KEY(hasMenuProtection), false}},
         {},
         "wait 2\ndrag 1 8 262 820 262 0.6\nwait 4\n" + scrollDown(6)},
        {"Ten Finger Paint's first visit with its introduction, read to its end",
         "scenes::TenFingerPaint",
         {},
         {},
         "wait 4\n" + scrollDown(6)},
        {"Ten Finger Paint's eraser, its lit menu, the clear question and a palette",
         "scenes::TenFingerPaint",
         {{KEY(paintCount), 3.0}, {KEY(hasMenuProtection), false}, {KEY(hasPaintRandomColors), false},
          {KEY(slideOutCount), 4.0}},
         {},
         "wait 1\ntap-name modeButton\nwait 0.5\ndrag 1 8 264 700 264 0.5\nwait 4.5\n"
         "tap-name clearButton\nwait 1\ntap-text \"No\"\nwait 1\ntap-name paintColor5\nwait 1\n"},
    };
    // Returned by reference, so the coverage test can take the address of the very table that the
    // visits use.
    return list;
}

// The test panel pages of the debugging runtime.
const std::vector<Visit> kTestPanelVisits = app_test::testPanelVisits("wait 3\n");

// Walks one visit at a time through start-up, the opening of its screen and its script, and looks
// for misfitting texts after each step. A misfit is only collected in `faults` and does not stop
// the visit, so one run can gather faults from several steps. Only a screen that does not open or
// a script line that fails ends a visit early.
class TextFitTest : public app_test::ScreenVisitFixture {
  protected:
    // Records what the check finds now, once per fault.
    void check(const Visit& v, engine::testing::Harness& h) {
        // The visit's description is put in front of each problem, so the same problem found in
        // two visits stays two entries, while a problem that lasts through several checks of one
        // visit gives the same string each time.
        for (auto& p : textFitProblems(h.stage())) faults.insert(std::string(v.what) + ": " + p);
    }
    // Moves the clock on in quarter seconds and checks after each, so that a text which shows only
    // briefly is still met. A call with 1 makes four checks and one with 4 makes sixteen. A time
    // that is no multiple of 0.25 is rounded up: 0.3 would advance by 0.5.
    void advanceChecking(const Visit& v, engine::testing::Harness& h, double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            h.advance(0.25);
            check(v, h);
        }
    }

    // Each visit has its own harness and its own game, so no pop-up, timer or finger of one visit
    // reaches the next.
    void run(const Visit& v) {
        engine::testing::Harness h;
        auto game = startApp(v, h);
        check(v, h);  // the loading screen
        // A second of start-up passes under the check before the screen is asked for.
        advanceChecking(v, h, 1);
        openScreen(v, *game);
        // Four seconds cover the screen's arrival and what it shows of its own accord, before any
        // script line runs.
        advanceChecking(v, h, 4);
        // Without this the script would tap on whatever else is showing, and the failure would
        // name a script line instead of the screen.
        ASSERT_TRUE(screenIsUp(v, *game)) << v.what << ": " << v.screen << " did not open";
        // Line by line, so that what shows between the steps is checked too.
        engine::testing::ScriptRunner runner(h);
        // One runner serves the whole script, since its lines build on each other: a finger put
        // down by "down 1 42 42" is lifted by a later "up 1 300 300".
        std::istringstream lines(v.script);
        for (std::string line; std::getline(lines, line);) {
            // The check runs only after a line is done, so a single long wait is looked at once,
            // at its end. To have a short-lived text checked, split the wait: "wait 0.5" followed
            // by "wait 3" is checked after 0.5 and after 3.5 seconds.
            auto result = runner.runText(line);
            // A line that cannot be carried out, for instance a tap-text whose words are not
            // there, fails the visit here and is quoted in the message. The lines after it rely on
            // its effect, so they are not tried.
            ASSERT_EQ(result.code, engine::testing::ScriptResult::Done)
                << v.what << ", at \"" << line << "\": " << result.message;
            check(v, h);
        }
        // What the last line set in motion gets one more second, with four more checks.
        advanceChecking(v, h, 1);
        // The game is ended while the harness it was started on still exists.
        endApp(game, h);
    }
};

}  // namespace

// The lambda hands each row to run(), which gathers into this fixture's `faults`.
TEST_F(TextFitTest, EveryScreenAndPopUpShowsItsTextsWithinTheirBoxes) {
    visitAll(kVisits(), [this](const Visit& v) { run(v); });
}

// These pages share one plain script, a wait of three seconds, so only what a page shows without
// being touched is checked.
TEST_F(TextFitTest, EveryTestPanelPageShowsItsTextsWithinTheirBoxes) {
    visitAll(kTestPanelVisits, [this](const Visit& v) { run(v); });
}

// A screen counts as covered by a row in either table, so both are passed. With kVisits alone, the
// pages that only the test panel table holds would have no row.
TEST(TextFitCoverage, EveryScreenHasAVisit) {
    app_test::expectEveryScreenVisited({&kVisits(), &kTestPanelVisits}, "kVisits");
}

// The check itself: it names what a reader would see cut off or broken, and nothing else.
TEST(TextFitCheck, FindsTextsThatSpillOutOrWrapInAOneLineBox) {
    // The fields below ask for "kristen" by name, and the expected counts depend on how wide and
    // high its letters are, so the fonts come before any field.
    app_test::registerProductFonts();
    engine::testing::Harness h;
    // `faults` is the number of problems the check must report for the field: 0 for a text that
    // fits, 1 for one kind of fault, 2 when it both spills and wraps.
    struct Case {
        const char* what;
        float width, height;
        std::string text;
        bool wordWrap, autoScale, visible;
        std::size_t faults;
    };
    // There is no space in it, so it is a single word with nowhere to break.
    const std::string longText(400, 'x');
    const std::string paragraph =
        "Welcome to Plimsy Baby! This window opens the first time the app runs, and again "
        "after an update. It is a long paragraph that needs far more than one line.";
    // The same paragraph shows how the two faults differ. At 420 by 66 with wrapping it needs
    // several lines in a box one line high, which makes two faults. In a box 800 high the wrapping
    // is fine, which makes none. Shrinking with wrapping on cures the spill but leaves two small
    // lines, so one fault remains; shrinking with wrapping off gives one line and none. A hidden
    // field is not reported, however badly it fits.
    const std::vector<Case> cases = {
        {"fits", 420, 66, "Bubble Match", true, false, true, 0},
        {"a paragraph in a box of one line: spills and wraps", 420, 66, paragraph, true, false,
         true, 2},
        {"a paragraph in a tall enough box", 420, 800, paragraph, true, false, true, 0},
        {"one long word past the side, no wrapping", 420, 66, longText, false, false, true, 1},
        {"shrunk onto two small lines in a box one line high", 420, 66, paragraph, true, true, true,
         1},
        {"shrunk onto one line", 420, 66, paragraph, false, true, true, 0},
        {"hidden", 420, 66, paragraph, true, false, false, 0},
        {"empty", 2, 2, "", true, false, true, 0},
    };
    for (const auto& c : cases) {
        auto field = engine::text::TextField::create(c.width, c.height, c.text, "kristen", 28);
        field->setWordWrap(c.wordWrap);
        field->setAutoScale(c.autoScale);
        field->setVisible(c.visible);
        // The check walks the stage, so the field has to be on it first. It is the only text
        // there, which is why the count can be compared exactly.
        h.stage().addChild(field);
        auto found = textFitProblems(h.stage());
        EXPECT_EQ(found.size(), c.faults) << c.what;
        // Each report must name the kind of object, or a reader could not tell where the text
        // sits.
        for (const auto& f : found) EXPECT_NE(f.find("TextField"), std::string::npos) << f;
        // All cases share one stage; a field left behind would add its faults to the next case's
        // count.
        field->removeFromParent(true);
    }
}

TEST(TextFitCheck, TreeDumpShowsTheLaidOutTextBesideItsBox) {
    app_test::registerProductFonts();
    engine::testing::Harness h;
    // Seven words at size 28 are too long for one line of 300, and a box 40 high is too low for
    // two. The field thus has more lines than its box holds, and the box and the text give
    // different numbers.
    auto field = engine::text::TextField::create(300, 40, "one two three four five six seven",
                                                 "kristen", 28);
    h.stage().addChild(field);
    const auto m = engine::testing::textMetrics(*field);
    EXPECT_EQ(m.boxWidth, 300);
    EXPECT_EQ(m.boxHeight, 40);
    // Wrapping was not asked for, yet the text must take more than one line: a new field wraps by
    // default. It therefore spills downwards but stays within the width.
    EXPECT_GT(m.lines, 1);
    EXPECT_GT(m.textHeight, m.boxHeight);
    EXPECT_LE(m.textWidth, m.boxWidth);
    const std::string dump = engine::testing::dumpTree(h.stage());
    // The box is compared as literal text, so the dump must write whole numbers without decimals
    // or spaces.
    EXPECT_NE(dump.find("\"textBox\":[300,40]"), std::string::npos) << dump;
    // The line count comes from the metrics and not from a fixed number, so another font may
    // change it, but the dump and the metrics must agree.
    EXPECT_NE(dump.find("\"textLines\":" + std::to_string(m.lines)), std::string::npos);
    // The size itself depends on the font, so only the presence of the entry is checked.
    EXPECT_NE(dump.find("\"textSize\":["), std::string::npos);
}
