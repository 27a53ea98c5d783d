/*
 * Checks the panel's layout by reading positions and sizes back from it. Expected values are
 * derived from the panel's or list's own measured size, so they hold for whatever size the artwork
 * has.
 */
#include <gtest/gtest.h>

#include "Assets.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "shell/InsideWindow.h"

using engine::testing::Harness;
using scenes::components::InsideWindow;

namespace {

// Returned as the base pointer, ready to serve as a header or a scroll item.
engine::DisplayObjectPtr block(float w, float h) {
    auto q = engine::Quad::create(w, h);
    return q;
}

}  // namespace

TEST(InsideWindow, ListSitsBelowTheHeaderOnlyOnceOneIsAdded) {
    Harness h;
    auto w = InsideWindow::create();
    const float pw = w->background().width(), ph = w->background().height();
    ASSERT_GT(pw, 0);
    auto& list = w->scrollList();
    EXPECT_FLOAT_EQ(list.y(), 4);
    EXPECT_FLOAT_EQ(list.x(), 35);
    EXPECT_FLOAT_EQ(list.controlWidth(), pw - 70);
    EXPECT_FLOAT_EQ(list.controlHeight(), ph - 12);
    EXPECT_FALSE(w->headingContainer().visible());
    EXPECT_EQ(w->headingContainer().name(), "mainScroll");

    w->addHeader(block(100, 40));
    EXPECT_TRUE(w->headingContainer().visible());
    EXPECT_EQ(w->headingContainer().numItems(), 1);
    // A 40-unit header moves the list down by 70, from 4 to 74, and takes 78 from its height.
    EXPECT_FLOAT_EQ(list.y(), 74);
    EXPECT_FLOAT_EQ(list.controlHeight(), ph - 12 - 78);
}

TEST(InsideWindow, IsPlacedByTheCentreOfItsPanelAtAnySize) {
    Harness h;
    auto w = InsideWindow::create();
    w->addToScroll(block(200, 50));
    h.stage().addChild(w);
    w->setPosition(480, 270);
    // Measured on the background in stage coordinates at each call, so it also follows the
    // resizing below.
    auto centre = [&] {
        auto b = w->background().getBounds(&h.stage());
        return engine::Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    EXPECT_NEAR(centre().x, 480, 0.01);
    EXPECT_NEAR(centre().y, 270, 0.01);
    w->setWidth(w->width() / 2);
    w->setHeight(100);
    EXPECT_NEAR(centre().x, 480, 0.01);
    EXPECT_NEAR(centre().y, 270, 0.01);
    EXPECT_NEAR(w->background().getBounds(&h.stage()).height, 100, 0.5);
}

TEST(InsideWindow, TintsItsPanelAndScrollsItsItems) {
    Harness h;
    auto w = InsideWindow::create();
    EXPECT_EQ(w->color(), 0x996633u);
    w->setColor(0xC6AA8D);
    EXPECT_EQ(w->background().color(), 0xC6AA8Du);
    // Items stack 20 apart; a column taller than the list can scroll by the difference.
    const float ph = w->scrollList().controlHeight();
    w->addToScroll(block(100, ph));
    w->addToScroll(block(100, 100));
    auto& items = w->scrollList().items();
    ASSERT_EQ(items.size(), 2u);
    // Forces the layout now; positions read earlier could be out of date. The content is ph + 20 +
    // 100 high in a list of height ph, which leaves 120 to scroll.
    w->scrollList().validate();
    EXPECT_FLOAT_EQ(items[1]->y() - items[0]->y(), ph + 20);
    EXPECT_NEAR(w->scrollList().maxVerticalScrollPosition(), 120, 0.5);
    EXPECT_FLOAT_EQ(w->scrollList().maxHorizontalScrollPosition(), 0);
}
