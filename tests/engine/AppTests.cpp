#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/host/App.h"
#include "engine/runtime/Clock.h"
#include "engine/testing/AppScriptHost.h"
#include "tests/engine/support/HeadlessApp.h"
#include "tests/engine/support/TestSupport.h"

using namespace engine;

using testsupport::headless;
using testsupport::writeScript;

TEST(App, BackgroundStopsFramesUntilTheAppReturns) {
    testsupport::ScratchDir dir;
    std::string script = writeScript(dir, "frames 3\nframes 4\n");
    App app(headless(script));
    int frames = 0, deactivated = 0, activated = 0;
    int code = engine::testing::AppScriptHost(app).run([&](App& a) {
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

TEST(App, AScriptWithNothingToRunItEndsTheRunAtOnce) {
    testsupport::ScratchDir dir;
    App app(headless(writeScript(dir, "frames 3\n")));
    bool started = false;
    EXPECT_EQ(app.run([&](App&) { started = true; }), 2);
    EXPECT_FALSE(started);
}

// Video that another part of the process runs (a test's GL context, another app) stays up
// when an app that never got as far as starting it goes.
TEST(App, AnAppThatNeverStartedVideoLeavesItRunning) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        testsupport::ScratchDir dir;
        App app(headless(writeScript(dir, "frames 3\n")));
        EXPECT_EQ(app.run([](App&) {}), 2);
    }
    { App never(headless(std::string())); }
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the app's end stopped video it had not started";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(App, VirtualClockAdvancesWithFramesAndStatsAreWritten) {
    testsupport::ScratchDir dir;
    std::string script = writeScript(dir, "wait 0.5\n");
    auto stats = dir.path() / "stats.json";
    AppOptions o = headless(script);
    o.statsFile = stats.string();
    o.heartbeatFile = (dir.path() / "beat").string();
    App app(o);
    int startMs = 0, endMs = 0;
    engine::testing::AppScriptHost(app).run([&](App& a) {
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
    // The heartbeat tells a watcher that frames go on.
    std::ifstream beat(dir.path() / "beat");
    std::string word;
    beat >> word;
    EXPECT_EQ(word, "frames");
    Clock::shared().setVirtual(false);
}

// Whatever the product keeps reaches its store when the app may not come back: sent to the
// background, and once at the end of the run. A termination signal ends the run in order, and
// one arriving while the store is written changes nothing.
TEST(App, SavesInTheBackgroundAndOnceAtEveryOrderlyEnd) {
    struct Case {
        const char* name;
        const char* script;
        int signal;  // raised from a frame, 0 for none
        int savesAtEnd;
    };
    const Case cases[] = {
        {"end of script", "frames 3\n", 0, 1},
        {"quit command", "frames 2\nquit\nframes 50\n", 0, 1},
        {"SIGTERM", "frames 100000\n", SIGTERM, 1},
        {"SIGINT", "frames 100000\n", SIGINT, 1},
        {"SIGHUP", "frames 100000\n", SIGHUP, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir;
        std::string script = writeScript(dir, c.script);
        App app(headless(script));
        int saves = 0, frames = 0, savedAtFrame = -1;
        app.onSave = [&] {
            ++saves;
            savedAtFrame = frames;
            // A second signal while the store is written is only noted.
            if (c.signal) ::raise(c.signal);
        };
        int code = engine::testing::AppScriptHost(app).run([&](App& a) {
            auto q = Quad::create(1, 1);
            q->addEventListener(Event::ENTER_FRAME, [&, signal = c.signal](Event&) {
                if (++frames == 5 && signal) ::raise(signal);
            });
            a.stage().addChild(q);
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(saves, c.savesAtEnd);
        if (c.signal) {
            EXPECT_EQ(savedAtFrame, 5);
        }
    }
}

TEST(App, GoingToTheBackgroundSaves) {
    testsupport::ScratchDir dir;
    std::string script = writeScript(dir, "frames 3\n");
    App app(headless(script));
    std::vector<std::string> order;
    app.onSave = [&] { order.push_back("save"); };
    engine::testing::AppScriptHost(app).run([&](App& a) {
        auto q = Quad::create(1, 1);
        q->addEventListener(Event::DEACTIVATE, [&](Event&) {
            order.push_back("deactivate");
            SDL_Event back{};
            back.type = SDL_APP_DIDENTERFOREGROUND;
            SDL_PushEvent(&back);
        });
        a.stage().addChild(q);
        SDL_Event away{};
        away.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&away);
    });
    // The screens hear of it first (and may write), then the store is written; once more at the end.
    EXPECT_EQ(order, (std::vector<std::string>{"deactivate", "save", "save"}));
}

// The window's close button: windowed it ends the run; under the child lock (full screen) the
// product is asked, and the run goes on.
TEST(App, CloseRequestQuitsWindowedAndAsksUnderTheChildLock) {
    for (bool windowed : {true, false}) {
        SCOPED_TRACE(windowed ? "windowed" : "full screen");
        testsupport::ScratchDir dir;
        std::string script = writeScript(dir, "frames 2\nclose\nframes 10\n");
        AppOptions o = headless(script);
        o.windowed = windowed;
        App app(o);
        int asked = 0, frames = 0;
        app.onCloseRequest = [&] { ++asked; };
        engine::testing::AppScriptHost(app).run([&](App& a) {
            auto q = Quad::create(1, 1);
            q->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
            a.stage().addChild(q);
        });
        EXPECT_EQ(asked, windowed ? 0 : 1);
        EXPECT_EQ(frames, windowed ? 2 : 13);
    }
}
