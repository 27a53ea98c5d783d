/*
 * Runs tweens on a bare Juggler, with no stage, by feeding it small time steps and then comparing
 * the target's properties and the number of callbacks. The usual path is to create a tween, chain
 * its goals and settings, add it to the juggler and advance time; the juggler drops it when it
 * completes or is killed, or when its target goes. The tests cover timing and exact end values,
 * repeats and hand-overs, callbacks that change or destroy what is running, misuse errors and
 * memory use. Most share the run helper and the callback counter below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"
#include "tests/engine/support/AllocationCounter.h"
#include "tests/engine/support/TestSupport.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kPi = std::numbers::pi_v<float>;

// Advances in whole steps until the given time is reached, so it may overrun by part of a step.
// The 1e-9 keeps rounding from adding a step: 0.5 s is 30 frames even if 30 sums of 1/60 fall just
// short of 0.5.
void run(Juggler& juggler, double seconds, double dt = kFrame) {
    for (double t = 0; t + 1e-9 < seconds; t += dt) juggler.advanceTime(dt);
}

struct Counts {
    int start = 0, update = 0, repeat = 0, complete = 0;
    // The callbacks capture this object, so it must outlive their use. Setting a callback replaces
    // the earlier one of that kind, so a test that sets its own after watch() has to do the
    // counting itself.
    void watch(Tween& t) {
        t.onStart([this] { ++start; })
            .onUpdate([this] { ++update; })
            .onRepeat([this] { ++repeat; })
            .onComplete([this] { ++complete; });
    }
};

TEST(Tween, EndsExactlyOnItsValuesWhateverTheFrames) {
    // Frame lengths that never add up to the duration exactly.
    const std::vector<double> frames = {0.013, 0.029, 0.007, 0.0411, 0.0166};
    for (const char* easing :
         {"linear", "easeOutQuad", "easeOutBack", "easeOutElastic", "easeInOutBounce", "easeIn"}) {
        SCOPED_TRACE(easing);
        Juggler juggler;
        auto quad = Quad::create(10, 10);
        // Neither the start nor the end values are exact in binary, so adding a rounded difference
        // to the start could miss the goal. The exact comparisons below need the end value itself
        // to be written.
        quad->setPosition(0.1f, -3.3f);
        auto tween = Tween::create(quad, 0.7, easing);
        tween->moveTo(0.7f, 123.456f).fadeTo(0.3f).animate("rotation", 1.1f);
        Counts counts;
        counts.watch(*tween);
        juggler.add(tween);
        double t = 0;
        // Goes on to 1.5 s, well past the end, to catch a second completion. The 0.7 s mark falls
        // inside a frame: the 34th step goes from 0.6892 to 0.7303.
        for (int i = 0; t < 1.5; ++i) {
            double dt = frames[i % frames.size()];
            juggler.advanceTime(dt);
            t += dt;
        }
        EXPECT_EQ(quad->x(), 0.7f);
        EXPECT_EQ(quad->y(), 123.456f);
        EXPECT_EQ(quad->alpha(), 0.3f);
        EXPECT_EQ(quad->rotation(), 1.1f);
        EXPECT_EQ(counts.start, 1);
        EXPECT_EQ(counts.complete, 1);
        EXPECT_TRUE(tween->isComplete());
        EXPECT_FALSE(juggler.contains(tween.get()));
    }
}

TEST(Tween, ReadsStartValuesWhenItStartsAfterItsDelay) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto tween = Tween::create(quad, 1.0, "linear");
    tween->animate("x", 100).setDelay(0.5);
    Counts counts;
    counts.watch(*tween);
    juggler.add(tween);
    run(juggler, 0.25);
    EXPECT_FALSE(tween->isStarted());
    EXPECT_EQ(counts.start, 0);
    quad->setX(50);  // moved during the delay: the tween goes from here
    run(juggler, 0.25);
    // The delay runs out on the 30th frame, and the tween starts in that same frame.
    EXPECT_EQ(counts.start, 1);
    run(juggler, 0.5);
    // Starting from 50, half of the remaining 50 gives 75; a start value read when the tween was
    // added would give 50. The times below leave the delay out.
    EXPECT_NEAR(quad->x(), 75, 1e-3);
    EXPECT_NEAR(tween->currentTime(), 0.5, 1e-9);
    EXPECT_NEAR(tween->progress(), 0.5, 1e-9);
    EXPECT_EQ(tween->totalTime(), 1.0);
    run(juggler, 0.5);
    EXPECT_EQ(quad->x(), 100);
    EXPECT_EQ(counts.complete, 1);
}

TEST(Tween, FollowsItsEasing) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    juggler.tween(quad, 1.0, {{"x", 200}});  // unstated easing: quadratic ease-out
    auto back = juggler.tween(quad, 1.0, {{"y", 100}}, "easeOutBack");
    run(juggler, 0.5);
    // The quadratic ease-out is 0.75 at half time, so 200 * 0.75 = 150. The two tweens share the
    // target without disturbing each other, as they drive different properties.
    EXPECT_NEAR(quad->x(), 150, 1e-3);
    EXPECT_NEAR(quad->y(), 100 * Transition("easeOutBack")(0.5), 1e-3);
    EXPECT_GT(quad->y(), 100);  // overshoots before settling
    EXPECT_TRUE(juggler.containsTweens(quad.get()));
    run(juggler, 0.5);
    EXPECT_EQ(quad->y(), 100);
    EXPECT_FALSE(juggler.containsTweens(quad.get()));
}

TEST(Tween, TintsChannelByChannel) {
    Juggler juggler;
    auto quad = Quad::create(10, 10, 0xFF0000);
    // The setters chain on the tween, and self() turns the result back into the shared pointer
    // that add() takes.
    juggler.add(Tween::create(quad, 1.0, "linear")->tintTo(0x0000FF).self());
    // Frames of 1/64 s reach half a second exactly.
    run(juggler, 0.5, 1.0 / 64);
    // Each channel halfway; the average of the packed integers would be 0x80007F.
    std::uint32_t mid = quad->color();
    // Halfway between 0 and 255 is 127.5, so either rounding is accepted, as long as red and blue
    // go the same way.
    EXPECT_TRUE(mid == 0x800080 || mid == 0x7F007F) << std::hex << mid;
    run(juggler, 0.5);
    EXPECT_EQ(quad->color(), 0x0000FFu);

    // Overshooting curves stay inside each channel instead of carrying into the next.
    auto grey = Quad::create(10, 10, 0x000000);
    auto tween = Tween::create(grey, 1.0, "easeOutElastic");
    tween->tintTo(0xFFFFFF);
    bool clean = true;
    tween->onUpdate([&] {
        std::uint32_t c = grey->color();
        // From black to white the three channels should stay equal. A carry out of one would make
        // them differ, and one out of red would push c >> 16 above 0xFF. Once false, the flag
        // stays false.
        clean = clean && (c >> 16) == (c & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF);
    });
    juggler.add(tween);
    run(juggler, 1.0);
    EXPECT_TRUE(clean);
    EXPECT_EQ(grey->color(), 0xFFFFFFu);
}

TEST(Tween, RepeatsAndReverses) {
    struct Sample {
        double at;
        float x;
    };
    struct Case {
        const char* name;
        bool reverse;
        double repeatDelay;
        std::vector<Sample> samples;
        float last;
    };
    // With a pause of 0.5 the runs span 0 to 1, 1.5 to 2.5 and 3 to 4 s, so 1.25 and 2.75 fall in
    // the pauses and must hold the value just reached. Three runs are an odd number, so the
    // reversing cases also finish at 100.
    const Case cases[] = {
        {"yoyo", true, 0, {{0.5, 50}, {1.0, 100}, {1.5, 50}, {2.0, 0}, {2.5, 50}}, 100},
        {"again", false, 0, {{0.5, 50}, {1.0, 100}, {1.5, 50}, {2.5, 50}}, 100},
        {"yoyo with pause", true, 0.5, {{1.25, 100}, {2.0, 50}, {2.75, 0}, {3.5, 50}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Juggler juggler;
        auto quad = Quad::create(10, 10);
        auto tween = Tween::create(quad, 1.0, "linear");
        tween->animate("x", 100).setRepeatCount(3).setReverse(c.reverse).setRepeatDelay(
            c.repeatDelay);
        Counts counts;
        counts.watch(*tween);
        juggler.add(tween);
        double now = 0;
        for (const Sample& s : c.samples) {
            run(juggler, s.at - now);
            now = s.at;
            EXPECT_NEAR(quad->x(), s.x, 1e-3) << "at " << s.at;
        }
        run(juggler, 5);
        EXPECT_EQ(quad->x(), c.last);
        EXPECT_EQ(counts.start, 1);
        // The repeat count is the total number of runs, here 3. onRepeat fires between runs, so
        // twice, and the last run ends with onComplete instead.
        EXPECT_EQ(counts.repeat, 2);
        EXPECT_EQ(counts.complete, 1);
        EXPECT_EQ(tween->completedRuns(), 3);
    }
}

TEST(Tween, RepeatsForEverAndReversedRunsLandOnTheStart) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    quad->setAlpha(0.9f);
    auto tween = Tween::create(quad, 0.3, "easeInOutSine");
    // A repeat count of 0 means no limit.
    tween->fadeTo(0.2f).setRepeatCount(0).setReverse(true);
    std::vector<float> ends;
    tween->onRepeat([&] { ends.push_back(quad->alpha()); });
    juggler.add(tween);
    run(juggler, 30, 0.0173);
    EXPECT_FALSE(tween->isComplete());
    // 30 s has room for 100 runs of 0.3 s, and the limit leaves some slack. The assertion also
    // keeps the loop below from passing on an empty list.
    ASSERT_GT(ends.size(), 90u);
    // Frames of 0.0173 s overshoot the first turn, as 18 of them make 0.3114 s, yet the callback
    // must see the exact end of the run: 0.2 after a forward run and 0.9 after a reversed one.
    for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_EQ(ends[i], i % 2 ? 0.9f : 0.2f) << i;
}

TEST(Tween, NextTweenStartsWhenItCompletes) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto first = Tween::create(quad, 0.5, "linear");
    first->animate("x", 100);
    auto second = Tween::create(quad, 0.5, "linear");
    second->animate("x", 0);  // from wherever the first left it
    Counts counts;
    counts.watch(*second);
    first->setNextTween(second);
    juggler.add(first);
    run(juggler, 0.5);
    EXPECT_EQ(quad->x(), 100);
    EXPECT_TRUE(juggler.contains(second.get()));
    // The hand-over puts the second tween in the juggler within this frame, but it starts only on
    // a later advance.
    EXPECT_EQ(counts.start, 0);
    run(juggler, 0.25);
    // One frame moves x by 100 / 30, about 3.3, so a tolerance of 2 still catches a frame lost in
    // the hand-over.
    EXPECT_NEAR(quad->x(), 50, 2);
    run(juggler, 0.5);
    EXPECT_EQ(quad->x(), 0);
    EXPECT_EQ(counts.complete, 1);

    // Killed tweens hand over nothing.
    auto killed = Tween::create(quad, 0.5);
    killed->animate("y", 10).setNextTween(Tween::create(quad, 0.5)->animate("y", 20).self());
    juggler.add(killed);
    run(juggler, 0.2);
    killed->kill();
    run(juggler, 1);
    EXPECT_EQ(juggler.size(), 0u);
    EXPECT_LT(quad->y(), 10);
}

TEST(Tween, TwoTweensHandingOverForEverSwayUntilTheTargetGoes) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto left = Tween::create(quad, 0.4, "easeInOutSine");
    auto right = Tween::create(quad, 0.4, "easeInOutSine");
    left->animate("rotation", -0.2f).setNextTween(right);
    right->animate("rotation", 0.2f).setNextTween(left);
    int swings = 0;
    left->onComplete([&] { ++swings; });
    right->onComplete([&] { ++swings; });
    juggler.add(left);
    run(juggler, 4.0);
    // Legs of 0.4 s fit ten times into 4 s. The left tween runs the odd legs and the right one the
    // even legs, so the tenth ends at 0.2.
    EXPECT_EQ(swings, 10);
    EXPECT_EQ(quad->rotation(), 0.2f);  // just turned round at the right
    // With the local handles reset, the tweens are held only by the juggler and by each other.
    // Such a ring of shared pointers does not free itself, so the weak pointer expires only if
    // disposing the target breaks it.
    std::weak_ptr<Tween> watch = left;
    left.reset();
    right.reset();
    quad->dispose();
    run(juggler, 1);
    EXPECT_EQ(swings, 10);
    EXPECT_EQ(juggler.size(), 0u);
    EXPECT_TRUE(watch.expired());  // the pair let go of each other
}

TEST(Tween, PausesAndResumes) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto tween = Tween::create(quad, 1.0, "linear");
    tween->animate("x", 100);
    Counts counts;
    counts.watch(*tween);
    juggler.add(tween);
    run(juggler, 0.25);
    tween->pause();
    int updates = counts.update;
    run(juggler, 2);
    EXPECT_NEAR(quad->x(), 25, 1e-3);
    EXPECT_EQ(counts.update, updates);
    EXPECT_FALSE(tween->isComplete());
    tween->resume();
    run(juggler, 0.5);
    // The 2 s spent paused do not count: 0.25 s before the pause and 0.5 s after it give 75.
    EXPECT_NEAR(quad->x(), 75, 1e-3);
    run(juggler, 1);
    EXPECT_EQ(quad->x(), 100);
    EXPECT_EQ(counts.complete, 1);
}

TEST(Tween, RestartGoesBackBeforeTheDelayAndKillStops) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto tween = Tween::create(quad, 0.5, "linear");
    tween->animate("x", 100).setDelay(0.2);
    Counts counts;
    counts.watch(*tween);
    // Restarting from its completion runs it again from where the target is.
    tween->onComplete([&] {
        // Only the first completion restarts, or the tween would go round for ever. The test does
        // not add it again, so the juggler must notice that a tween it was about to drop is
        // running once more.
        if (++counts.complete == 1) {
            quad->setX(0);
            tween->restart();
        }
    });
    juggler.add(tween);
    run(juggler, 0.7);
    EXPECT_EQ(counts.complete, 1);
    run(juggler, 0.15);
    EXPECT_EQ(quad->x(), 0);  // waiting through the delay again
    // 0.15 + 0.55 s is again the full 0.2 s delay plus the 0.5 s run, so the second completion
    // falls on this last frame.
    run(juggler, 0.55);
    EXPECT_EQ(quad->x(), 100);
    EXPECT_EQ(counts.complete, 2);
    EXPECT_EQ(counts.start, 2);

    auto killed = Tween::create(quad, 1, "linear");
    killed->animate("x", 0);
    Counts k;
    k.watch(*killed);
    juggler.add(killed);
    run(juggler, 0.5);
    killed->kill();
    float at = quad->x();
    run(juggler, 1);
    EXPECT_EQ(quad->x(), at);
    EXPECT_EQ(k.complete, 0);
    // isComplete() means that the tween has nothing left to do. It is true after kill() as well,
    // although onComplete never ran.
    EXPECT_TRUE(killed->isComplete());
}

TEST(Tween, CallbacksMayKillReplaceOrRemoveTheirTween) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto tween = Tween::create(quad, 1, "linear");
    int updates = 0, replaced = 0;
    tween->animate("x", 100).onUpdate([&] {
        // This first callback runs once; the other five of the six frames in 0.1 s go to its
        // replacement. The 200-character capture gives the new callback real contents, and
        // checking its size shows they arrived whole.
        ++updates;
        // Replacing the running callback must not pull it from under itself.
        tween->onUpdate([&, big = std::string(200, 'x')] { replaced += big.size() == 200; });
    });
    juggler.add(tween);
    run(juggler, 0.1);
    EXPECT_EQ(updates, 1);
    EXPECT_GT(replaced, 3);

    auto removing = Tween::create(quad, 1, "linear");
    // The earlier tween is still running on the same quad, so this call removes both while the
    // juggler is in the middle of advancing. One frame of 1/60 s has been applied by then, hence
    // the expected y of about 1.67.
    removing->animate("y", 100).onUpdate([&] { juggler.removeTweens(quad.get()); });
    juggler.add(removing);
    run(juggler, 0.5);
    EXPECT_EQ(juggler.size(), 0u);
    EXPECT_NEAR(quad->y(), 100 * kFrame, 1e-3);
}

TEST(Tween, TargetDisposedOrDestroyedMidwayStopsEverything) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disposed");
        Juggler juggler;
        auto quad = Quad::create(10, 10);
        auto tween = Tween::create(quad, 1, "linear");
        auto held = std::make_shared<int>(7);
        Counts counts;
        counts.watch(*tween);
        tween->animate("x", 100).tintTo(0x00FF00).setNextTween(
            Tween::create(quad, 1)->animate("y", 5).self());
        // Takes the place of the counting callback and holds a copy of the shared integer. After
        // held.reset() below the callback is its only owner, so the weak pointer shows when the
        // callback is released.
        tween->onComplete([&, held] { counts.complete += *held; });
        juggler.add(tween);
        run(juggler, 0.5);
        int updates = counts.update;
        std::weak_ptr<int> watch = held;
        held.reset();
        if (destroy)
            quad.reset();
        else
            quad->dispose();
        // Checked before time moves again: the tween ends the moment its target goes, not on the
        // next frame. In the destroyed case it also shows that the tween does not keep its target
        // alive.
        EXPECT_TRUE(tween->isComplete());
        EXPECT_EQ(tween->target(), nullptr);
        run(juggler, 2);
        EXPECT_EQ(counts.update, updates);
        EXPECT_EQ(counts.complete, 0);
        EXPECT_EQ(juggler.size(), 0u);
        // The test still holds the tween here, so the callbacks must have been released by the
        // loss of the target and not by the tween's own destruction.
        EXPECT_TRUE(watch.expired());  // callbacks let go with the target
        if (!destroy) {
            // The next tween would have moved y to 5, so a y of 0 shows that it was never started.
            EXPECT_EQ(quad->y(), 0);
        }
    }
}

TEST(Tween, TargetDisposedFromItsOwnCallbacks) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto tween = Tween::create(quad, 1, "linear");
    Counts counts;
    counts.watch(*tween);
    tween->animate("x", 100).onUpdate([&] {
        ++counts.update;
        // The lambda captures the local pointer by reference, so this destroys the quad while the
        // tween is still inside its own update.
        quad.reset();  // the last reference goes inside the callback
    });
    juggler.add(tween);
    run(juggler, 2);
    EXPECT_EQ(counts.update, 1);
    EXPECT_EQ(counts.complete, 0);

    // A setter that disposes the target: no further property or callback runs.
    auto other = Quad::create(10, 10);
    float seen = 0;
    int calls = 0;
    auto t2 = Tween::create(*other, 1, "linear");
    // Properties are applied in the order they were added, so the first setter disposes the target
    // before the second setter and onUpdate would have their turn in the same frame.
    t2->animate([&] { return 0.f; },
                [&](float v) {
                    seen = v;
                    other->dispose();
                },
                10)
        .animate([&] { return 0.f; }, [&](float) { ++calls; }, 10)
        .onUpdate([&] { ++calls; });
    juggler.add(t2);
    run(juggler, 1);
    EXPECT_GT(seen, 0);
    EXPECT_EQ(calls, 0);
}

TEST(Tween, DelayedCallsOwnedByObjectsDestroyedInATweenCallback) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto victim = Quad::create(5, 5);
    int calls = 0;
    // Both calls belong to the victim, which is not the tween's target. They are added before the
    // tween, and the expected count of 3 relies on their running first in the frame they share
    // with its completion.
    juggler.delayedCall(*victim, 0.5, [&] { ++calls; });
    juggler.repeatCall(*victim, 0.1, [&] { ++calls; });
    auto tween = Tween::create(quad, 0.3);
    tween->animate("x", 1).onComplete([&] { victim.reset(); });
    juggler.add(tween);
    run(juggler, 1.5);
    // The repeating call ran at 0.1, 0.2 and 0.3 s (before the tween in that frame); the
    // victim went at 0.3 s, taking both calls with it.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(juggler.size(), 0u);
}

TEST(Tween, NamedPropertiesAndShortcuts) {
    struct Case {
        const char* name;
        float end;
        float (*read)(const Quad&);
    };
    const Case cases[] = {
        {"x", 12.5f, [](const Quad& q) { return q.x(); }},
        {"y", -8, [](const Quad& q) { return q.y(); }},
        {"scaleX", 2, [](const Quad& q) { return q.scaleX(); }},
        {"scaleY", 0.5f, [](const Quad& q) { return q.scaleY(); }},
        {"scale", 3, [](const Quad& q) { return q.scaleX() * 10 + q.scaleY(); }},
        {"rotation", -1, [](const Quad& q) { return q.rotation(); }},
        {"alpha", 0.25f, [](const Quad& q) { return q.alpha(); }},
        {"pivotX", 4, [](const Quad& q) { return q.pivotX(); }},
        {"pivotY", 6, [](const Quad& q) { return q.pivotY(); }},
        {"width", 40, [](const Quad& q) { return q.width(); }},
        {"height", 15, [](const Quad& q) { return q.height(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Juggler juggler;
        auto quad = Quad::create(20, 10);
        juggler.tween(quad, 0.4, {{c.name, c.end}}, "easeInOutQuart");
        // Runs 0.1 s past the end, so the values read are the settled ones.
        run(juggler, 0.5);
        float expected = std::string(c.name) == "scale" ? c.end * 10 + c.end : c.end;
        EXPECT_NEAR(c.read(*quad), expected, 1e-4);
    }

    Juggler juggler;
    auto quad = Quad::create(10, 10);
    juggler.add(Tween::create(quad, 0.2)->moveTo(3, 4).scaleTo(2).fadeTo(0.5f).self());
    run(juggler, 0.2);
    EXPECT_EQ(quad->x(), 3);
    EXPECT_EQ(quad->y(), 4);
    EXPECT_EQ(quad->scaleY(), 2);
    EXPECT_EQ(quad->alpha(), 0.5f);
}

TEST(Tween, RotatesPlainlyOrTheShortestWay) {
    for (bool shortest : {false, true}) {
        SCOPED_TRACE(shortest ? "shortest" : "plain");
        Juggler juggler;
        auto quad = Quad::create(10, 10);
        quad->setRotation(3.0f);
        juggler.add(Tween::create(quad, 1, "linear")->rotateTo(-3.0f, shortest).self());
        run(juggler, 0.5);
        // Plain: through zero. Shortest: across the half turn.
        EXPECT_NEAR(std::fabs(quad->rotation()), shortest ? kPi : 0, 1e-3);
        run(juggler, 0.5);
        // The short way arrives at about 3.283, a full turn away from -3, but the rotation must
        // still read as the value that was asked for.
        EXPECT_EQ(quad->rotation(), -3.0f);
    }
}

TEST(Tween, RoundsToWholeNumbers) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto tween = Tween::create(quad, 1, "easeOutElastic");
    // The elastic curve gives fractional values and overshoots on the way, so the flag tests the
    // rounding in between and not only at the end.
    bool whole = true;
    tween->moveTo(333, -77).setRoundToInt(true).onUpdate(
        [&] { whole = whole && quad->x() == std::round(quad->x()); });
    juggler.add(tween);
    run(juggler, 1);
    EXPECT_TRUE(whole);
    EXPECT_EQ(quad->x(), 333);
    EXPECT_EQ(quad->y(), -77);
}

TEST(Tween, AnimatesAnyNumberOfAnyDispatcher) {
    Juggler juggler;
    EventDispatcher model;
    float level = 2;
    std::uint32_t colour = 0x102030;
    auto tween = Tween::create(model, 0.5, "linear");
    // With a getter and a setter the tween needs no named property, so a plain dispatcher will do
    // as its target. Both lambdas refer to locals, which must live as long as the tween runs.
    tween->animate([&] { return level; }, [&](float v) { level = v; }, 4)
        .animateColor([&] { return colour; }, [&](std::uint32_t c) { colour = c; }, 0x305070);
    juggler.add(tween);
    run(juggler, 0.25);
    EXPECT_NEAR(level, 3, 1e-4);
    // Halfway by channel: 0x10 to 0x30 gives 0x20, 0x20 to 0x50 gives 0x38, and 0x30 to 0x70 gives
    // 0x50.
    EXPECT_EQ(colour, 0x203850u);
    EXPECT_EQ(tween->target(), nullptr);  // not a display object
    EXPECT_EQ(tween->targetObject(), &model);
    run(juggler, 0.25);
    EXPECT_EQ(level, 4);
    EXPECT_EQ(colour, 0x305070u);
}

TEST(Tween, ZeroTimeJumpsToTheEndOnItsFirstFrame) {
    Juggler juggler;
    auto quad = Quad::create(10, 10);
    auto tween = Tween::create(quad, 0);
    Counts counts;
    counts.watch(*tween);
    tween->animate("x", 9);
    juggler.add(tween);
    // Adding the tween changes nothing; even with no duration the jump waits for the first
    // advance.
    EXPECT_EQ(quad->x(), 0);
    run(juggler, 0.1);
    EXPECT_EQ(quad->x(), 9);
    EXPECT_EQ(counts.complete, 1);
    // Dividing elapsed time by duration would be 0 / 0 here, so a finished tween of no length has
    // to report 1 by another way.
    EXPECT_EQ(tween->progress(), 1);
}

TEST(Tween, MisuseThrowsNamingTheProblem) {
    auto quad = Quad::create(10, 10);
    EventDispatcher plain;
    auto expectError = [](auto fn, const std::string& text) {
        EXPECT_TRUE(testsupport::throwsNaming<std::logic_error>(fn, text));
    };
    expectError([&] { Tween::create(quad, 1)->animate("colour", 1); }, "'colour'");
    expectError([&] { Tween::create(quad, 1)->animate("", 1); }, "unknown property ''");
    expectError([&] { Tween::create(plain, 1)->animate("x", 1); }, "display object");
    expectError([&] { Tween::create(plain, 1)->tintTo(0); }, "Quad or an Image");
    expectError([&] { Tween::create(quad, -1); }, "seconds");
    // NaN needs its own case, because a plain check for less than zero is false for it.
    expectError([&] { Tween::create(quad, std::nan("")); }, "seconds");
    expectError([&] { Tween::create(quad, 1)->setDelay(-0.1); }, "delay");
    expectError([&] { Tween::create(quad, 1)->setRepeatCount(-1); }, "repeat count");
    expectError([&] { Tween::create(std::shared_ptr<Quad>(), 1); }, "needs a target");
    expectError(
        [&] {
            auto t = Tween::create(quad, 1);
            t->setNextTween(t);
        },
        "own next tween");
    Juggler juggler;
    // The valid property comes first on purpose: the error in the second must keep the whole tween
    // out of the juggler.
    expectError([&] { juggler.tween(quad, 1, {{"x", 1}, {"wobble", 2}}); }, "'wobble'");
    EXPECT_EQ(juggler.size(), 0u);  // nothing half-made was added
}

TEST(Tween, RunningTweensDoNotAllocate) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "no counter here";
    Juggler juggler;
    std::vector<std::shared_ptr<Quad>> quads;
    int updates = 0;
    for (int i = 0; i < 40; ++i) {
        quads.push_back(Quad::create(10, 10, 0x123456));
        // Durations run from 0.5 to 2.45 s, so in the counted stretch from 0.5 to 2.5 s each tween
        // passes at least one turn, and turning is covered by the zero count too.
        auto t = Tween::create(quads.back(), 0.5 + i * 0.05, i % 2 ? "easeOutBack" : "linear");
        t->moveTo(100, 50).tintTo(0xFEDCBA).setRepeatCount(0).setReverse(true);
        t->onUpdate([&updates] { ++updates; });
        juggler.add(t);
    }
    // A warm-up before the counter exists, so allocations made while the tweens are created, added
    // and started are left out.
    run(juggler, 0.5);
    testsupport::AllocationCounter counter;
    run(juggler, 2);
    EXPECT_EQ(counter.count(), 0u);
    // Guards against a zero count from idle tweens: 150 frames of 40 tweens should give about 6000
    // updates, far above this limit of 2400.
    EXPECT_GT(updates, 40 * 60);
}

}  // namespace
}  // namespace engine
