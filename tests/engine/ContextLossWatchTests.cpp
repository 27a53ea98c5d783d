// A context the driver loses is found and rebuilt as the context-loss key rebuilds it. A real
// driver reset cannot be provoked here, so a fake driver says what a losing one would.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/host/App.h"
#include "engine/render/ContextLoss.h"
#include "engine/render/GlContext.h"
#include "engine/testing/AppScriptHost.h"
#include "tests/engine/support/HeadlessApp.h"
#include "tests/engine/support/TestSupport.h"

using namespace engine;
using Cause = ContextLossWatch::Cause;

namespace {
struct FakeDriver : ContextLossProbe {
    bool current = true, canMakeCurrent = true;
    std::deque<unsigned> statuses, errors;
    int makeCurrentCalls = 0;
    unsigned resetStatus() override {
        if (statuses.empty()) return kNoError;
        unsigned s = statuses.front();
        statuses.pop_front();
        return s;
    }
    unsigned nextError() override {
        if (errors.empty()) return kNoError;
        unsigned e = errors.front();
        errors.pop_front();
        return e;
    }
    bool isCurrent() override { return current; }
    bool makeCurrent() override {
        ++makeCurrentCalls;
        if (canMakeCurrent) current = true;
        return canMakeCurrent;
    }
};

constexpr unsigned kInvalidEnum = 0x0500, kOutOfMemory = 0x0505;
}  // namespace

TEST(ContextLossWatch, FindsEveryWayADriverReportsALoss) {
    struct Row {
        const char* what;
        bool current, canMakeCurrent;
        std::vector<unsigned> statuses, errors;
        bool deviceReset;
        Cause expected;
    };
    const Row rows[] = {
        {"a healthy context", true, true, {}, {}, false, Cause::None},
        {"errors that are not a loss", true, true, {}, {kInvalidEnum, kOutOfMemory}, false, Cause::None},
        {"a guilty reset", true, true, {ContextLossProbe::kGuiltyReset}, {}, false, Cause::ResetStatus},
        {"an innocent reset", true, true, {ContextLossProbe::kInnocentReset}, {}, false, Cause::ResetStatus},
        {"a reset of unknown cause", true, true, {ContextLossProbe::kUnknownReset}, {}, false, Cause::ResetStatus},
        {"GL_CONTEXT_LOST behind other errors", true, true, {}, {kInvalidEnum, ContextLossProbe::kContextLost},
         false, Cause::LostError},
        {"not current, and refused", false, false, {}, {}, false, Cause::NotCurrent},
        {"not current, made current again", false, true, {}, {}, false, Cause::None},
        {"the window system's device reset", true, true, {}, {}, true, Cause::DeviceReset},
    };
    for (const Row& r : rows) {
        auto fake = std::make_unique<FakeDriver>();
        FakeDriver* driver = fake.get();
        fake->current = r.current;
        fake->canMakeCurrent = r.canMakeCurrent;
        fake->statuses.assign(r.statuses.begin(), r.statuses.end());
        fake->errors.assign(r.errors.begin(), r.errors.end());
        ContextLossWatch watch(std::move(fake));
        if (r.deviceReset) watch.noteDeviceReset();
        EXPECT_EQ(watch.check(), r.expected) << r.what;
        // Once told, the next look finds the new context healthy.
        driver->canMakeCurrent = true;
        EXPECT_EQ(watch.check(), Cause::None) << r.what << " (next frame)";
    }
}

TEST(ContextLossWatch, ErrorsPastTheLimitAreLeftForTheNextFrame) {
    auto fake = std::make_unique<FakeDriver>();
    FakeDriver* driver = fake.get();
    // A driver that never runs out of error flags cannot hold a frame up.
    for (int i = 0; i < 100; ++i) driver->errors.push_back(kInvalidEnum);
    ContextLossWatch watch(std::move(fake));
    EXPECT_EQ(watch.check(), Cause::None);
    EXPECT_GT(driver->errors.size(), 80u);
}

// The app asks the driver after every frame and rebuilds a lost context the way the key does:
// a new context, and the stage told so (textures and programs come back on it).
TEST(ContextLossWatch, TheAppRebuildsAContextTheDriverLost) {
    testsupport::ScratchDir dir;
    App app(testsupport::headless(testsupport::writeScript(dir, "frames 3\nframes 3\n")));
    int created = 0, rebuiltAtStart = -1;
    FakeDriver* driver = nullptr;
    engine::testing::AppScriptHost(app).run([&](App& a) {
        rebuiltAtStart = a.glContext().contextsCreated();
        a.stage().addEventListener(Event::CONTEXT3D_CREATE, [&](Event&) { ++created; });
        auto fake = std::make_unique<FakeDriver>();
        driver = fake.get();
        // The second frame's look finds a reset.
        fake->statuses = {ContextLossProbe::kNoError, ContextLossProbe::kGuiltyReset};
        a.glContext().setLossProbe(std::move(fake));
    });
    EXPECT_EQ(rebuiltAtStart, 1);
    EXPECT_EQ(app.glContext().contextsCreated(), 2);
    EXPECT_EQ(created, 1);
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->statuses.empty());
}

// The real driver here (Mesa) reports nothing over ordinary frames: no false loss.
TEST(ContextLossWatch, TheRealDriverReportsNoLossOverOrdinaryFrames) {
    testsupport::ScratchDir dir;
    App app(testsupport::headless(testsupport::writeScript(dir, "frames 10\n")));
    engine::testing::AppScriptHost(app).run([](App&) {});
    EXPECT_EQ(app.glContext().contextsCreated(), 1);
    // Whether this driver could report a reset at all (shown in the XML report).
    RecordProperty("driverReportsResets", app.glContext().reportsResets() ? "yes" : "no");
}
