// Real SDL input events, pushed into the host loop of a running app, arrive at the stage as
// touches in stage units: the mouse as touch 0 with hover, each finger as a touch of its own, and
// the mouse events SDL makes up from fingers dropped. Two surfaces of other shapes than the stage
// put the bars once at the sides and once above and below.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/host/App.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/Viewport.h"
#include "engine/runtime/Clock.h"
#include "engine/testing/AppScriptHost.h"
#include "tests/engine/support/TestSupport.h"

using namespace engine;

namespace {

struct Point2 {
    float x, y;
};

// A surface, and where two points of it (a quarter and three quarters of the way across and
// down) land on the 960 x 540 stage once the bars are taken off and the scale undone.
struct SurfaceCase {
    const char* name;
    int width, height;
    Point2 quarter, threeQuarters;
};

std::ostream& operator<<(std::ostream& os, const SurfaceCase& c) {
    return os << c.name;
}

const SurfaceCase kSurfaces[] = {
    // 1600 x 600: the stage is 1066.7 pixels wide between bars of 266.7 at the sides.
    {"BarsAtTheSides", 1600, 600, {120, 135}, {840, 405}},
    // 800 x 600: the stage is 450 pixels high between bars of 75 above and below.
    {"BarsAboveAndBelow", 800, 600, {240, 90}, {720, 450}},
};

struct Seen {
    int frame;
    int id;
    TouchPhase phase;
    float x, y;
};

SDL_Event mouseMotion(int x, int y, bool pressed, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
    return e;
}

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    return e;
}

class AppInput : public ::testing::TestWithParam<SurfaceCase> {
  protected:
    // Runs the app headless on the case's surface; `steps[k]` are the SDL events pushed for frame
    // k + 1 (the first during start-up). Returns every touch the stage saw, frame by frame.
    std::vector<Seen> run(const std::vector<std::vector<SDL_Event>>& steps) {
        const SurfaceCase& c = GetParam();
        std::ofstream(dir.path() / "script.txt") << "frames " << steps.size() + 2 << "\n";
        AppOptions o;
        o.headless = true;
        o.windowed = true;
        o.screenWidth = c.width;
        o.screenHeight = c.height;
        o.script = (dir.path() / "script.txt").string();
        App app(o);
        std::vector<Seen> seen;
        int frame = 0;
        auto push = [&steps](int k) {
            if (k >= static_cast<int>(steps.size())) return;
            for (SDL_Event e : steps[k]) SDL_PushEvent(&e);
        };
        int code = engine::testing::AppScriptHost(app).run([&](App& a) {
            surfaceWidth = a.viewport().surfaceWidth();
            surfaceHeight = a.viewport().surfaceHeight();
            // A backdrop over the whole stage, so every touch has a target.
            a.stage().addChild(Quad::create(960, 540, 0x202020));
            a.stage().addEventListener(Event::TOUCH, [&](Event& e) {
                for (const Touch& t : static_cast<TouchEvent&>(e).touches())
                    seen.push_back({frame, t.id, t.phase, t.globalX, t.globalY});
            });
            a.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { push(++frame); });
            push(0);
        });
        Clock::shared().setVirtual(false);
        EXPECT_EQ(code, 0);
        return seen;
    }

    // The pixel a fraction of the way across and down the surface.
    int px(float fraction) const { return static_cast<int>(fraction * GetParam().width); }
    int py(float fraction) const { return static_cast<int>(fraction * GetParam().height); }

    testsupport::ScratchDir dir;
    int surfaceWidth = 0, surfaceHeight = 0;
};

// The touches with an id, in the order they were seen, leaving out the repeats of one frame's
// event (each frame's event holds every current touch) and the resting ones.
std::vector<Seen> changesOf(const std::vector<Seen>& seen, int id) {
    std::vector<Seen> out;
    for (const Seen& s : seen) {
        if (s.id != id || s.phase == TouchPhase::Stationary) continue;
        if (!out.empty() && out.back().frame == s.frame) continue;
        out.push_back(s);
    }
    return out;
}

void expectAt(const Seen& s, TouchPhase phase, Point2 at) {
    EXPECT_EQ(s.phase, phase) << "frame " << s.frame << ": " << toString(s.phase);
    EXPECT_NEAR(s.x, at.x, 1.5f) << "frame " << s.frame;
    EXPECT_NEAR(s.y, at.y, 1.5f) << "frame " << s.frame;
}

TEST_P(AppInput, TheMouseIsTouchZeroWithHoverInStageUnits) {
    const SurfaceCase& c = GetParam();
    auto seen = run({
        {mouseMotion(px(0.25f), py(0.25f), false)},
        {mouseButton(true, px(0.25f), py(0.25f))},
        {mouseMotion(px(0.75f), py(0.75f), true)},
        {mouseButton(false, px(0.75f), py(0.75f))},
        // Other buttons are not touches.
        {mouseButton(true, px(0.25f), py(0.25f), 0, SDL_BUTTON_RIGHT)},
        {mouseButton(false, px(0.25f), py(0.25f), 0, SDL_BUTTON_RIGHT)},
    });
    EXPECT_EQ(surfaceWidth, c.width);
    EXPECT_EQ(surfaceHeight, c.height);
    auto mouse = changesOf(seen, 0);
    ASSERT_EQ(mouse.size(), 4u);
    expectAt(mouse[0], TouchPhase::Hover, c.quarter);
    expectAt(mouse[1], TouchPhase::Began, c.quarter);
    expectAt(mouse[2], TouchPhase::Moved, c.threeQuarters);
    expectAt(mouse[3], TouchPhase::Ended, c.threeQuarters);
    for (const Seen& s : seen) EXPECT_EQ(s.id, 0) << "frame " << s.frame;
}

TEST_P(AppInput, FingersAreTouchesOfTheirOwnAndTheirMouseCopiesAreDropped) {
    const SurfaceCase& c = GetParam();
    // SDL follows each finger event with a mouse event of the touch mouse; the app must ignore
    // those, or the first finger would also be touch 0.
    auto seen = run({
        {finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f),
         mouseButton(true, px(0.25f), py(0.25f), SDL_TOUCH_MOUSEID)},
        {finger(SDL_FINGERDOWN, 9, 0.75f, 0.75f)},
        {finger(SDL_FINGERMOTION, 7, 0.75f, 0.25f),
         mouseMotion(px(0.75f), py(0.25f), true, SDL_TOUCH_MOUSEID)},
        {finger(SDL_FINGERUP, 7, 0.75f, 0.25f),
         mouseButton(false, px(0.75f), py(0.25f), SDL_TOUCH_MOUSEID)},
        {finger(SDL_FINGERUP, 9, 0.75f, 0.75f)},
    });
    std::set<int> ids;
    for (const Seen& s : seen) ids.insert(s.id);
    ASSERT_EQ(ids.size(), 2u) << "one touch per finger and none for the mouse copies";
    EXPECT_EQ(ids.count(0), 0u);

    // Which id is which finger: the first to begin is finger 7.
    int first = -1, second = -1;
    for (const Seen& s : seen)
        if (s.phase == TouchPhase::Began) (first < 0 ? first : second) = s.id;
    ASSERT_NE(first, second);
    auto one = changesOf(seen, first), two = changesOf(seen, second);
    ASSERT_EQ(one.size(), 3u);
    expectAt(one[0], TouchPhase::Began, c.quarter);
    expectAt(one[1], TouchPhase::Moved, {c.threeQuarters.x, c.quarter.y});
    expectAt(one[2], TouchPhase::Ended, {c.threeQuarters.x, c.quarter.y});
    ASSERT_EQ(two.size(), 2u);
    expectAt(two[0], TouchPhase::Began, c.threeQuarters);
    expectAt(two[1], TouchPhase::Ended, c.threeQuarters);
    // While the first moved, the second rested where it began.
    bool restedWhileTheOtherMoved = false;
    for (const Seen& s : seen)
        restedWhileTheOtherMoved |=
            s.id == second && s.frame == one[1].frame && s.phase == TouchPhase::Stationary;
    EXPECT_TRUE(restedWhileTheOtherMoved);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, AppInput, ::testing::ValuesIn(kSurfaces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
