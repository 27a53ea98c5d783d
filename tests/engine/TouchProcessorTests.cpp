/*
 * Checks how queued touches turn into touch events on display objects. A test enqueues phases by
 * touch id and runs a frame; the processor then finds the targets and dispatches, and listeners on
 * two quads record what each quad is told. A touch keeps the target on which it began until it
 * ends, while a hover follows the pointer. The records keep one entry per event, so the tests can
 * check the number and order of rounds as well as their content.
 */
#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"

using namespace engine;

namespace {
// A copy of the two values, so the records do not depend on a touch outliving its event.
struct Recorded {
    int id;
    TouchPhase phase;
};

// The stage is declared before the processor because the processor is built from a reference to
// it; members are created in this order and destroyed in reverse.
struct TouchProcessorTest : ::testing::Test {
    StagePtr stage = Stage::create();
    QuadPtr left = Quad::create(100, 100), right = Quad::create(100, 100);
    TouchProcessor touches{*stage};
    // The outer list has one entry per event heard, the inner one the touches on that quad, which
    // may be none.
    std::vector<std::vector<Recorded>> leftEvents, rightEvents;

    void SetUp() override {
        right->setX(200);
        stage->addChild(left);
        stage->addChild(right);
        record(left, leftEvents);
        record(right, rightEvents);
    }
    void record(const QuadPtr& q, std::vector<std::vector<Recorded>>& into) {
        // The listener captures a plain pointer. An owning one would make the quad keep itself
        // alive through its own listener, and TargetDisposedMidTouch could no longer free it.
        DisplayObject* target = q.get();
        q->addEventListener(Event::TOUCH, [&into, target](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            std::vector<Recorded> r;
            for (auto* t : te.getTouches(target)) r.push_back({t->id, t->phase});
            into.push_back(r);
        });
    }
    void frame() { touches.advanceTime(1.0 / 60); }
};
}  // namespace

TEST_F(TouchProcessorTest, TwoFingersOnTwoTargetsWithStationaryPhase) {
    touches.enqueue(1, TouchPhase::Began, 50, 50);
    touches.enqueue(2, TouchPhase::Began, 250, 50);
    frame();
    // ASSERT stops the test here if an event is missing, before the indexing below can run past
    // the end.
    ASSERT_EQ(leftEvents.size(), 1u);
    ASSERT_EQ(rightEvents.size(), 1u);
    EXPECT_EQ(leftEvents[0][0].phase, TouchPhase::Began);
    EXPECT_EQ(rightEvents[0][0].id, 2);

    // Finger 1 moves; finger 2 rests and is reported as stationary, to its own target too.
    touches.enqueue(1, TouchPhase::Moved, 60, 50);
    frame();
    ASSERT_EQ(leftEvents.size(), 2u);
    EXPECT_EQ(leftEvents[1][0].phase, TouchPhase::Moved);
    ASSERT_EQ(rightEvents.size(), 2u);
    EXPECT_EQ(rightEvents[1][0].phase, TouchPhase::Stationary);

    // The target stays fixed even when the finger wanders onto the other quad.
    touches.enqueue(1, TouchPhase::Moved, 250, 60);
    touches.enqueue(1, TouchPhase::Ended, 250, 60);
    frame();
    ASSERT_EQ(leftEvents.size(), 4u);  // one round per change: no phase is lost
    EXPECT_EQ(leftEvents[2][0].phase, TouchPhase::Moved);
    EXPECT_EQ(leftEvents[3][0].phase, TouchPhase::Ended);
    // Finger 1 moved and ended at x 250, over the right quad, which still must have heard of
    // finger 2 alone.
    for (auto& ev : rightEvents)
        for (auto& r : ev) EXPECT_EQ(r.id, 2);
    EXPECT_EQ(touches.currentTouches().size(), 1u);

    frame();  // nothing changed: no events
    // Finger 2 is still down, but a resting finger causes no event by itself; it is reported only
    // alongside another touch's change.
    EXPECT_EQ(leftEvents.size(), 4u);
}

TEST_F(TouchProcessorTest, HoverEntersAndLeaves) {
    touches.enqueue(0, TouchPhase::Hover, 50, 50);
    frame();
    ASSERT_EQ(leftEvents.size(), 1u);
    EXPECT_EQ(leftEvents[0][0].phase, TouchPhase::Hover);
    touches.enqueue(0, TouchPhase::Hover, 250, 50);
    frame();
    // The old target hears of it with no touch of its own: the pointer left.
    ASSERT_EQ(leftEvents.size(), 2u);
    EXPECT_TRUE(leftEvents[1].empty());
    ASSERT_EQ(rightEvents.size(), 1u);
    EXPECT_EQ(rightEvents[0][0].phase, TouchPhase::Hover);
    // A press turns the hover into a touch on the same target.
    touches.enqueue(0, TouchPhase::Began, 250, 50);
    frame();
    // Takes the last round, as the hover has already left one in the list.
    EXPECT_EQ(rightEvents.back()[0].phase, TouchPhase::Began);
}

TEST_F(TouchProcessorTest, LocationsAndBubbling) {
    auto parentEvents = 0;
    // The event is dispatched at the quad and reaches the stage by bubbling, once for the single
    // touch.
    stage->addEventListener(Event::TOUCH, [&](Event&) { ++parentEvents; });
    left->setScale(2);
    touches.enqueue(3, TouchPhase::Began, 40, 20);
    frame();
    EXPECT_EQ(parentEvents, 1);
    // Shows that the listener ran at all; without it, the checks inside could be skipped
    // unnoticed.
    bool checked = false;
    // Added only after the press has been delivered, since its ASSERT would fail on an event
    // without a Moved touch.
    left->addEventListener(Event::TOUCH, [&](Event& e) {
        auto* t = static_cast<TouchEvent&>(e).getTouch(left.get(), TouchPhase::Moved);
        ASSERT_NE(t, nullptr);
        Point p = t->getLocation(left.get());
        // The quad is scaled by 2, so stage point (60, 20) is (30, 10) inside it. The movement is
        // asked in stage space and stays 60 - 40 = 20.
        EXPECT_FLOAT_EQ(p.x, 30);
        EXPECT_FLOAT_EQ(p.y, 10);
        Point m = t->getMovement(stage.get());
        EXPECT_FLOAT_EQ(m.x, 20);
        checked = true;
    });
    touches.enqueue(3, TouchPhase::Moved, 60, 20);
    frame();
    EXPECT_TRUE(checked);
}

TEST_F(TouchProcessorTest, TapCountAndCancel) {
    int lastTapCount = 0;
    left->addEventListener(Event::TOUCH, [&](Event& e) {
        if (auto* t = static_cast<TouchEvent&>(e).getTouch(left.get(), TouchPhase::Began))
            lastTapCount = t->tapCount;
    });
    // Both presses land on the same spot within four frames, about 0.07 seconds, so the second
    // Began carries a tap count of 2.
    for (int i = 0; i < 2; ++i) {
        touches.enqueue(1, TouchPhase::Began, 50, 50);
        frame();
        touches.enqueue(1, TouchPhase::Ended, 50, 50);
        frame();
    }
    EXPECT_EQ(lastTapCount, 2);
    touches.enqueue(4, TouchPhase::Began, 50, 50);
    frame();
    // Ended is delivered during this call, with no frame needed, so a listener can finish what it
    // began.
    touches.cancelTouches();
    EXPECT_EQ(leftEvents.back()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(touches.currentTouches().empty());
    // Moves of a cancelled touch are ignored.
    touches.enqueue(4, TouchPhase::Moved, 55, 50);
    frame();
    EXPECT_TRUE(touches.currentTouches().empty());
}

TEST_F(TouchProcessorTest, TargetDisposedMidTouch) {
    touches.enqueue(1, TouchPhase::Began, 50, 50);
    frame();
    left->removeFromParent(true);
    // Drops the fixture's own reference after the stage has let go, so that the quad is gone while
    // its touch is still down.
    left.reset();
    touches.enqueue(1, TouchPhase::Moved, 60, 50);
    touches.enqueue(1, TouchPhase::Ended, 60, 50);
    frame();  // must not touch the freed target
    // The touch must still run through Moved and Ended and leave the list, even with nobody to
    // tell.
    EXPECT_TRUE(touches.currentTouches().empty());
}
