#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/host/App.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Clock.h"
#include "tests/engine/support/TestSupport.h"

using namespace engine;

namespace {
std::string writeScript(const testsupport::ScratchDir& dir, const std::string& text) {
    auto path = dir.path() / "script.txt";
    std::ofstream(path) << text;
    return path.string();
}

AppOptions headless(const std::string& script) {
    AppOptions o;
    o.headless = true;
    o.script = script;
    return o;
}
}  // namespace

TEST(App, BackgroundStopsFramesUntilTheAppReturns) {
    testsupport::ScratchDir dir;
    std::string script = writeScript(dir, "frames 3\nframes 4\n");
    App app(headless(script));
    int frames = 0, deactivated = 0, activated = 0;
    int code = app.run([&](App& a) {
        auto q = Quad::create(10, 10);
        q->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
        q->addEventListener(Event::DEACTIVATE, [&](Event&) { ++deactivated; });
        q->addEventListener(Event::ACTIVATE, [&](Event&) { ++activated; });
        a.stage().addChild(q);
        // The system sends the app away before the first frame and brings it back later.
        SDL_Event away{};
        away.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&away);
        q->addEventListener(Event::DEACTIVATE, [](Event&) {
            SDL_Event back{};
            back.type = SDL_APP_DIDENTERFOREGROUND;
            SDL_PushEvent(&back);
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(deactivated, 1);
    EXPECT_EQ(activated, 1);
    // The frame that saw the app leave ran no logic; the one that saw it return did.
    EXPECT_EQ(frames, 6);
}

TEST(App, VirtualClockAdvancesWithFramesAndStatsAreWritten) {
    testsupport::ScratchDir dir;
    std::string script = writeScript(dir, "wait 0.5\n");
    auto stats = dir.path() / "stats.json";
    AppOptions o = headless(script);
    o.statsFile = stats.string();
    App app(o);
    int startMs = 0, endMs = 0;
    app.run([&](App& a) {
        startMs = Clock::shared().getTimer();
        auto q = Quad::create(1, 1);
        q->addEventListener(Event::ENTER_FRAME, [&](Event&) { endMs = Clock::shared().getTimer(); });
        a.stage().addChild(q);
    });
    EXPECT_TRUE(Clock::shared().isVirtual());
    EXPECT_NEAR(endMs - startMs, 500, 1);
    std::ifstream f(stats);
    std::string json((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(json.find("\"frames\":30"), std::string::npos) << json;
    Clock::shared().setVirtual(false);
}
