// The note in a bubble that bobs above its resting height until touched.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "widgets/BubbleNote.h"

using engine::testing::Harness;

namespace {

// The harness is declared before the note, so it is built first and outlives the fixture's hold on
// the note.
struct BubbleNoteTest : ::testing::Test {
    Harness h;
    std::shared_ptr<sprites::BubbleNote> note = sprites::BubbleNote::create("Hello");
    void SetUp() override {
        note->setPosition(200, 100);
        h.stage().addChild(note);
    }
    // Runs frames until the bob is within a quarter unit of `offset` above the rest height.
    void runUntilOffset(float offset) {
        // 400 frames are over 6 s, more than two periods of the bob. Near the middle it moves
        // about 0.15 units a frame, too little to jump the half-unit band.
        for (int i = 0; i < 400; ++i) {
            h.frames(1);
            if (std::fabs(note->y() - note->restingHeight() - offset) < 0.25f) return;
        }
        FAIL() << "the note never reached " << offset;
    }
};

}  // namespace

TEST_F(BubbleNoteTest, MeasuresAsItsPicture) {
    EXPECT_FLOAT_EQ(note->width(), 300 * 1.2f);
    EXPECT_FLOAT_EQ(note->height(), 190 * 1.2f);
    EXPECT_FLOAT_EQ(note->bounds().x, 200);  // the picture's top-left corner is the origin
    EXPECT_FLOAT_EQ(note->textField().x(), 80);
    auto left = sprites::BubbleNote::create("Hi", true);
    // The negative scale mirrors the picture, yet its bounds still start at 0, so turning it does
    // not shift the note.
    EXPECT_FLOAT_EQ(left->picture().scaleX(), -1.2f);
    EXPECT_FLOAT_EQ(left->textField().x(), 120);
    EXPECT_FLOAT_EQ(left->bounds().x, 0);
    note->pointLeft();
    EXPECT_FLOAT_EQ(note->picture().scaleX(), -1.2f);
}

TEST_F(BubbleNoteTest, BobsFourUnitsAboutItsRestingHeight) {
    // The bob begins between 0.15 s and 0.25 s after the note is shown.
    h.advance(0.15);
    EXPECT_FALSE(note->isBobbing());
    EXPECT_FLOAT_EQ(note->y(), 100);
    h.advance(0.1);
    EXPECT_TRUE(note->isBobbing());
    EXPECT_FLOAT_EQ(note->restingHeight(), 100);
    float low = 1e9f, high = -1e9f;
    // 180 frames are 3 s, so both ends of the swing are met.
    for (int i = 0; i < 3 * 60; ++i) {  // a period is about 2.86 s
        h.frames(1);
        low = std::min(low, note->y());
        high = std::max(high, note->y());
    }
    EXPECT_NEAR(low, 96, 0.05);
    EXPECT_NEAR(high, 104, 0.05);
}

TEST_F(BubbleNoteTest, ShowingAgainBobsAboutTheHeightItHadWhenHidden) {
    h.advance(0.25);
    runUntilOffset(4);
    note->setVisible(false);
    EXPECT_FALSE(note->isBobbing());
    float hiddenAt = note->y();
    h.advance(1);
    EXPECT_EQ(note->y(), hiddenAt);
    note->setVisible(true);
    // The height at hiding, about 104, becomes the new middle, so the swing now peaks near 108.
    EXPECT_NEAR(note->restingHeight(), 104, 0.25);
    float high = -1e9f;
    for (int i = 0; i < 3 * 60; ++i) {
        h.frames(1);
        high = std::max(high, note->y());
    }
    EXPECT_NEAR(high, note->restingHeight() + 4, 0.05);
}

TEST_F(BubbleNoteTest, TouchHidesItAndDisposingStopsIt) {
    h.advance(0.3);
    // Inside the picture, which covers 360 by 228 units from (200, 100).
    h.tap(300, 150);
    EXPECT_FALSE(note->visible());
    EXPECT_FALSE(note->isBobbing());
    note->setVisible(true);
    note->removeFromParent(true);
    // The stage holds nothing else that runs, so an empty clock means the note took its bobbing
    // along.
    EXPECT_EQ(h.stage().juggler().size(), 0u);
    auto early = sprites::BubbleNote::create();
    h.stage().addChild(early);
    early->setVisible(false);  // hidden before its bobbing began: it stays still
    h.advance(0.5);
    EXPECT_FALSE(early->isBobbing());
}
