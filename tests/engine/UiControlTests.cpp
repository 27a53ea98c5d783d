#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/NumericStepper.h"
#include "engine/ui/PickerList.h"
#include "engine/ui/Radio.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/ToggleSwitch.h"
#include "tests/engine/support/TestSupport.h"

using namespace engine;
using namespace engine::ui;
using Harness = engine::testing::Harness;
using testsupport::EventCounter;

namespace {

// Measures in the stage's space, so the result can go straight to the harness as a touch point. It
// is a snapshot: take it again if the object moves or is laid out anew.
Point centreOf(DisplayObject& o, Stage& s) {
    Rect b = o.getBounds(&s);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

TEST(UiButton, TriggersOnReleaseOverItAndNotWhenDisabledOrDraggedAway) {
    Harness h;
    auto b = ui::Button::create("Play", ui::Button::Style::Forward);
    b->setPosition(100, 100);
    h.stage().addChild(b);
    EventCounter triggered(*b, Event::TRIGGERED);
    Point c = centreOf(*b, h.stage());
    h.tap(c.x, c.y);
    EXPECT_EQ(triggered.n, 1);
    // The touch begins on the button but ends 400 units to its right, so the count has to stay at
    // the 1 left by the tap.
    h.touchDown(1, c.x, c.y);
    h.touchMove(1, c.x + 400, c.y);
    h.touchUp(1, c.x + 400, c.y);
    EXPECT_EQ(triggered.n, 1);
    b->setEnabled(false);
    h.tap(c.x, c.y);
    EXPECT_EQ(triggered.n, 1);
    EXPECT_EQ(b->displayText(), "Play");
    EXPECT_GE(b->controlWidth(), 130);
}

// The one button with either face: a skin keeps its box while pressed and takes a width as its
// size; pictures shrink in place while pressed and take a width as a scale. Both trigger alike.
TEST(UiButton, EachFaceMeasuresAndSizesItsOwnWay) {
    Harness h;
    auto skinned = ui::Button::create("Play");
    auto pictures = ui::Button::withPictures(Texture::fromPixels(PixelData(80, 40, 0xFF3366FF)));
    EXPECT_FALSE(skinned->hasPictures());
    EXPECT_TRUE(pictures->hasPictures());
    struct Case {
        ui::Button* button;
        bool shrinksWhilePressed;
    };
    float x = 100;
    for (const Case& c : {Case{skinned.get(), false}, Case{pictures.get(), true}}) {
        c.button->setPosition(x, 100);
        x += 300;
        h.stage().addChild(c.button->self());
        EventCounter triggered(*c.button, Event::TRIGGERED);
        const Rect rest = c.button->getBounds(&h.stage());
        const Point at = centreOf(*c.button, h.stage());
        h.touchDown(1, at.x, at.y);
        EXPECT_EQ(c.button->state(), ButtonState::Down);
        const Rect held = c.button->getBounds(&h.stage());
        EXPECT_EQ(held.width < rest.width, c.shrinksWhilePressed) << c.button->hasPictures();
        h.touchUp(1, at.x, at.y);
        EXPECT_EQ(triggered.n, 1);
        EXPECT_EQ(c.button->getBounds(&h.stage()), rest);
    }
    skinned->setWidth(300);
    EXPECT_EQ(skinned->controlWidth(), 300);
    EXPECT_FLOAT_EQ(skinned->scaleX(), 1);
    pictures->setWidth(160);
    EXPECT_FLOAT_EQ(pictures->scaleX(), 2);
    EXPECT_FLOAT_EQ(pictures->width(), 160);
}

TEST(UiLabel, WrapsAtItsWidthAndGrowsDown) {
    auto one = Label::create("A short label");
    auto wrapped = Label::create("A label with enough words to need several lines here", 150);
    EXPECT_EQ(wrapped->controlWidth(), 150);
    // More than double the height of one line, so a label that merely broke in two would not pass.
    EXPECT_GT(wrapped->controlHeight(), one->controlHeight() * 2);
    EXPECT_GT(one->controlWidth(), 50);
}

TEST(UiSlider, SnapsToStepsFromTheMinimumAndStaysInRange) {
    auto s = Slider::create(0.2f, 1.5f, 0.1f, 0.2f, 300);
    struct Case {
        // Values go to the nearest step: 0.54 is 3.4 steps above 0.2 and falls to 3, giving 0.5,
        // while 0.56 is 3.6 steps and rises to 4, giving 0.6. Inputs outside the range, -3 and 9,
        // end at its limits.
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {0.54f, 0.5f}, {0.56f, 0.6f}, {-3, 0.2f},
                 {9, 1.5f},    {1.49f, 1.5f}, {0.26f, 0.3f}};
    for (auto& c : cases) {
        s->setValue(c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out) << c.in;
    }
    // Steps count from the minimum, not from zero.
    auto odd = Slider::create(5, 45, 10, 0, 300);
    // 22 is 1.7 steps above 5, so it rounds to two steps and gives 25. Counting in tens from zero
    // would give 20.
    odd->setValue(22);
    EXPECT_FLOAT_EQ(odd->value(), 25);
    odd->setValue(44);
    EXPECT_FLOAT_EQ(odd->value(), 45);  // the maximum itself is always reachable
    // NaN compares false with every number, so a plain range check lets it through. The slider has
    // to settle on its minimum instead.
    odd->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(odd->value(), 5);
}

TEST(UiSlider, DraggingChangesTheValueLiveAndOnlyAtNewSteps) {
    Harness h;
    auto s = Slider::create(0, 10, 1, 0, 446);  // 400 units of travel: 40 per step
    s->setPosition(100, 100);
    h.stage().addChild(s);
    EventCounter changes(*s, Event::CHANGE);
    // The travel is 46 less than the width, so 23 in from the left edge is where the minimum lies.
    // Pressing there changes nothing and sends no event.
    h.touchDown(1, 100 + 23, 125);
    EXPECT_EQ(s->value(), 0);
    h.touchMove(1, 100 + 23 + 40, 125);
    EXPECT_EQ(s->value(), 1);
    h.touchMove(1, 100 + 23 + 50, 125);  // still nearest to 1
    // 200 units of travel is 5 steps. The jump from 1 to 5 sends one event, not one for each step
    // passed, so the count is 2.
    h.touchMove(1, 100 + 23 + 200, 125);
    EXPECT_EQ(s->value(), 5);
    EXPECT_EQ(changes.n, 2);
    h.touchMove(1, 900, 125);  // past the end
    h.touchUp(1, 900, 125);
    EXPECT_EQ(s->value(), 10);
    EXPECT_EQ(changes.n, 3);
}

// A finger swept along the whole track and past both ends, a unit at a time, as the guardian's
// count sliders are dragged: every value it passes is a step or the maximum, never outside the
// range, and the two ends of the track reach the two ends of the range.
TEST(UiSlider, ADragStaysOnItsStopsAndReachesBothEnds) {
    struct Case {
        const char* what;
        float minimum, maximum, step, width;
        float nearTop, nearTopGives;  // a value set by code between the last step and the maximum
    } cases[] = {
        {"balloons, 5 to 500 in tens", 5, 500, 10, 240, 498, 500},
        {"bubbles, 5 to 200 in tens", 5, 200, 10, 240, 199, 200},
        {"steps that land on the maximum", 5, 45, 10, 300, 44, 45},
        {"a size, 0.2 to 1.5 in tenths", 0.2f, 1.5f, 0.1f, 330, 1.47f, 1.5f},
        {"a wide range on a short track", 0, 1000, 7, 120, 996, 994},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        auto s = Slider::create(c.minimum, c.maximum, c.step, c.minimum, c.width);
        s->setPosition(100, 100);
        h.stage().addChild(s);
        // The maximum is tested first because it need not be a whole number of steps away: from 5
        // to 500 in tens is 49.5 steps. The tolerance absorbs float error in steps such as 0.1.
        auto onStop = [&](float v) {
            if (v == c.maximum) return true;
            double n = (v - c.minimum) / c.step;
            return std::abs(n - std::round(n)) < 1e-3;
        };
        // Each starts at the opposite end of the range, so the final checks hold only if the drag
        // really produced both limits.
        float lowest = c.maximum, highest = c.minimum;
        h.touchDown(1, 100 + c.width / 2, 125);
        for (float x = 100 + c.width / 2; x <= 100 + c.width + 200; x += 1) {
            h.touchMove(1, x, 125);
            EXPECT_TRUE(onStop(s->value())) << s->value() << " at " << x;
            highest = std::max(highest, s->value());
        }
        EXPECT_EQ(s->value(), c.maximum);
        // The way back starts 200 units past the right end and finishes 300 units left of the
        // slider, still with the same finger down.
        for (float x = 100 + c.width + 200; x >= -200; x -= 1) {
            h.touchMove(1, x, 125);
            EXPECT_TRUE(onStop(s->value())) << s->value() << " at " << x;
            lowest = std::min(lowest, s->value());
        }
        h.touchUp(1, -200, 125);
        EXPECT_EQ(s->value(), c.minimum);
        EXPECT_EQ(highest, c.maximum);
        EXPECT_EQ(lowest, c.minimum);
        // The nearer of the last step and the maximum wins. With 5 to 500 in tens, 498 is 3 from
        // 495 and 2 from 500, so it gives 500. With 0 to 1000 in sevens, 996 is 2 from 994 and 4
        // from 1000, so it gives 994.
        s->setValue(c.nearTop);
        EXPECT_FLOAT_EQ(s->value(), c.nearTopGives);
    }
}

TEST(UiStepper, HeldPlusRepeatsAndStopsAtTheMaximum) {
    Harness h;
    auto s = NumericStepper::create(0, 130, 1, 0);
    s->setPosition(100, 100);
    h.stage().addChild(s);
    EventCounter changes(*s, Event::CHANGE);
    Point plus{100 + s->controlWidth() - 20, 130};
    h.touchDown(1, plus.x, plus.y);
    EXPECT_EQ(s->value(), 1);  // at once
    h.advance(0.45);
    EXPECT_EQ(s->value(), 1);  // no repeat before half a second
    h.advance(0.1);
    EXPECT_EQ(s->value(), 2);
    h.advance(1.0);
    // 1.55 seconds have passed since the press. Repeats at 0.5, 0.6 and so on to 1.5 make 11, plus
    // the first step gives 12; the margin of 1 allows for a repeat falling just either side of the
    // check.
    EXPECT_NEAR(s->value(), 12, 1);  // then ten a second
    h.advance(20);
    EXPECT_EQ(s->value(), 130);
    // One event for each step from 0 to 130. The button is still held long after the maximum is
    // reached, and that time must add none.
    EXPECT_EQ(changes.n, 130);
    h.touchUp(1, plus.x, plus.y);
    EXPECT_EQ(s->displayText(), "130");

    // A tap on minus steps once; release stops the repeat.
    Point minus{120, 130};
    h.tap(minus.x, minus.y);
    // Two seconds is long past the repeat delay, so a repeat left running would take the value
    // below 129.
    h.advance(2);
    EXPECT_EQ(s->value(), 129);
}

TEST(UiToggleSwitch, ATapFlipsItAndTheThumbSlides) {
    Harness h;
    auto t = ToggleSwitch::create(false);
    t->setPosition(100, 100);
    h.stage().addChild(t);
    EventCounter changes(*t, Event::CHANGE);
    h.tap(150, 125);
    EXPECT_TRUE(t->isSelected());
    EXPECT_EQ(changes.n, 1);
    // The selection flips at once and the thumb follows over time, so code that needs the state
    // must not read it from the thumb.
    EXPECT_LT(t->thumbPosition(), 1);  // still sliding
    h.advance(0.3);
    EXPECT_EQ(t->thumbPosition(), 1);
    t->setEnabled(false);
    h.tap(150, 125);
    EXPECT_TRUE(t->isSelected());
    t->setEnabled(true);
    // With the second argument false the thumb is at its end without any time passing. The change
    // event is still sent, which makes 2; the tap on the disabled switch sent none.
    t->setSelected(false, false);
    EXPECT_EQ(t->thumbPosition(), 0);
    EXPECT_EQ(changes.n, 2);
}

TEST(UiRadio, OneOfAGroupIsSelectedAndTheGroupReportsChanges) {
    Harness h;
    auto group = ToggleGroup::create();
    std::vector<RadioPtr> radios;
    for (int i = 0; i < 4; ++i) {
        auto r = Radio::create(std::to_string(i * 10));
        r->setPosition(100 + i * 150, 100);
        r->setToggleGroup(group);
        h.stage().addChild(r);
        radios.push_back(r);
    }
    // Attached after the radios have joined, so the selection of the first one is not counted.
    EventCounter changes(*group, Event::CHANGE);
    EXPECT_EQ(group->selectedIndex(), 0);  // the first one, as a selection is required
    h.tap(100 + 2 * 150 + 20, 124);
    EXPECT_EQ(group->selectedIndex(), 2);
    EXPECT_EQ(changes.n, 1);
    int selected = 0;
    for (auto& r : radios) selected += r->isSelected();
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(radios[2]->isSelected());
    h.tap(100 + 2 * 150 + 20, 124);  // the selected one again: no change
    EXPECT_EQ(changes.n, 1);
    group->setSelectedIndex(-1);  // cannot clear a required selection
    EXPECT_EQ(group->selectedIndex(), 2);
    // There are four radios, so 7 is out of range and the selection stays as it was.
    group->setSelectedIndex(7);
    EXPECT_EQ(group->selectedIndex(), 2);
    // Selecting a radio directly, not through the group, still has to move the group's index and
    // clear the previous radio.
    radios[3]->setSelected(true);
    EXPECT_EQ(group->selectedIndex(), 3);
    EXPECT_FALSE(radios[2]->isSelected());
    // Both holders have to let go: the vector here, then the stage on the next line. Afterwards
    // radios[2] is the radio that was at index 3, so the selection has stayed on the same object.
    radios.erase(radios.begin() + 1);  // a radio that goes away leaves the group
    h.stage().removeChildAt(1, true);
    EXPECT_EQ(group->selectedItem(), radios[2].get());
}

TEST(UiPicker, ShowsThePromptUntilAnItemIsChosenFromTheList) {
    Harness h;
    auto p = PickerList::create({"Male", "Female"}, "Select an Item", 300);
    p->setPosition(100, 100);
    h.stage().addChild(p);
    EventCounter changes(*p, Event::CHANGE);
    EXPECT_EQ(p->displayText(), "Select an Item");
    EXPECT_EQ(p->selectedIndex(), -1);
    h.tap(250, 130);
    ASSERT_TRUE(p->isOpen());
    // Read while the list is open, as the row's position on the stage is needed for the next tap.
    auto rows = p->listRows();
    ASSERT_EQ(rows.size(), 2u);
    Point second = centreOf(*rows[1], h.stage());
    h.tap(second.x, second.y);
    EXPECT_FALSE(p->isOpen());
    EXPECT_EQ(p->selectedIndex(), 1);
    EXPECT_EQ(p->displayText(), "Female");
    EXPECT_EQ(changes.n, 1);
    // A tap beside the list closes it without a change.
    h.tap(250, 130);
    ASSERT_TRUE(p->isOpen());
    h.tap(900, 500);
    EXPECT_FALSE(p->isOpen());
    EXPECT_EQ(p->selectedIndex(), 1);
    // An index out of range clears the choice, brings back the prompt and counts as a change. This
    // differs from the toggle group above, which ignores such an index.
    p->setSelectedIndex(5);
    EXPECT_EQ(p->displayText(), "Select an Item");
    EXPECT_EQ(changes.n, 2);
}

TEST(UiStepper, AnEditableStepperTakesTypedNumbersWithinItsBounds) {
    Harness h;
    auto s = NumericStepper::create(0, 130, 1, 16);
    s->setSize(160, 60);
    s->setEditable(true);
    s->setPosition(100, 100);
    h.stage().addChild(s);
    EventCounter changes(*s, Event::CHANGE);
    TextInput* input = s->textInput();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text(), "16");
    Point box = centreOf(*input, h.stage());
    h.tap(box.x, box.y);
    ASSERT_TRUE(input->hasFocus());
    // Two presses empty the box of "16", so the typing below starts from nothing.
    h.key(true, Keys::BACKSPACE);
    h.key(true, Keys::BACKSPACE);
    struct Typed {
        const char* text;
        float value;
    };
    // What is typed so far, and the value it leaves.
    for (Typed t : {Typed{"2", 2}, Typed{"1", 21}, Typed{"x", 21}, Typed{"9", 21}}) {
        TextInputEvent e(t.text);
        // Typed text is broadcast from the stage, not handed to the input, so the input has to
        // hold the focus for this to reach it.
        h.stage().broadcastEvent(e);
        h.frames(1);
        EXPECT_EQ(s->value(), t.value) << input->text();
    }
    input->setText("219");  // more than the maximum
    EXPECT_EQ(s->value(), 130);
    EXPECT_EQ(input->text(), "219") << "what is being typed stays while typing";
    // Losing the focus is what replaces the typed "219" with the value in force, 130.
    h.tap(700, 500);  // elsewhere: the input lets go of the keyboard
    EXPECT_FALSE(input->hasFocus());
    EXPECT_EQ(input->text(), "130");
    // The buttons still step, and the box follows.
    Rect b = s->getBounds(&h.stage());
    h.tap(b.x + 20, b.y + b.height / 2);  // the minus button
    EXPECT_EQ(s->value(), 129);
    EXPECT_EQ(input->text(), "129");
    // A lower bound, since how many events the typing sends is not fixed here.
    EXPECT_GE(changes.n, 3);
}

TEST(UiPicker, ChevronSitsAtTheRightEndAtEveryWidth) {
    // 300 is the width a picker starts with: made at that width, nothing was laid out.
    for (float width : {300.f, 220.f, 420.f}) {
        auto p = PickerList::create({"Male", "Female"}, "Select an Item", width);
        // Parts are found by child index, 1 for the label and 2 for the chevron, so a change in
        // the order the picker adds its children breaks this test.
        const DisplayObject& chevron = *p->getChildAt(2);
        Rect b = chevron.getBounds(p.get());
        EXPECT_GT(b.x, width / 2) << width;
        EXPECT_LE(b.right(), width) << width;
        EXPECT_GT(p->getChildAt(1)->x(), 0) << "the label starts inside the box, at " << width;
    }
}

}  // namespace
