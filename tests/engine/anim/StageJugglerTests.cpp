/*
 * Drives the stage's own juggler through the harness to check that delayed calls owned by a
 * screen, and a tween on one of its children, stop once the screen is disposed.
 */
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// A screen's animations run on the stage's juggler and die with the screen's subtree.
TEST(StageJuggler, ScreenAnimationsEndWhenTheScreenIsDisposed) {
    testing::Harness harness;
    Juggler& juggler = harness.stage().juggler();
    auto screen = Sprite::create();
    auto balloon = Quad::create(20, 20, 0xFF0000);
    screen->addChild(balloon);
    harness.stage().addChild(screen);

    int calls = 0, updates = 0;
    juggler.delayedCall(*screen, 0.5, [&] { ++calls; });
    juggler.delayedCall(*screen, 2.0, [&] { ++calls; });
    auto tween = juggler.tween(balloon, 1.5, {{"y", 300}}, "easeOutBounce");
    tween->tintTo(0x00FF00).onUpdate([&] { ++updates; });

    harness.advance(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(balloon->y(), 0);
    screen->removeFromParent(true);  // disposes the balloon too
    // Read after the disposal, so only later updates would make a difference. The next 3 s pass
    // both the 2.0 s call and the tween's end at 1.5 s, so a survivor would show.
    int seen = updates;
    harness.advance(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(updates, seen);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_EQ(juggler.size(), 0u);
}

}  // namespace
}  // namespace engine
