/*
 * Drives a colour picker on a test stage with simulated touches and checks its committed value,
 * the colour it shows, the events it sends and where its palette lies. The fixture puts one picker
 * on the stage before each test and logs its changing and changed events, so a test can tell a
 * preview from a commit. A touch chooses a colour only once the opening fade is over, so tests
 * open the picker fully before they slide over the palette. The last test works without the
 * fixture and reads drawn pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Assets.h"
#include "activities/paint/ColorPicker.h"
#include "engine/ui/Button.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TreeDump.h"

using engine::testing::Harness;
using sprites::ColorPicker;

namespace {

// The members are public because the lambdas in the case table reach them through a
// ColorPickerTest reference, which protected access would refuse from inside a derived test class.
class ColorPickerTest : public ::testing::Test {
  public:
    void SetUp() override { picker = addPicker(600, 400); }
    void TearDown() override { h.stage().removeChildren(0, -1, true); }

    std::shared_ptr<ColorPicker> addPicker(float x, float y) {
        auto p = ColorPicker::create();
        p->setPosition(x, y);
        h.stage().addChild(p);
        // The listener takes a raw pointer: a shared one, held by the picker's own listener, would
        // keep the picker alive through itself.
        for (auto type : {ColorPicker::CHANGING, ColorPicker::CHANGED})
            p->addEventListener(type, [this, raw = p.get()](engine::Event& e) {
                // The value is logged in decimal as it stands during the event: 0x0000FF committed
                // reads "colorPickerChanged:255".
                events.push_back(e.type() + ":" + std::to_string(raw->currentValue()));
            });
        return p;
    }
    // Aims at the middle of the button's bounds on the stage, so it works wherever the picker
    // stands. On an open picker the same press closes it.
    void press(ColorPicker& p) {
        auto b = p.button().getBounds(&h.stage());
        h.tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    void openFully(ColorPicker& p) {
        press(p);
        h.advance(ColorPicker::FADE_TIME + 0.05);
        ASSERT_EQ(p.state(), ColorPicker::State::Open);
    }
    // A point of the open palette, in its own pixels.
    engine::Point onPalette(ColorPicker& p, float px, float py) {
        // Depends on where the palette lies at the time of the call, so callers press the picker
        // first.
        return p.palette().localToGlobal({px, py});
    }
    std::uint32_t paletteColor(int px, int py) {
        // The mask drops the top byte, leaving a plain 0xRRGGBB to compare with the picker's
        // values.
        return Assets::getTexture("palette")->pixelAt(float(px), float(py)) & 0xFFFFFF;
    }
    int count(const std::string& type) const {
        int n = 0;
        // A match at position 0 only, so the value after the colon is ignored.
        for (const auto& e : events) n += e.rfind(type, 0) == 0;
        return n;
    }

    // Declared before the picker, so it is destroyed after the fixture's hold on the picker is
    // gone.
    Harness h;
    std::shared_ptr<ColorPicker> picker;
    std::vector<std::string> events;
};

TEST_F(ColorPickerTest, SettingTheValueTintsTheSwatchQuietly) {
    picker->setValue(0xFF0000);
    EXPECT_EQ(picker->value(), 0xFF0000u);
    EXPECT_EQ(picker->shownColor(), 0xFF0000u);
    EXPECT_TRUE(events.empty());
    // Laid out by its swatch alone.
    EXPECT_FLOAT_EQ(picker->width(), 40);
    EXPECT_FLOAT_EQ(picker->height(), 60);
}

TEST_F(ColorPickerTest, ChoosingAColourBySlidingOverThePalette) {
    openFully(*picker);
    auto a = onPalette(*picker, 10, 100), b = onPalette(*picker, 120, 50),
         c = onPalette(*picker, 200, 150);
    h.touchDown(1, a.x, a.y);
    h.touchMove(1, b.x, b.y);
    h.touchMove(1, c.x, c.y);
    // The touch down already previews a colour: one event for it and one for each of the two
    // moves.
    EXPECT_EQ(count("colorPickerChanging"), 3);
    EXPECT_EQ(picker->shownColor(), paletteColor(200, 150));
    EXPECT_EQ(count("colorPickerChanged"), 0);
    EXPECT_NE(picker->value(), paletteColor(200, 150));  // nothing committed yet
    h.touchUp(1, c.x, c.y);
    EXPECT_EQ(count("colorPickerChanged"), 1);
    EXPECT_EQ(picker->value(), paletteColor(200, 150));
    EXPECT_EQ(picker->state(), ColorPicker::State::Closing);
    h.advance(ColorPicker::FADE_TIME + 0.05);
    EXPECT_EQ(picker->state(), ColorPicker::State::Closed);
    EXPECT_FALSE(picker->palette().visible());
}

TEST_F(ColorPickerTest, WhatCannotChooseAColour) {
    struct Case {
        const char* name;
        std::function<void(ColorPickerTest&)> act;
    };
    const std::vector<Case> cases = {
        {"a touch during the opening fade",
         [](ColorPickerTest& t) {
             // Only a press, with no wait for the fade, so the tap below lands while the palette
             // is still appearing.
             t.press(*t.picker);
             auto p = t.onPalette(*t.picker, 50, 50);
             t.h.tap(p.x, p.y);
         }},
        {"two fingers at once",
         [](ColorPickerTest& t) {
             t.openFully(*t.picker);
             auto p = t.onPalette(*t.picker, 50, 50), q = t.onPalette(*t.picker, 150, 150);
             // Both touches are injected before the frame runs, so they begin in the same frame,
             // and below they end in the same one.
             t.h.injectTouch(1, engine::TouchPhase::Began, p.x, p.y);
             t.h.injectTouch(2, engine::TouchPhase::Began, q.x, q.y);
             t.h.frames(1);
             t.h.injectTouch(1, engine::TouchPhase::Ended, p.x, p.y);
             t.h.injectTouch(2, engine::TouchPhase::Ended, q.x, q.y);
             t.h.frames(1);
         }},
        {"a touch that ends off the palette",
         [](ColorPickerTest& t) {
             t.openFully(*t.picker);
             auto p = t.onPalette(*t.picker, 50, 50);
             t.h.touchDown(1, p.x, p.y);
             // The palette's right edge is at 600 for this picker, so x = 900 is well past it.
             t.h.touchUp(1, 900, 20);
             EXPECT_TRUE(t.picker->isOpen());  // it stays open for another try
         }},
        {"a disabled picker",
         [](ColorPickerTest& t) {
             t.picker->setEnabled(false);
             EXPECT_FLOAT_EQ(t.picker->swatch().alpha(), 0.4f);
             t.press(*t.picker);
             t.h.advance(0.3);
             EXPECT_FALSE(t.picker->isOpen());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // Emptied after the old picker is removed, so nothing it sent earlier counts against this
        // case.
        events.clear();
        picker = addPicker(600, 400);
        picker->setValue(0x123456);
        c.act(*this);
        EXPECT_EQ(count("colorPickerChanged"), 0);
        EXPECT_EQ(picker->value(), 0x123456u);
    }
}

TEST_F(ColorPickerTest, TheTreeDumpTellsADisabledPickerAndItsSwatchButton) {
    auto countOf = [](const std::string& json, const std::string& what) {
        int n = 0;
        for (auto at = json.find(what); at != std::string::npos; at = json.find(what, at + 1)) ++n;
        return n;
    };
    for (bool on : {true, false}) {
        picker->setEnabled(on);
        const std::string json = engine::testing::dumpTree(*picker);
        // The picker itself and the button of its swatch, which opens nothing while disabled.
        EXPECT_GE(countOf(json, on ? "\"enabled\":true" : "\"enabled\":false"), 2) << json;
        EXPECT_EQ(countOf(json, on ? "\"enabled\":false" : "\"enabled\":true"), 0) << json;
    }
}

TEST_F(ColorPickerTest, TheLastRowAndColumnReadTheirOwnPixels) {
    openFully(*picker);
    auto& pal = picker->palette();
    int w = int(pal.width()), hgt = int(pal.height());
    // One past the last pixel both ways: pixels run from 0 to w - 1 and hgt - 1, so the picker has
    // to clamp to the last one.
    auto corner = onPalette(*picker, float(w), float(hgt));
    EXPECT_EQ(picker->colorAt(corner), paletteColor(w - 1, hgt - 1));
    auto right = onPalette(*picker, float(w) + 0.4f, 10);
    EXPECT_EQ(picker->colorAt(right), paletteColor(w - 1, 10));
    // Half a pixel above the palette must read row 0.
    auto top = onPalette(*picker, 30, -0.5f);
    EXPECT_EQ(picker->colorAt(top), paletteColor(30, 0));
    // The greys along the edge are real colours, not the black of nothing.
    EXPECT_NE(paletteColor(w - 1, 0), 0u);
}

TEST_F(ColorPickerTest, AnOpenPaletteLiesWhollyOnTheStage) {
    struct Case {
        float x, y;
    };
    // One place with room beside the swatch, then places near the edges where the palette has to
    // be fitted in.
    for (Case c : {Case{600, 400}, Case{10, 10}, Case{900, 500}, Case{100, 480}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        TearDown();
        picker = addPicker(c.x, c.y);
        openFully(*picker);
        auto b = picker->palette().getBounds(&h.stage());
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.right(), 960);
        EXPECT_LE(b.bottom(), 540);
        // Beside the swatch when there is room: right edge on its left edge, bottoms level.
        if (c.x == 600) {
            EXPECT_FLOAT_EQ(b.right(), 600);
            // The picker's y of 400 plus the swatch's height of 60.
            EXPECT_FLOAT_EQ(b.bottom(), 460);
        }
    }
}

TEST_F(ColorPickerTest, OnePaletteAtATime) {
    auto other = addPicker(800, 400);
    openFully(*picker);
    // Opening the second picker is all that closes the first; nothing presses the first again.
    openFully(*other);
    EXPECT_FALSE(picker->isOpen());
    EXPECT_FALSE(picker->palette().visible());
    EXPECT_EQ(ColorPicker::openPicker(), other.get());
    // Pressing the swatch of the open one closes it.
    press(*other);
    h.advance(0.3);
    EXPECT_EQ(ColorPicker::openPicker(), nullptr);
}

TEST_F(ColorPickerTest, APickerLeavingTheStageTakesItsPaletteWith) {
    openFully(*picker);
    // The fixture's shared pointer keeps the picker alive, so its palette can still be asked
    // afterwards.
    picker->removeFromParent();
    EXPECT_FALSE(picker->palette().visible());
    EXPECT_EQ(picker->palette().stage(), nullptr);
}

// Builds its own harness with GL painting, since it compares pixels really drawn.
TEST(ColorPickerPixels, TheSwatchShowsItsColourAndDimsWhenDisabled) {
    Harness h{Harness::Painting::Gl};
    h.stage().setColor(0x000000);
    auto p = ColorPicker::create();
    p->setPosition(100, 100);
    p->setValue(0xFF0000);
    h.stage().addChild(p);
    auto px = h.renderPixels();
    // The middle of the 40 by 60 swatch placed at 100,100.
    EXPECT_EQ(h.pixelAt(px, 120, 130) & 0xFFFFFF, 0xFF0000u);
    p->setEnabled(false);
    px = h.renderPixels();
    std::uint32_t dim = h.pixelAt(px, 120, 130);
    // Disabling sets the alpha to 0.4, and 0.4 * 255 = 102; the black stage adds nothing, and 4
    // levels are left for rounding.
    EXPECT_NEAR(int((dim >> 16) & 0xFF), 102, 4);  // 0.4 of red over black
    h.stage().removeChildren(0, -1, true);
}

}  // namespace
