/*
 * Steps a Juggler through simulated frames and checks when its delayed and repeating calls run, in
 * what order, and what ends them. Callbacks append a letter or a frame number to a local, and the
 * collected result is compared with the expected sequence. Calls are tied to an Owner, whose
 * disposal or destruction has to cancel them, even in the middle of a step. The locals are
 * captured by reference, so they must outlive the last step that can run a callback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/anim/Juggler.h"
#include "tests/engine/support/AllocationCounter.h"

namespace engine {
namespace {

// Not exact in binary, so adding it up frame by frame gives sums slightly off from delays such as
// 0.5.
constexpr double kFrame = 1.0 / 60;

// An owner that can end its life the way a disposed display object does.
class Owner : public EventDispatcher {
  public:
    // Ends the owner's life while the object itself stays in memory, so disposal can be tested
    // apart from destruction.
    void dispose() { endLife(); }
};

// Runs frames and records on which frame (from 1) each call happened.
struct Clock {
    Juggler juggler;
    int frame = 0;
    void run(int frames, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a callback reads the number of the frame it runs in.
            ++frame;
            juggler.advanceTime(dt);
        }
    }
};

TEST(Juggler, DelayedCallRunsOnTheFirstFrameAtOrAfterItsDelay) {
    struct Case {
        double delay;
        int frame;
    };
    // Exact multiples of a frame land on that frame despite the sums being inexact.
    for (Case c : {Case{0.5, 30}, Case{1.0, 60}, Case{0.1, 6}, Case{kFrame, 1}, Case{0, 1},
                   Case{2.0, 120}, Case{0.51, 31}, Case{10.0, 600}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay));
        Clock clock;
        Owner owner;
        std::vector<int> calls;
        clock.juggler.delayedCall(owner, c.delay, [&] { calls.push_back(clock.frame); });
        // Runs 30 frames past the expected one, which would expose a second run. A delay of 0.51
        // is 30.6 frames, so it waits for frame 31.
        clock.run(c.frame + 30);
        EXPECT_EQ(calls, std::vector<int>{c.frame});
        EXPECT_EQ(clock.juggler.size(), 0u);
    }
}

TEST(Juggler, RepeatCallRunsItsCountAndCatchesUpOnLongFrames) {
    Clock clock;
    Owner owner;
    std::vector<int> calls;
    auto handle = clock.juggler.repeatCall(
        owner, 0.25, [&] { calls.push_back(clock.frame); }, 3);
    clock.run(100);
    EXPECT_EQ(calls, (std::vector<int>{15, 30, 45}));
    EXPECT_FALSE(handle.isPending());

    int count = 0;
    clock.juggler.repeatCall(owner, 0.1, [&] { ++count; });
    // Calls are due at 0.1, 0.2 and 0.3, so one long step runs three. The 0.05 left over must be
    // kept: with the next 0.05 it brings the fourth.
    clock.juggler.advanceTime(0.35);
    EXPECT_EQ(count, 3);
    clock.juggler.advanceTime(0.05);
    EXPECT_EQ(count, 4);
    // Zero interval: once a frame.
    int perFrame = 0;
    clock.juggler.repeatCall(
        owner, 0, [&] { ++perFrame; }, 5);
    clock.run(10);
    EXPECT_EQ(perFrame, 5);
}

TEST(Juggler, CallsOfOneFrameRunInTheOrderAdded) {
    Clock clock;
    Owner owner;
    std::string order;
    clock.juggler.delayedCall(owner, 0.5, [&] { order += 'a'; });
    clock.juggler.repeatCall(
        owner, 0.25, [&] { order += 'b'; }, 2);
    clock.juggler.delayedCall(owner, 0.5, [&] { order += 'c'; });
    // The repeating call runs alone on frame 15, giving "b". On frame 30 all three are due and run
    // in the order they were added, giving "abc".
    clock.run(30);
    EXPECT_EQ(order, "babc");
}

TEST(Juggler, ObjectsAddedDuringAStepStartOnTheNextStep) {
    Clock clock;
    Owner owner;
    std::vector<int> calls;
    // Runs on frame 6, so both calls added inside it are due on frame 7, never in the same step.
    clock.juggler.delayedCall(owner, 0.1, [&] {
        // Zero and one-frame delays both wait for the next step.
        clock.juggler.delayedCall(owner, 0, [&] { calls.push_back(clock.frame); });
        clock.juggler.delayedCall(owner, kFrame, [&] { calls.push_back(clock.frame); });
    });
    clock.run(10);
    EXPECT_EQ(calls, (std::vector<int>{7, 7}));
}

TEST(Juggler, CancelledCallsNeverRun) {
    Clock clock;
    Owner owner;
    int runs = 0;
    auto handle = clock.juggler.delayedCall(owner, 0.5, [&] { ++runs; });
    EXPECT_TRUE(handle.isPending());
    clock.run(20);
    // Frame 20, ten frames before the call is due.
    handle.cancel();
    EXPECT_FALSE(handle.isPending());
    clock.run(40);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(clock.juggler.size(), 0u);
    handle.cancel();  // again: nothing

    // A repeating call cancelling itself from inside stops at once.
    DelayedCallHandle self;
    self = clock.juggler.repeatCall(owner, 0.1, [&] {
        if (++runs == 2) self.cancel();
    });
    // runs is still 0 here, so the second of the ten calls due cancels the rest within this one
    // step.
    clock.juggler.advanceTime(1.0);  // would catch up ten calls
    clock.run(60);
    EXPECT_EQ(runs, 2);
}

TEST(Juggler, DisposedOrDestroyedOwnersCancelTheirCalls) {
    Clock clock;
    Owner kept, disposed;
    auto destroyed = std::make_unique<Owner>();
    std::string runs;
    clock.juggler.delayedCall(kept, 0.5, [&] { runs += 'k'; });
    auto h1 = clock.juggler.delayedCall(disposed, 0.5, [&] { runs += 'd'; });
    auto h2 = clock.juggler.repeatCall(*destroyed, 0.1, [&] { runs += 'x'; });
    // Stops one frame before the repeating call is first due on frame 6, so no "x" may ever
    // appear.
    clock.run(5);
    disposed.dispose();
    destroyed.reset();
    EXPECT_FALSE(h1.isPending());
    EXPECT_FALSE(h2.isPending());
    clock.run(60);
    EXPECT_EQ(runs, "k");
    EXPECT_EQ(clock.juggler.size(), 0u);
}

TEST(Juggler, OwnersDestroyedInsideAnotherCallbackStopTheirCalls) {
    Clock clock;
    Owner host;
    auto a = std::make_unique<Owner>();
    auto b = std::make_unique<Owner>();
    auto payload = std::make_shared<std::string>("owned by b");
    std::string runs;
    // Same frame: the first call destroys the owners of the later ones.
    clock.juggler.delayedCall(host, 0.5, [&] {
        runs += 'h';
        a.reset();
        b->dispose();
    });
    clock.juggler.delayedCall(*a, 0.5, [&] { runs += 'a'; });
    // The payload is captured by copy, so the callback shares ownership of the string. Once the
    // local pointer is reset, that callback is what keeps it alive.
    clock.juggler.repeatCall(*b, 0.25, [&, payload] { runs += *payload; });
    // An owner destroyed by its own call.
    auto self = std::make_unique<Owner>();
    clock.juggler.repeatCall(*self, 0.5, [&] {
        runs += 's';
        self.reset();
    });
    std::weak_ptr<std::string> watch = payload;
    payload.reset();
    clock.run(120);
    // Frame 15 adds the payload's text. Frame 30 adds "h" and then "s", after which no owner with
    // a repeating call is left.
    EXPECT_EQ(runs, "owned by bhs");
    // The juggler let go of what the orphaned call held.
    EXPECT_TRUE(watch.expired());
}

TEST(Juggler, RemovingByOwnerPurgingAndRemoving) {
    Clock clock;
    Owner one, two;
    std::string runs;
    clock.juggler.delayedCall(one, 0.1, [&] { runs += '1'; });
    clock.juggler.delayedCall(two, 0.1, [&] { runs += '2'; });
    // Built by hand with the life token of two, so removing the calls of one leaves it in place
    // and it has to be removed by its pointer.
    auto call = std::make_shared<DelayedCall>(two.lifeToken(), 0.1, [&] { runs += '3'; });
    clock.juggler.add(call);
    clock.juggler.add(call);  // once only
    EXPECT_EQ(clock.juggler.size(), 3u);
    clock.juggler.removeByOwner(&one);
    clock.juggler.remove(call.get());
    EXPECT_FALSE(clock.juggler.contains(call.get()));
    clock.run(10);
    EXPECT_EQ(runs, "2");

    clock.juggler.delayedCall(one, 0.1, [&] { runs += 'p'; });
    clock.juggler.repeatCall(two, 0.1, [&] { runs += 'p'; });
    clock.juggler.purge();
    EXPECT_EQ(clock.juggler.size(), 0u);
    clock.juggler.delayedCall(one, 0.1, [&] { runs += 'a'; });  // still usable
    clock.run(10);
    EXPECT_EQ(runs, "2a");
}

TEST(Juggler, RemovalDuringAStepSkipsTheRemovedObject) {
    Clock clock;
    Owner owner;
    std::string runs;
    // Declared empty because the first callback needs it before the call exists. It is set before
    // any step runs.
    std::shared_ptr<DelayedCall> later;
    clock.juggler.delayedCall(owner, 0.1, [&] {
        runs += 'a';
        clock.juggler.remove(later.get());
    });
    later = std::make_shared<DelayedCall>(owner.lifeToken(), 0.1, [&] { runs += 'b'; });
    clock.juggler.add(later);
    clock.juggler.delayedCall(owner, 0.1, [&] {
        runs += 'c';
        // Purging in the middle of a step also stops "d", which is due in this same step.
        clock.juggler.purge();
    });
    clock.juggler.delayedCall(owner, 0.1, [&] { runs += 'd'; });
    clock.run(10);
    EXPECT_EQ(runs, "ac");
}

TEST(Juggler, NestedJugglersAndAJugglerDestroyedByItsOwnCall) {
    Clock clock;
    Owner owner;
    auto inner = std::make_shared<Juggler>();
    int innerRuns = 0;
    inner->repeatCall(owner, 0.5, [&] { ++innerRuns; });
    clock.juggler.add(inner);
    clock.run(60);
    EXPECT_EQ(innerRuns, 2);
    // The juggler is a member of clock and not on the heap, so the shared pointer gets a deleter
    // that does nothing. Adding a juggler to itself must throw.
    EXPECT_THROW(clock.juggler.add(std::shared_ptr<Juggler>(&clock.juggler, [](Juggler*) {})),
                 std::logic_error);

    auto doomed = std::make_unique<Juggler>();
    int after = 0;
    // Destroys the juggler while its own step is running. The second call is due in that step too
    // and must not run.
    doomed->delayedCall(owner, 0.1, [&] { doomed.reset(); });
    doomed->delayedCall(owner, 0.1, [&] { ++after; });
    // The pointer is tested before each step because the call on frame 6 empties it.
    for (int i = 0; i < 10 && doomed; ++i) doomed->advanceTime(kFrame);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(after, 0);
}

TEST(Juggler, MisuseThrows) {
    Juggler juggler;
    Owner owner;
    EXPECT_THROW(juggler.add(nullptr), std::logic_error);
    EXPECT_THROW(juggler.delayedCall(owner, 1, nullptr), std::logic_error);
    EXPECT_THROW(juggler.delayedCall(owner, std::nan(""), [] {}), std::logic_error);
    EXPECT_THROW(juggler.repeatCall(
                     owner, 1, [] {}, -1),
                 std::logic_error);
    // Advancing from inside a callback is an error, and the exception has to come out through the
    // outer step. The zero delay makes the callback run in that first step.
    juggler.delayedCall(owner, 0, [&] { juggler.advanceTime(kFrame); });
    EXPECT_THROW(juggler.advanceTime(kFrame), std::logic_error);
}

TEST(Juggler, StepsDoNotAllocateOnceWarmedUp) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "no counter here";
    Clock clock;
    std::vector<std::unique_ptr<Owner>> owners;
    int runs = 0;
    for (int i = 0; i < 50; ++i) {
        owners.push_back(std::make_unique<Owner>());
        // Intervals go from 0.05 to 0.54 seconds, so different calls fall due on different frames.
        clock.juggler.repeatCall(*owners.back(), 0.05 + i * 0.01, [&runs] { ++runs; });
        // A delay of 100 seconds is far beyond the 140 frames run here, so these stay pending
        // throughout.
        clock.juggler.delayedCall(*owners.back(), 100, [&runs] { ++runs; });
    }
    // Warm up: some owners go, their calls are dropped.
    clock.run(10);
    for (int i = 0; i < 50; i += 5) owners[i].reset();
    // Gives the juggler frames in which to drop the calls of the ten owners just destroyed, before
    // counting begins.
    clock.run(10);
    testsupport::AllocationCounter counter;
    clock.run(120);
    EXPECT_EQ(counter.count(), 0u);
    // Shows that callbacks really ran, so the zero above does not come from an idle juggler.
    EXPECT_GT(runs, 100);
}

}  // namespace
}  // namespace engine
