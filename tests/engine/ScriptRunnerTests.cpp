/*
 * Tests the pieces that drive the app without a person at it: the script language, key names, the
 * tree dump, command-line options, frame statistics and buttons. Scripts go through ScriptRunner
 * as text, which turns them into touches and clock steps on a Harness; the tests then read back
 * the result code, the harness time or the events a listener logged. Dump tests search the JSON as
 * plain text, so they depend on how keys are spelled and on a node's name coming before its other
 * checked keys.
 */
#include <gtest/gtest.h>

#include <set>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/App.h"
#include "engine/host/AppOptions.h"
#include "engine/ui/Button.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ToggleSwitch.h"

using namespace engine;
using namespace engine::testing;

// An empty or comment-only line yields an empty word list, which still counts as success; only a
// line that cannot be split, such as one with an open quote, yields no result. Quotes group words
// and are dropped, and \" inside them becomes a plain quote.
TEST(ScriptRunner, Tokenize) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    } cases[] = {
        {"tap 10 20", {"tap", "10", "20"}},
        {"  wait   0.5  # comment", {"wait", "0.5"}},
        {"tap-text \"Hello world\" 2", {"tap-text", "Hello world", "2"}},
        {"expect-text \"say \\\"hi\\\"\"", {"expect-text", "say \"hi\""}},
        {"# only a comment", {}},
        {"", {}},
        {"store-set name text \"Zoë Ångström\"", {"store-set", "name", "text", "Zoë Ångström"}},
    };
    for (auto& c : cases) {
        auto w = ScriptRunner::tokenize(c.line);
        // Has to be an ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(w) << c.line;
        EXPECT_EQ(*w, c.words) << c.line;
    }
    EXPECT_FALSE(ScriptRunner::tokenize("tap-text \"unterminated"));
}

TEST(ScriptRunner, KeyNames) {
    EXPECT_EQ(ScriptRunner::keyCode("home"), 36);
    EXPECT_EQ(ScriptRunner::keyCode("menu"), 16777234);
    EXPECT_EQ(ScriptRunner::keyCode("back"), 16777238);
    EXPECT_EQ(ScriptRunner::keyCode("x"), 88);
    // A name made of digits is taken as the code itself, so scripts can press keys that have no
    // name.
    EXPECT_EQ(ScriptRunner::keyCode("65"), 65);
    EXPECT_FALSE(ScriptRunner::keyCode("hyperspace"));
    EXPECT_EQ(App::keyCodeOf(SDLK_x), 88);
    EXPECT_EQ(App::keyCodeOf(SDLK_HOME), 36);
    EXPECT_EQ(App::keyCodeOf(SDLK_AC_BACK), 16777238);
    EXPECT_EQ(App::keyCodeOf(SDLK_SPACE), 32);
}

// Only the keys the product knows carry its codes: no other key of any layout (a French '$' or
// '&' key) may pass for Home, an arrow or Delete.
TEST(Script, OnlyTheProductsKeysCarryItsCodes) {
    // These keys are left out of the sweep below because they are the ones allowed to yield a code
    // from the meaningful set. Several share one code, such as both shift keys, so a newly mapped
    // key must be added here too.
    const std::set<SDL_Keycode> known = {SDLK_HOME, SDLK_AC_HOME, SDLK_SPACE, SDLK_MENU, SDLK_APPLICATION,
                                         SDLK_AC_BACK, SDLK_ESCAPE, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_RETURN,
                                         SDLK_KP_ENTER, SDLK_TAB, SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT,
                                         SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_x, SDLK_LCTRL, SDLK_RCTRL};
    const std::set<int> meaningful = {Keys::HOME, Keys::SPACE, Keys::MENU, Keys::X, Keys::BACK,
                                      Keys::ESCAPE, Keys::SHIFT, Keys::ENTER, Keys::TAB,
                                      Keys::BACKSPACE, Keys::LEFT, Keys::UP, Keys::RIGHT,
                                      Keys::DOWN, Keys::DELETE, Keys::CONTROL};
    std::vector<SDL_Keycode> keys;
    // SDL gives keys without a character a keycode built from the scancode with a high bit set, so
    // this loop reaches function keys and the like but not the character keys, whose keycodes are
    // the characters themselves.
    for (int sc = SDL_SCANCODE_A; sc < SDL_NUM_SCANCODES; ++sc)
        keys.push_back(SDL_SCANCODE_TO_KEYCODE(sc));
    for (int c = 1; c < 256; ++c) keys.push_back(c);  // every character key of every layout
    for (SDL_Keycode key : keys) {
        if (known.count(key)) continue;
        EXPECT_EQ(meaningful.count(App::keyCodeOf(key)), 0u) << "SDL key " << key;
    }
    // The dollar sign is character 36, the very number expected for Home above, so passing SDL's
    // value straight through would turn it into Home. It must come out as 0.
    EXPECT_EQ(App::keyCodeOf(SDLK_DOLLAR), 0);
    EXPECT_EQ(App::keyCodeOf(SDLK_F4), 115);
    // SDL's keycode for the period is its character, 46, so 190 shows that punctuation is
    // translated rather than passed through.
    EXPECT_EQ(App::keyCodeOf(SDLK_PERIOD), 190);
}

namespace {
// Puts one named quad on the stage, covering 100 to 200 on both axes, and records each touch that
// reaches it as "id:phase", for example "1:began". Tests compare that log to see what a script
// really did.
struct ScriptRunnerTest : ::testing::Test {
    Harness h;
    std::vector<std::string> log;
    void SetUp() override {
        auto q = Quad::create(100, 100, 0x112233);
        q->setName("pad");
        q->setPosition(100, 100);
        q->addEventListener(Event::TOUCH, [this](Event& e) {
            // One event can carry several touches, so each gets its own log entry.
            for (auto& t : static_cast<TouchEvent&>(e).touches())
                log.push_back(std::to_string(t.id) + ":" + std::string(toString(t.phase)));
        });
        h.stage().addChild(q);
    }
};
}  // namespace

// Checks a script by its two visible effects, the time that passed and the touches the pad saw.
// The drag from 110 to 190 stays on the pad.
TEST_F(ScriptRunnerTest, CommandsDriveTouchesAndClock) {
    ScriptRunner r(h);
    auto res = r.runText("wait 0.5\ntap-name pad\ndrag 2 110 110 190 110 0.05\n");
    ASSERT_EQ(res.code, ScriptResult::Done) << res.message;
    // 30 frames for the wait, 2 for the tap, 1 + 3 + 1 for the drag.
    EXPECT_NEAR(h.time(), (30 + 2 + 5) / 60.0, 1e-9);
    // The tap arrives as touch 1, and the drag uses the id given as its first argument, 2. Its
    // 0.05 seconds at 60 frames a second make three moves, between one frame for the press and one
    // for the release.
    std::vector<std::string> expect = {"1:began", "1:ended", "2:began", "2:moved", "2:moved", "2:moved", "2:ended"};
    EXPECT_EQ(log, expect);
}

TEST_F(ScriptRunnerTest, ErrorsCarryTheirLineAndCode) {
    struct Case {
        std::string script;
        ScriptResult::Code code;
        int line;
    } cases[] = {
        {"frames 1\nbogus\n", ScriptResult::ScriptError, 2},
        {"tap 1\n", ScriptResult::ScriptError, 1},
        {"wait -1\n", ScriptResult::ScriptError, 1},
        {"\n\ntap-name nobody\n", ScriptResult::ScriptError, 3},
        {"expect-text \"nope\"\n", ScriptResult::ExpectFailed, 1},
        {"wait-text \"nope\" 0.1\n", ScriptResult::ExpectFailed, 1},
        {"key down hyperspace\n", ScriptResult::ScriptError, 1},
        {"dump-store /tmp/x.json\n", ScriptResult::ScriptError, 1},  // the harness has no store
        {"frames 1\nquit\nbogus\n", ScriptResult::Done, 0},
    };
    for (auto& c : cases) {
        // A new runner for each case, but all on the same harness, so the clock and the pad's log
        // carry on from one case to the next.
        ScriptRunner r(h);
        auto res = r.runText(c.script);
        EXPECT_EQ(res.code, c.code) << c.script;
        EXPECT_EQ(res.line, c.line) << c.script;
    }
}

TEST_F(ScriptRunnerTest, AnErrorQuotesAtMostTheFirstCharactersOfAHugeLine) {
    // A megabyte of an unknown command, of a missing text, of an unknown key.
    const std::string huge(1'000'000, 'z');
    for (const std::string& line : {huge, "tap-text \"" + huge + "\"", "key down " + huge}) {
        ScriptRunner r(h);
        auto res = r.runText(line + "\n");
        EXPECT_EQ(res.code, ScriptResult::ScriptError);
        // The allowance of 40 covers the wording around the quote. The failure output is cut as
        // well, or a failing check would print the megabyte itself.
        EXPECT_LT(res.message.size(), Log::kQuoteChars + 40) << res.message.substr(0, 60);
        EXPECT_NE(res.message.find(std::string(100, 'z')), std::string::npos) << "it still quotes";
        EXPECT_NE(res.message.find("more characters"), std::string::npos) << "and says it cut";
    }
}

// The dump reports effective visibility: a node counts as visible only if it and all its ancestors
// are, and findVisible follows the same rule.
TEST(TreeDump, VisibleOnlyWhenEveryAncestorIs) {
    auto stage = Stage::create();
    auto parent = Sprite::create();
    auto q = Quad::create(10, 20, 0xFF0000);
    q->setName("red");
    parent->addChild(q);
    stage->addChild(parent);
    parent->setVisible(false);
    std::string json = dumpTree(*stage);
    EXPECT_NE(json.find("\"type\":\"engine::Quad\""), std::string::npos);
    EXPECT_NE(json.find("\"name\":\"red\""), std::string::npos);
    // Colours are written in decimal: 0xFF0000 is 255 * 65536 = 16711680.
    EXPECT_NE(json.find("\"color\":16711680"), std::string::npos);
    // The quad is visible itself but hidden by its parent.
    auto pos = json.find("\"name\":\"red\"");
    // Searching from the quad's name onward keeps an earlier "visible":false, such as one
    // belonging to the parent, from satisfying the check.
    EXPECT_NE(json.find("\"visible\":false", pos), std::string::npos);
    EXPECT_TRUE(findVisible(*stage, [](DisplayObject& o) { return o.name() == "red"; }).empty());
    parent->setVisible(true);
    EXPECT_EQ(findVisible(*stage, [](DisplayObject& o) { return o.name() == "red"; }).size(), 1u);
}

namespace {
// The "enabled" a node of the tree dump carries ("none" without one), found by its name.
std::string enabledOf(const std::string& json, const std::string& name) {
    const auto at = json.find("\"name\":\"" + name + "\"");
    if (at == std::string::npos) return "missing";
    // Keeps only the text between the name and the next "children" key, so a child's "enabled" is
    // not taken for this node's. If no such key follows, the count is huge and substr stops at the
    // end of the text.
    const auto own = json.substr(at, json.find("\"children\"", at) - at);
    const auto key = own.find("\"enabled\":");
    if (key == std::string::npos) return "none";
    // The key with its quotes and colon is 10 characters long. The first letter after it decides
    // whether to take the four of "true" or the five of "false".
    return own.substr(key + 10, own[key + 10] == 't' ? 4 : 5);
}
}  // namespace

TEST(TreeDump, ControlsSayWhetherTheyTakeTouches) {
    Harness h;
    PixelData px;
    px.width = px.height = 4;
    // 4 x 4 pixels with 4 bytes each make 64 bytes, all 255: opaque white.
    px.rgba.assign(64, 255);
    auto picture = [&] { return ui::Button::withPictures(Texture::fromPixels(px, 0.04f)); };
    struct Case {
        const char* name;
        std::shared_ptr<DisplayObject> object;
        std::function<void(bool)> enable;  // empty: not a control
    };
    auto pictureButton = picture();
    auto labelled = ui::Button::create("Play");
    auto toggle = ui::ToggleSwitch::create();
    auto quad = Quad::create(10, 10, 0x00FF00);
    const Case cases[] = {
        {"picture", pictureButton, [&](bool on) { pictureButton->setEnabled(on); }},
        {"labelled", labelled, [&](bool on) { labelled->setEnabled(on); }},
        {"toggle", toggle, [&](bool on) { toggle->setEnabled(on); }},
        {"quad", quad, {}},
    };
    for (const auto& c : cases) {
        c.object->setName(c.name);
        h.stage().addChild(c.object);
    }
    // Sets every control first and then checks them all against one dump. The quad has no enable
    // function and must read "none" in both rounds. The round with true comes last, so all
    // controls are enabled afterwards.
    for (bool on : {false, true}) {
        for (const auto& c : cases)
            if (c.enable) c.enable(on);
        const std::string json = dumpTree(h.stage());
        for (const auto& c : cases)
            EXPECT_EQ(enabledOf(json, c.name), c.enable ? (on ? "true" : "false") : "none")
                << c.name << " set " << on;
    }
    // A button inside a disabled control takes no touch either, whatever its own state.
    auto inner = picture();
    inner->setName("inner");
    labelled->addChild(inner);
    labelled->setEnabled(false);
    EXPECT_EQ(enabledOf(dumpTree(h.stage()), "inner"), "false");
    EXPECT_EQ(enabledOf(dumpTree(*labelled), "inner"), "false") << "dumped from the control down";
    // The dump starts at the inner button here, so the disabled parent is not part of the output.
    // The answer must come from walking up the parents, not from state carried down while dumping.
    EXPECT_EQ(enabledOf(dumpTree(*inner), "inner"), "false") << "dumped from the button itself";
    labelled->setEnabled(true);
    // The inner button was never disabled itself, so enabling its parent is enough to bring it
    // back.
    EXPECT_EQ(enabledOf(dumpTree(h.stage()), "inner"), "true");
    h.stage().removeChildren(0, -1, true);
}

TEST(AppOptions, ParseTable) {
    auto parse = [](std::vector<const char*> args) {
        // The parser expects the program name as the first argument, as main receives it.
        args.insert(args.begin(), "app");
        return AppOptions::parse(static_cast<int>(args.size()), args.data());
    };
    // The result is a variant: the options on success, or a message as a string on failure.
    auto ok = parse({"--windowed", "--screen", "800x600", "--seed", "7", "--platform", "ios", "--script", "s.txt"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(ok));
    auto& o = std::get<AppOptions>(ok);
    EXPECT_TRUE(o.windowed);
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_EQ(o.screenHeight, 600);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.platform, "ios");
    EXPECT_TRUE(o.virtualClock());  // a script implies the virtual clock...
    auto real = std::get<AppOptions>(
        parse({"--script", "s", "--real-clock", "--heartbeat", "beat", "--sound-log", "heard"}));
    EXPECT_FALSE(real.virtualClock());  // ...unless real time was asked for
    EXPECT_EQ(real.heartbeatFile, "beat");
    EXPECT_EQ(real.soundLogFile, "heard");
    // Covers missing values, malformed ones and sizes just past the limit, 7681 wide or 4321 high,
    // each with the other side still allowed.
    for (auto bad : std::vector<std::vector<const char*>>{
             {"--screen", "800"}, {"--screen", "0x0"}, {"--seed", "-1"}, {"--platform", "amiga"},
             {"--script"}, {"--heartbeat"}, {"--sound-log"}, {"--bogus"}, {"--screen", "7681x4320"},
             {"--screen", "7680x4321"}, {"--screen", "16384x16384"}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(parse(bad))) << bad[0] << " " << bad.back();
    }
    auto largest = std::get<AppOptions>(parse({"--screen", "7680x4320"}));
    EXPECT_EQ(largest.screenWidth, 7680);
    auto tooLarge = std::get<std::string>(parse({"--screen", "16384x16384"}));
    EXPECT_NE(tooLarge.find("7680x4320"), std::string::npos) << tooLarge;
    // Asking for help wins over everything else on the line, even what is wrong.
    for (auto help : std::vector<std::vector<const char*>>{{"--help"}, {"-h"}, {"--windowed", "--help", "--bogus"}})
        EXPECT_TRUE(std::get<AppOptions>(parse(help)).help) << help.size();
    EXPECT_FALSE(std::get<AppOptions>(parse({"--windowed"})).help);
    // An unknown option is named, up to its first characters.
    auto unknown = std::get<std::string>(parse({std::string(5000, 'q').insert(0, "--").c_str()}));
    EXPECT_LT(unknown.size(), Log::kQuoteChars + 60u);
}

// With the samples 1 to 100 the expected percentiles equal their own rank, 50 and 95, and the mean
// is 5050 / 100 = 50.5.
TEST(FrameStats, Percentiles) {
    FrameStats s;
    for (int i = 1; i <= 100; ++i) s.add(i);
    std::string j = s.toJson();
    EXPECT_NE(j.find("\"frames\":100"), std::string::npos);
    EXPECT_NE(j.find("\"p50\":50"), std::string::npos);
    EXPECT_NE(j.find("\"p95\":95"), std::string::npos);
    EXPECT_NE(j.find("\"max\":100"), std::string::npos);
    EXPECT_NE(j.find("\"mean\":50.5"), std::string::npos);
}

// Follows the button through tap, drag off and disabling. It covers 100 to 200 on both axes, so
// 150 is its middle and 400 is 200 points beyond its edge.
TEST(Button, TriggersOnlyWhenReleasedOver) {
    Harness h;
    PixelData px;
    px.width = px.height = 4;
    px.rgba.assign(64, 255);
    auto b = ui::Button::withPictures(Texture::fromPixels(px, 0.04f));  // 100 x 100 points
    b->setPosition(100, 100);
    h.stage().addChild(b);
    int triggered = 0, bubbledToStage = 0;
    b->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });
    // Counts on the stage as well, to show that the event bubbles up from the button.
    h.stage().addEventListener(Event::TRIGGERED, [&](Event&) { ++bubbledToStage; });

    h.tap(150, 150);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(bubbledToStage, 1);

    h.touchDown(1, 150, 150);
    EXPECT_EQ(b->state(), ui::ButtonState::Down);
    h.touchMove(1, 400, 400);  // far away: the button lets go
    EXPECT_EQ(b->state(), ui::ButtonState::Up);
    h.touchUp(1, 400, 400);
    // Still 1: the release happened away from the button, after it had let go.
    EXPECT_EQ(triggered, 1);

    b->setEnabled(false);
    h.tap(150, 150);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(b->state(), ui::ButtonState::Disabled);
}
