#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/support/GlTest.h"
#include "tests/engine/support/TestSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/Painter.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Callout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PopUpManager.h"
#include "engine/input/WheelEvent.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;
using namespace engine::ui;
using Harness = engine::testing::Harness;
using testsupport::EventCounter;

namespace {

TEST(UiLayout, PlacesItemsWithGapsPaddingAndAlignment) {
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float firstX, firstY;  // of the 40 x 20 item, in a 300 x 100 group with padding 10
    } cases[] = {{HorizontalAlign::Left, VerticalAlign::Top, 10, 10},
                 {HorizontalAlign::Center, VerticalAlign::Middle, (300 - 110) / 2.f, 40},
                 {HorizontalAlign::Right, VerticalAlign::Bottom, 300 - 10 - 110, 70}};
    for (auto& c : cases) {
        auto layout = std::make_shared<HorizontalLayout>();
        layout->gap = 10;
        layout->padding = Padding::all(10);
        layout->horizontalAlign = c.h;
        layout->verticalAlign = c.v;
        auto g = LayoutGroup::create(layout);
        g->setExplicitSize(300, 100);
        auto a = Quad::create(40, 20), b = Quad::create(60, 80);
        g->addItem(a);
        g->addItem(b);
        EXPECT_FLOAT_EQ(a->x(), c.firstX);
        EXPECT_FLOAT_EQ(a->y(), c.firstY);
        EXPECT_FLOAT_EQ(b->x(), c.firstX + 50);  // 40 wide + a gap of 10
    }
}

TEST(UiLayout, AGroupIsAtLeastItsMinimumWidthAndFollowsItsItems) {
    auto layout = std::make_shared<HorizontalLayout>();
    layout->gap = 60;
    layout->horizontalAlign = HorizontalAlign::Center;
    auto row = LayoutGroup::create(layout);
    row->setMinWidth(800);
    auto a = Quad::create(100, 30), b = Quad::create(100, 30);
    row->addItem(a);
    row->addItem(b);
    EXPECT_EQ(row->controlWidth(), 800);
    EXPECT_FLOAT_EQ(a->x(), (800 - 260) / 2.f);
    // Items that grow past the minimum widen the group; a resized item is placed again.
    b->setQuadSize(900, 30);
    row->validate();
    EXPECT_EQ(row->controlWidth(), 1060);
    EXPECT_FLOAT_EQ(b->x(), 160);

    auto column = LayoutGroup::create(std::make_shared<VerticalLayout>());
    static_cast<VerticalLayout*>(column->layout())->gap = 5;
    auto c = Quad::create(10, 10), d = Quad::create(10, 20);
    d->setVisible(false);  // takes no room
    auto e = Quad::create(10, 10);
    column->addItem(c);
    column->addItem(d);
    column->addItem(e);
    EXPECT_FLOAT_EQ(e->y(), 15);
    EXPECT_EQ(column->controlHeight(), 25);
}

// A group inside a column or a list whose own item changes size is settled before it is
// measured, so the next item moves up in the same pass, not a frame later.
TEST(UiLayout, AGroupWhoseItemShrankIsPlacedByItsNewSizeInOnePass) {
    auto column = LayoutGroup::create(std::make_shared<VerticalLayout>());
    auto list = ScrollContainer::create(300, 100, std::make_shared<VerticalLayout>());
    struct Outer {
        const char* what;
        std::function<void(const DisplayObjectPtr&)> add;
        std::function<void()> validate;
    } outers[] = {
        {"a column", [&](const DisplayObjectPtr& o) { column->addItem(o); },
         [&] { column->validate(); }},
        {"a scroll list", [&](const DisplayObjectPtr& o) { list->addItem(o); },
         [&] { list->validate(); }},
    };
    for (auto& outer : outers) {
        auto layout = std::make_shared<HorizontalLayout>();
        layout->verticalAlign = VerticalAlign::Middle;
        auto row = LayoutGroup::create(layout);
        auto label = Quad::create(100, 30), picture = Quad::create(40, 80);
        row->addItem(label);
        row->addItem(picture);
        auto below = Quad::create(100, 10);
        outer.add(row);
        outer.add(below);
        outer.validate();
        EXPECT_FLOAT_EQ(below->y(), 80) << outer.what;
        picture->setQuadSize(40, 20);
        outer.validate();
        EXPECT_FLOAT_EQ(below->y(), 30) << outer.what << ": placed by the row's old height";
        EXPECT_FLOAT_EQ(label->y(), 0) << outer.what;
    }
}

class ScrollContainerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto layout = std::make_shared<VerticalLayout>();
        layout->gap = 10;
        scroll = ScrollContainer::create(300, 200, layout);
        scroll->setVerticalScrollPolicy(ScrollContainer::Policy::Auto);
        scroll->setHorizontalScrollPolicy(ScrollContainer::Policy::Off);
        scroll->setPadding(Padding{5, 0, 7, 0});
        scroll->setPosition(100, 100);
        for (int i = 0; i < 10; ++i) {
            auto q = Quad::create(280, 50, 0x3366FF);
            rows.push_back(q);
            scroll->addItem(q);
        }
        h.stage().addChild(scroll);
    }
    Harness h;
    ScrollContainerPtr scroll;
    std::vector<QuadPtr> rows;
};

TEST_F(ScrollContainerTest, ItsMaximumPositionIsTheContentBeyondTheView) {
    // 10 rows of 50 with 9 gaps of 10, plus padding 5 + 7, in a view 200 high.
    EXPECT_FLOAT_EQ(scroll->maxVerticalScrollPosition(), 590 + 12 - 200);
    EXPECT_FLOAT_EQ(scroll->maxHorizontalScrollPosition(), 0);
    scroll->setVerticalScrollPosition(1e6f);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), 402);
    scroll->setVerticalScrollPosition(-5);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), 0);
}

TEST_F(ScrollContainerTest, ADragScrollsWithStartAndCompleteEventsAndSpringsBackFromTheEdge) {
    EventCounter starts(*scroll, Event::SCROLL_START), completes(*scroll, Event::SCROLL_COMPLETE);
    // A tap is not a scroll.
    h.tap(200, 200);
    EXPECT_EQ(starts.n, 0);
    h.touchDown(1, 200, 280);
    for (int y = 270; y >= 180; y -= 10) h.touchMove(1, 200, static_cast<float>(y));
    EXPECT_EQ(starts.n, 1);
    EXPECT_TRUE(scroll->isScrolling());
    EXPECT_GT(scroll->verticalScrollPosition(), 70);
    h.touchUp(1, 200, 180);
    h.advance(4);
    EXPECT_EQ(completes.n, 1);
    EXPECT_FALSE(scroll->isScrolling());
    float rest = scroll->verticalScrollPosition();
    EXPECT_GT(rest, 90);  // coasted on after the finger let go
    EXPECT_LE(rest, 402);

    // Pulled down past the top, it returns to 0 when released.
    scroll->setVerticalScrollPosition(0);
    h.touchDown(1, 200, 120);
    for (int y = 130; y <= 260; y += 10) h.touchMove(1, 200, static_cast<float>(y));
    EXPECT_LT(scroll->verticalScrollPosition(), 0);
    EXPECT_GT(scroll->verticalScrollPosition(), -130);  // elastic: less than the finger moved
    h.frames(10);                                       // rest the finger so no speed is left
    h.touchUp(1, 200, 260);
    h.advance(3);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), 0);
    EXPECT_EQ(starts.n, 2);
    EXPECT_EQ(completes.n, 2);
}

// The wheel over the list: each notch glides the content WHEEL_STEP on (pushed away it goes
// back), several notches in quick turn add up, an end stops it, and one scroll is reported.
TEST_F(ScrollContainerTest, TheWheelGlidesANotchAtATimeAndStopsAtTheEnds) {
    EventCounter starts(*scroll, Event::SCROLL_START), completes(*scroll, Event::SCROLL_COMPLETE);
    const float step = ScrollContainer::WHEEL_STEP;
    h.wheel(0, -1, 250, 200);
    EXPECT_EQ(starts.n, 1);
    EXPECT_GT(scroll->verticalScrollPosition(), 0);
    EXPECT_LT(scroll->verticalScrollPosition(), step);  // a glide, not a jump
    h.wheel(0, -1, 250, 200);
    h.advance(1);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), 2 * step);
    EXPECT_EQ(starts.n, 1);
    EXPECT_EQ(completes.n, 1);
    h.wheel(0, 0.5f, 250, 200);  // half a notch from a trackpad, back up
    h.advance(1);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), 1.5f * step);
    for (int i = 0; i < 20; ++i) h.wheel(0, -1, 250, 200);
    h.advance(1);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), 402);
    // Outside the list the wheel turns nothing of it.
    h.wheel(0, 1, 50, 50);
    h.advance(1);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), 402);
    EXPECT_EQ(completes.n, 3);
}

TEST_F(ScrollContainerTest, AFingerCatchesAGlideAndAStepAtTheEndGoesToTheOuterList) {
    h.wheel(0, -3, 250, 200);
    h.touchDown(1, 250, 200);
    float caught = scroll->verticalScrollPosition();
    h.advance(1);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), caught);
    h.touchUp(1, 250, 200);

    // An inner list at its top hands an upward step to the list around it.
    scroll->setVerticalScrollPosition(0);
    int outerSteps = 0;
    h.stage().addEventListener(WheelEvent::WHEEL, [&](Event&) { ++outerSteps; });
    h.wheel(0, 1, 250, 200);
    EXPECT_EQ(outerSteps, 1);
    h.wheel(0, -1, 250, 200);
    EXPECT_EQ(outerSteps, 1);
}

// A hint laid over the list (a sibling that takes touches) lets the list have the wheel; a
// modal layer in front of everything keeps the list still.
TEST_F(ScrollContainerTest, TheWheelReachesAListThroughAHintButNotThroughAModalLayer) {
    auto screen = Sprite::create();
    h.stage().addChild(screen);
    screen->addChild(scroll);
    auto hint = Quad::create(60, 60, 0xFF0000);
    hint->setPosition(220, 170);
    screen->addChild(hint);
    h.wheel(0, -1, 250, 200);
    h.advance(1);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), ScrollContainer::WHEEL_STEP);

    auto modal = Quad::create(960, 540, 0x000000);
    h.stage().addChild(modal);
    h.wheel(0, -1, 250, 200);
    h.advance(1);
    EXPECT_FLOAT_EQ(scroll->verticalScrollPosition(), ScrollContainer::WHEEL_STEP);
}

TEST_F(ScrollContainerTest, ClipsItsContentToItsBox) {
    scroll->setVerticalScrollPosition(100);
    // A row scrolled out of view above cannot be touched, and the view clips drawing.
    EXPECT_EQ(h.stage().hitTest({200, 95}), &h.stage());
    EXPECT_NE(h.stage().hitTest({200, 150}), nullptr);
    Rect b = scroll->getBounds(&h.stage());
    EXPECT_LE(b.bottom(), 300.5f);
    EXPECT_GE(b.y, 99.5f);
}

using UiScrollPixels = engine::testing::GlTest;

TEST_F(UiScrollPixels, DrawsNothingOutsideItsBox) {
    auto stage = Stage::create(960, 540);
    stage->setColor(0xFFFFFF);
    auto scroll = ScrollContainer::create(200, 100, std::make_shared<VerticalLayout>());
    scroll->setHasScrollBars(false);
    scroll->setPosition(100, 100);
    scroll->addItem(Quad::create(200, 400, 0xFF0000));
    stage->addChild(scroll);
    stage->renderFrame(*painter);
    auto px = painter->readPixels();
    float sx = px.width / 960.f, sy = px.height / 540.f;
    EXPECT_EQ(px.pixel(int(150 * sx), int(150 * sy)) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(px.pixel(int(150 * sx), int(250 * sy)) & 0xFFFFFF, 0xFFFFFFu);
    stage->dispose();
}

TEST(UiAlert, ReportsTheChosenButtonAndBlocksTouchesBelow) {
    Harness h;
    auto below = Quad::create(960, 540, 0x00FF00);
    h.stage().addChild(below);
    EventCounter belowTouches(*below, Event::TOUCH);
    int index = -2;
    std::string label;
    auto alert = Alert::show("Change the settings?", "Small Objects", {"Yes", "No"},
                             [&](int i, const std::string& l) {
                                 index = i;
                                 label = l;
                             });
    EXPECT_EQ(PopUpManager::popUpCount(), 1);
    h.tap(10, 10);  // on the overlay, far from the alert
    h.tap(950, 530);
    EXPECT_EQ(belowTouches.n, 0);
    EXPECT_EQ(index, -2);
    Rect no = alert->buttons()[1]->getBounds(&h.stage());
    h.tap(no.x + no.width / 2, no.y + no.height / 2);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(label, "No");
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
    h.tap(10, 10);
    EXPECT_GT(belowTouches.n, 0);  // the overlay went with the alert
}

TEST(UiAlert, EscapeOrBackClosesTheTopAlertWithoutAButton) {
    for (int key : {Keys::ESCAPE, Keys::BACK}) {
        Harness h;
        std::vector<int> closed;
        Alert::show("First", "One", {"OK"},
                    [&](int i, const std::string&) { closed.push_back(10 + i); });
        Alert::show("Second", "Two", {"OK"}, [&](int i, const std::string& l) {
            closed.push_back(i);
            EXPECT_EQ(l, "");
        });
        h.key(true, key);
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0], -1);
        EXPECT_EQ(PopUpManager::popUpCount(), 1);
        h.key(true, key);
        EXPECT_EQ(closed.size(), 2u);
        EXPECT_EQ(PopUpManager::popUpCount(), 0);
    }
}

TEST(UiCallout, PicksTheSideThatFitsNearEachEdgeAndClosesOnATouchOutside) {
    struct Case {
        float x, y;
        Callout::Side expected;
    } cases[] = {{480, 40, Callout::Side::Below},   // near the top: below
                 {480, 500, Callout::Side::Above},  // near the bottom: above
                 {480, 270, Callout::Side::Below},
                 {30, 270, Callout::Side::Below}};
    for (auto& c : cases) {
        Harness h;
        auto origin = Quad::create(40, 40);
        origin->setPosition(c.x - 20, c.y - 20);
        h.stage().addChild(origin);
        auto label = Label::create("Touch here to begin playing", 300);
        auto callout = Callout::show(label, *origin);
        EXPECT_EQ(callout->side(), c.expected) << c.x << "," << c.y;
        Rect b = callout->getBounds(&h.stage());
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.right(), 960);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.bottom(), 540);
    }
    // A tall bubble near the middle of a short stage goes to the side with room.
    {
        Harness h;
        auto origin = Quad::create(40, 40);
        origin->setPosition(60, 250);
        h.stage().addChild(origin);
        auto big = Quad::create(200, 400);
        auto callout = Callout::show(big, *origin);
        EXPECT_EQ(callout->side(), Callout::Side::Right);
        Point tip = callout->arrowTip();
        EXPECT_NEAR(tip.x, 100, 3);  // the arrow reaches the origin's right edge
        EXPECT_NEAR(tip.y, 270, 3);
    }
    // A given side is kept; touches inside keep it open, one outside closes it.
    Harness h;
    auto origin = Quad::create(40, 40);
    origin->setPosition(440, 250);
    h.stage().addChild(origin);
    auto callout = Callout::show(Label::create("Hello"), *origin, Callout::Side::Left);
    EXPECT_EQ(callout->side(), Callout::Side::Left);
    EventCounter closes(*callout, Event::CLOSE);
    Rect b = callout->getBounds(&h.stage());
    h.tap(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_TRUE(callout->isOpen());
    h.tap(900, 500);
    EXPECT_FALSE(callout->isOpen());
    EXPECT_EQ(closes.n, 1);
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
}

}  // namespace

TEST(UiCallout, ATouchThatOpensItDoesNotCloseIt) {
    Harness h;
    auto origin = Quad::create(40, 40);
    origin->setPosition(100, 100);
    h.stage().addChild(origin);
    std::shared_ptr<Callout> callout;
    // Opened while the touch that began on the origin is still bubbling up to the stage.
    origin->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<engine::TouchEvent&>(e);
        if (!callout && te.getTouch(origin.get(), engine::TouchPhase::Began))
            callout = Callout::show(Label::create("Hello"), *origin);
    });
    h.touchDown(1, 120, 120);
    ASSERT_TRUE(callout);
    EXPECT_TRUE(callout->isOpen());
    h.touchUp(1, 120, 120);
    EXPECT_TRUE(callout->isOpen());
    h.tap(800, 500);  // a later touch outside closes it
    EXPECT_FALSE(callout->isOpen());
}
