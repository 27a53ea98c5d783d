/*
 * Tests the script commands that handle several fingers at once. A script runs against a harness
 * whose stage holds one 960 by 540 pad; the pad's listener stores a copy of the touches of each
 * event it receives. The tests then compare the stored events with the commands, one event and one
 * frame for each command.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScriptRunner.h"

using namespace engine;
using namespace engine::testing;

namespace {

// What one touch event on the pad held: each finger's id and phase.
struct Seen {
    std::vector<std::pair<int, TouchPhase>> touches;
};

struct FingersFixture : ::testing::Test {
    Harness h;
    std::vector<Seen> events;
    void SetUp() override {
        auto pad = Quad::create(960, 540, 0x223344);
        h.stage().addChild(pad);
        pad->addEventListener(Event::TOUCH, [this](Event& e) {
            Seen s;
            for (const auto& t : static_cast<TouchEvent&>(e).touches()) s.touches.push_back({t.id, t.phase});
            events.push_back(s);
        });
    }
    // The runner is new for each call but the harness is not, so clock, stage and recorded events
    // carry over from one script to the next.
    ScriptResult run(const std::string& text) {
        ScriptRunner r(h);
        return r.runText(text);
    }
};

TEST_F(FingersFixture, TouchPutsDownMovesAndReleaseLiftsEachInOneFrame) {
    const double t0 = h.time();
    auto r = run("touch 1 100 100 2 300 100 3 500 100\n"
                 "touch 1 120 110 2 320 110 4 700 300\n"
                 "release 1 3\n"
                 "release 2 4\n");
    ASSERT_EQ(r.code, ScriptResult::Done) << r.message;
    EXPECT_NEAR(h.time() - t0, 4.0 / 60, 1e-9) << "one frame per command";
    ASSERT_EQ(events.size(), 4u);
    using P = TouchPhase;
    EXPECT_EQ(events[0].touches, (std::vector<std::pair<int, P>>{{1, P::Began}, {2, P::Began}, {3, P::Began}}));
    // Finger 3 is still down but not named by the second command, so it is reported as stationary.
    // Finger 4 was not down before, so the same command starts it.
    EXPECT_EQ(events[1].touches,
              (std::vector<std::pair<int, P>>{{1, P::Moved}, {2, P::Moved}, {3, P::Stationary}, {4, P::Began}}));
    EXPECT_EQ(events[2].touches,
              (std::vector<std::pair<int, P>>{{1, P::Ended}, {2, P::Stationary}, {3, P::Ended}, {4, P::Stationary}}));
    // Fingers lifted in the previous frame are gone: 1 and 3 ended in the third event and don't
    // appear here.
    EXPECT_EQ(events[3].touches, (std::vector<std::pair<int, P>>{{2, P::Ended}, {4, P::Ended}}));
}

TEST_F(FingersFixture, MistakesAreScriptErrors) {
    // In order: no arguments, an incomplete triple, a coordinate that is no number, one finger
    // named twice, no finger to lift, a finger that is not down, and an id that is no number.
    for (const char* bad : {"touch", "touch 1 100", "touch 1 100 x", "touch 1 10 10 1 20 20",
                            "release", "release 7", "release y"}) {
        auto r = run(bad);
        EXPECT_EQ(r.code, ScriptResult::ScriptError) << bad;
    }
    // A finger put down with `down` is one `release` can lift.
    auto r = run("down 5 50 50\nrelease 5\n");
    EXPECT_EQ(r.code, ScriptResult::Done) << r.message;
    EXPECT_EQ(events.back().touches.back().second, TouchPhase::Ended);
}

}  // namespace
