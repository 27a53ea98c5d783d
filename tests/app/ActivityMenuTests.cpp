/*
 * Drives the slide-out menu with simulated fingers and simulated time, and checks where it rests,
 * when its screen is lit and what reaches the settings on disk. Settings a test depends on are
 * written before its scene is opened, so the menu starts out under them. Two states are kept apart
 * throughout: whether the panel has slid out, and whether its screen is on, with a warm-up of
 * about two seconds between the press and the light. One test leaves the fixture's balloon scene
 * aside and takes five activities through the same opening.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <functional>

#include "activities/bubbles/PlimsyBubbleMatch.h"
#include "activities/bubbles/PlimsyBubblePop.h"
#include "activities/bubbles/PlimsyBubblePopTop.h"
#include "activities/paint/PaintSettings.h"
#include "activities/paint/TenFingerPaint.h"
#include "engine/filters/SpotlightFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumericStepper.h"
#include "engine/ui/Radio.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleSwitch.h"
#include "widgets/VDTextField.h"
#include "engine/runtime/SharedStore.h"
#include "shell/InsideWindow.h"
#include "tests/app/support/ActivityFixture.h"
#include "tests/app/support/SettingKey.h"
#include "widgets/GuideHand.h"

using scenes::components::SlideOutTV;

namespace {

class SlideOutMenuTest : public app_test::BalloonPopFixture {
  protected:
    // The store as the next run of the app would find it on disk.
    std::optional<bool> onDiskBool(const std::string& key) {
        // Each call opens a second store on the same folder, so a value that Settings holds but
        // has not yet saved does not show up here.
        engine::SharedStore disk("Settings", dir.path());
        return disk.getBool(key);
    }
};

TEST_F(SlideOutMenuTest, DockedWithOnlyTheHandleEndShowing) {
    Settings::slideOutCount(4);  // no hint beside the handle
    open();
    auto b = menu().getBounds(&h.stage());
    EXPECT_NEAR(b.x + b.width, SlideOutTV::kClosedShowing, 0.5);
    EXPECT_FLOAT_EQ(menu().x(), menu().leftSet());
    EXPECT_FLOAT_EQ(menu().y(), 30);
    // The handle straddles the left edge of the stage: its bounds begin at a negative x and end at
    // a positive one, which leaves a strip for the finger to grab.
    auto hb = menu().handle().getBounds(&h.stage());
    EXPECT_LT(hb.x, 0);
    EXPECT_GT(hb.x + hb.width, 0);
    EXPECT_TRUE(menu().screenIsDark());
}

TEST_F(SlideOutMenuTest, PullRulesWithAndWithoutProtection) {
    struct Case {
        bool protection;
        float release;
        std::vector<float> via;
        bool opens;
    };
    // With protection the place of release decides: going out to 650 and back to 100 does not
    // open. Without it a short pull is enough, with the limit somewhere between 30 and 60, and
    // going back to 100 changes nothing.
    const std::array<Case, 8> cases{{
        {true, 30, {}, false},      // short pull
        {true, 300, {}, false},     // not past the middle
        {true, 600, {}, true},      // past the middle
        {true, 100, {650}, false},  // past the middle and back
        {false, 30, {}, false},
        {false, 60, {}, true},
        {false, 600, {}, true},
        {false, 100, {650}, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "protection " << c.protection << ", release at "
                                          << c.release);
        Settings::hasMenuProtection(c.protection);
        open();
        pull(c.release, c.via);
        // The panel is checked half a second after the release, while the menu is still on its
        // way; the resting place is checked two seconds later.
        h.advance(0.5);
        EXPECT_EQ(menu().controlInit(), c.opens) << "the panel is built as the opening begins";
        h.advance(2);
        EXPECT_EQ(menu().slideOutOpen(), c.opens);
        EXPECT_FLOAT_EQ(menu().x(), c.opens ? SlideOutTV::rightSet : menu().leftSet());
        if (c.opens) {
            // Protected, the screen waits for its power button; unprotected it lit itself.
            EXPECT_EQ(menu().isOpen(), !c.protection);
            EXPECT_EQ(menu().screenIsDark(), c.protection);
        }
        // Every pass opens a scene of its own. The old one has to leave the stage first, or two
        // menus would lie under the same finger.
        scene->removeFromParent(true);
        h.advance(0.1);
    }
}

TEST_F(SlideOutMenuTest, TapOnTheHandleEndNeverOpens) {
    for (bool protection : {true, false}) {
        Settings::hasMenuProtection(protection);
        open();
        tapOn(menu().handle());
        // As long as the pull test allows for a complete opening, so a slide wrongly begun by the
        // tap would have arrived by now.
        h.advance(2.5);
        EXPECT_FALSE(menu().slideOutOpen());
        EXPECT_FLOAT_EQ(menu().x(), menu().leftSet());
        scene->removeFromParent(true);
    }
}

TEST_F(SlideOutMenuTest, LockButtonChangesTheVeryNextPull) {
    Settings::hasMenuProtection(false);
    open();
    // Without protection the screen lights by itself, so the lock button can be reached without a
    // press on the power button.
    openLit();
    tapOn(*panel().btnLock);
    EXPECT_TRUE(Settings::hasMenuProtection());
    closeMenu();
    pull(300);  // enough without protection, not with it
    h.advance(2.5);
    EXPECT_FALSE(menu().slideOutOpen());
}

TEST_F(SlideOutMenuTest, PowerButtonLightsTheScreenOnceForTwoQuickPresses) {
    Settings::hasMenuProtection(true);
    Settings::volumeMenu(0.6);
    open();
    openMenu();
    ASSERT_FALSE(menu().isOpen());
    tapOn(menu().btnOpen());
    // The menu counts as open from the moment of the press, while the screen stays dark until the
    // warm-up ends. The two must not be taken for one another.
    EXPECT_TRUE(menu().isOpen());
    EXPECT_EQ(played("LowDescend"), 1);
    EXPECT_DOUBLE_EQ(sounds.played().back().volume, 0.6);
    h.advance(0.5);
    tapOn(menu().btnOpen());  // during the warm-up: nothing
    EXPECT_TRUE(menu().isOpen());
    EXPECT_EQ(played("LowDescend"), 1);
    EXPECT_TRUE(menu().screenIsDark());
    // Together with the half second above this makes 2.1 s since the first press. Had the second
    // press restarted the warm-up, the screen would still be dark here.
    h.advance(1.6);
    EXPECT_FALSE(menu().screenIsDark());
    EXPECT_EQ(menu().windowIn->filter(), nullptr) << "lit, the screen is drawn plainly";
    // Switching off again darkens it.
    tapOn(menu().btnOpen());
    EXPECT_FALSE(menu().isOpen());
    EXPECT_TRUE(menu().screenIsDark());
    // The dark state is reported at once, but the circle of light takes its time to shrink; its
    // radius is checked after the same 2.1 s as the warm-up.
    h.advance(2.1);
    EXPECT_FLOAT_EQ(menu().introFilter().radius(), 0);
}

TEST_F(SlideOutMenuTest, NothingBehindTheDarkScreenRespondsATapThereOnlyCloses) {
    Settings::hasMenuProtection(true);
    Settings::hasSound(true);
    open();
    openMenu();
    // The home and sound buttons lie under the dark glass.
    tapOn(*panel().mBackButton);
    h.advance(1.2);
    // The message is built only when the check fails, that is when the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(triggered.empty()) << triggered.front();
    EXPECT_FALSE(menu().slideOutOpen());
    EXPECT_TRUE(Settings::hasSound());
    EXPECT_EQ(scene->parent(), &h.stage()) << "the child is still in the activity";

    // Nor while the screen is still warming up.
    openMenu();
    tapOn(menu().btnOpen());
    // At 0.8 s the warm-up is still running. A tap on the sound button must then act like one on
    // the dark glass: the menu closes and the sound setting stays as it was.
    h.advance(0.8);
    tapOn(*panel().btnSound);
    h.advance(1.2);
    EXPECT_TRUE(Settings::hasSound());
    EXPECT_FALSE(menu().slideOutOpen());
}

TEST_F(SlideOutMenuTest, LitScreenTapsReachTheControlsAndDoNotClose) {
    Settings::hasSound(true);
    open();
    openLit();
    // Textures are compared by address: after two presses the button must show the very same
    // texture again, not just one that looks like it.
    const engine::Texture* before = panel().btnSound->upState().get();
    tapOn(*panel().btnSound);
    EXPECT_FALSE(Settings::hasSound());
    tapOn(*panel().btnSound);
    EXPECT_TRUE(Settings::hasSound()) << "twice is as before";
    EXPECT_EQ(panel().btnSound->upState().get(), before);
    // Longer than the 1.2 s in which a tap on the dark glass closes the menu, so a closing set off
    // by these taps would be seen.
    h.advance(1.5);
    EXPECT_TRUE(menu().slideOutOpen());
    EXPECT_FALSE(panel().btnMusic->enabled()) << "there is no music to switch";
}

TEST_F(SlideOutMenuTest, ClosingCancelsAPowerOnStillRunning) {
    open();
    openMenu();
    tapOn(menu().btnOpen());
    h.advance(0.6);  // warming up
    closeMenu();
    // Three seconds outlast a whole warm-up. If closing had left it running, the circle would have
    // grown and the screen would count as lit.
    h.advance(3);
    EXPECT_FALSE(menu().isOpen());
    EXPECT_TRUE(menu().screenIsDark());
    EXPECT_FLOAT_EQ(menu().introFilter().radius(), 0) << "the warm-up did not go on in the dark";
    // A lit window has no filter, so finding the intro filter here shows that the window is ready
    // for the next opening in its dark state.
    EXPECT_EQ(menu().windowIn->filter().get(), &menu().introFilter());
    // The power button works at the next opening.
    openMenu();
    tapOn(menu().btnOpen());
    EXPECT_TRUE(menu().isOpen());
    h.advance(2.1);
    EXPECT_FALSE(menu().screenIsDark());
}

TEST_F(SlideOutMenuTest, TouchesWhileSlidingAreIgnoredAndOnlyTheGrabbingFingerDrags) {
    open();
    pull(700);
    // Half a second after the release the slide is still under way, which is the moment in which
    // the handle must not react.
    h.advance(0.5);
    // A tap on the handle while it slides in does not turn it round.
    tapOn(menu().handle());
    h.advance(2);
    EXPECT_TRUE(menu().slideOutOpen());
    closeMenu();

    // Finger 1 holds the handle; finger 2 moving elsewhere moves nothing.
    const float y = handleY();
    h.touchDown(1, 8, y);
    // Queued touches are delivered with the next frame, so the second finger's press and the first
    // finger's move arrive together.
    h.touches().enqueue(2, engine::TouchPhase::Began, 800, 100);
    h.touches().enqueue(1, engine::TouchPhase::Moved, 120, y);
    h.frames(1);
    // The menu follows the finger's place on the stage, not the distance it has moved: pressed at
    // 8 and moved to 120, it stands 120 to the right of its docked place, not 112.
    EXPECT_NEAR(menu().x(), menu().leftSet() + 120, 0.01);
    h.touches().enqueue(2, engine::TouchPhase::Moved, 900, 100);
    h.frames(1);
    EXPECT_NEAR(menu().x(), menu().leftSet() + 120, 0.01);
    h.touchUp(2, 900, 100);
    // A release at 120 lets the menu slide back only under protection, as 60 is already enough
    // without it. The test relies on the setting the fixture starts with.
    h.touchUp(1, 120, y);
    h.advance(1.2);
    EXPECT_FALSE(menu().slideOutOpen());
}

TEST_F(SlideOutMenuTest, EveryClosingCallsTheActivityAndSavesTheStore) {
    Settings::hasMenuProtection(false);
    open();
    openLit();
    tapOn(*panel().btnSound);
    // Compared with a stored false, so a key that is still missing passes as well as a stored
    // true; what must not be there yet is the new value.
    EXPECT_NE(onDiskBool(KEY(hasSound)), std::optional<bool>(false));
    closeMenu();
    EXPECT_EQ(onDiskBool(KEY(hasSound)), std::optional<bool>(false));
    EXPECT_FALSE(menu().doScrollIdicator) << "the activity's close callback ran";
}

TEST_F(SlideOutMenuTest, HomeButtonLeavesThroughTheShellAndSavesTheStore) {
    Settings::hasMenuProtection(false);
    open();
    openLit();
    tapOn(*panel().btnSound);
    tapOn(*panel().mBackButton);
    // Stops the test here if nothing was triggered, because back() on an empty list is undefined.
    ASSERT_FALSE(triggered.empty());
    EXPECT_EQ(triggered.back(), "backButton");
    EXPECT_EQ(onDiskBool(KEY(hasSound)), std::optional<bool>(false));
}

TEST_F(SlideOutMenuTest, HandleHintOnTheFirstVisitThenPowerAndHomeHints) {
    Settings::slideOutCount(0);
    open();
    h.advance(0.2);
    ASSERT_NE(menu().menuGh(), nullptr);
    // The direction tells the three hints apart: right for pulling the handle, down for the power
    // button, up for the home button.
    EXPECT_EQ(menu().menuGh()->direction(), sprites::GuideHand::RIGHT);
    openMenu();
    ASSERT_NE(menu().menuGh(), nullptr);
    EXPECT_EQ(menu().menuGh()->direction(), sprites::GuideHand::DOWN);
    tapOn(menu().btnOpen());
    h.advance(2.2);
    ASSERT_NE(menu().menuGh(), nullptr);
    EXPECT_EQ(menu().menuGh()->direction(), sprites::GuideHand::UP);
    closeMenu();
    EXPECT_EQ(menu().menuGh(), nullptr);
    // One closing after the hints takes the count from 0 straight to 2, and that value keeps the
    // next visit free of hints.
    EXPECT_EQ(Settings::slideOutCount(), 2);
    // The next visit shows no hint.
    scene->removeFromParent(true);
    open();
    h.advance(0.5);
    EXPECT_EQ(menu().menuGh(), nullptr);
}

TEST_F(SlideOutMenuTest, HintsLeaveWithTheLight) {
    Settings::slideOutCount(0);
    open();
    openMenu();
    tapOn(menu().btnOpen());
    h.advance(2.2);
    ASSERT_NE(menu().menuGh(), nullptr);
    ASSERT_NE(menu().scrollHint(), nullptr);
    tapOn(menu().btnOpen());
    EXPECT_EQ(menu().menuGh(), nullptr) << "a guide hand stays on the dark screen";
    EXPECT_EQ(menu().scrollHint(), nullptr);
    EXPECT_EQ(Settings::slideOutCount(), 2) << "the hints were seen: the next visit shows none";
    // Twelve seconds go beyond the ten after which a dark screen shows the power hint, so a hint
    // timer still running after the switch-off would be noticed.
    h.advance(12);
    EXPECT_EQ(menu().menuGh(), nullptr);
    closeMenu();
    EXPECT_EQ(Settings::slideOutCount(), 2);
}

TEST_F(SlideOutMenuTest, TheLitPowerButtonCoversNoControlInAnyOfTheFivePanels) {
    // A parent dragging a slider or tapping a row must never land on the button that turns
    // the screen off, at either end of the list.
    Settings::hasMenuProtection(false);
    // A balloon count of zero means a first visit with its pop-up. The other four activities get a
    // count of 3 so that they start as repeat visits.
    Settings::bubblePopCount(3);
    Settings::bubblePopTopCount(3);
    Settings::bubbleMatchCount(3);
    Settings::paintCount(3);
    scenes::settings::PaintSettings::registerPanel();
    using Make = std::function<std::shared_ptr<scenes::Activity>()>;
    // Factories rather than finished scenes: each activity is made in its own pass, so just one is
    // on the stage at a time.
    const std::pair<const char*, Make> activities[] = {
        {"Balloon Pop", [] { return scenes::PlimsyBalloons::create(); }},
        {"Bubble Pop", [] { return scenes::PlimsyBubblePop::create(); }},
        {"Bubble Pop Top", [] { return scenes::PlimsyBubblePopTop::create(); }},
        {"Bubble Match", [] { return scenes::PlimsyBubbleMatch::create(); }},
        {"Ten Finger Paint", [] { return scenes::TenFingerPaint::create(); }},
    };
    for (const auto& [name, make] : activities) {
        SCOPED_TRACE(name);
        auto activity = make();
        h.stage().addChild(activity);
        h.frames(1);
        auto& m = activity->slideOut();
        auto hb = m.handle().getBounds(&h.stage());
        // The pull runs along the middle of the handle, measured anew for each activity, and
        // starts at x 8, where the docked handle end shows.
        const float y = hb.y + hb.height / 2;
        h.touchDown(1, 8, y);
        // Steps of 60 from 8 to 668 make the pull a drag with intermediate moves instead of one
        // jump; the release at 700 follows.
        for (float x = 8; x < 700; x += 60) h.touchMove(1, x, y);
        h.touchUp(1, 700, y);
        h.advance(4.5);
        ASSERT_TRUE(m.isOpen());
        auto& list = m.windowIn->scrollList();
        for (float at : {0.f, list.maxVerticalScrollPosition()}) {
            list.setVerticalScrollPosition(at);
            h.frames(1);
            const auto power = m.btnOpen().getBounds(&h.stage());
            const auto view = list.getBounds(&h.stage());
            int controls = 0;
            // A lambda cannot call itself by name, hence the std::function. It walks the window's
            // tree depth first; a hidden object is left out together with everything below it.
            std::function<void(engine::DisplayObject&, bool)> visit = [&](engine::DisplayObject& o,
                                                                          bool inList) {
                if (!o.visible() || &o == &m.btnOpen()) return;
                // Passed by value, so the mark holds for the list and everything inside it but not
                // for its neighbours. Controls outside the list are checked without the view test.
                inList = inList || &o == &list;
                const bool control = dynamic_cast<engine::ui::Button*>(&o) ||
                                     dynamic_cast<engine::ui::Slider*>(&o) ||
                                     dynamic_cast<engine::ui::NumericStepper*>(&o) ||
                                     dynamic_cast<engine::ui::ToggleSwitch*>(&o) ||
                                     dynamic_cast<engine::ui::Radio*>(&o) ||
                                     dynamic_cast<sprites::VDTextField*>(&o);
                if (control) {
                    auto b = o.getBounds(&h.stage());
                    // Rows scrolled out of the list's view are out of reach.
                    if (inList && !b.intersects(view)) return;
                    ++controls;
                    EXPECT_FALSE(b.intersects(power))
                        << o.name() << " at " << b.x << "," << b.y << " " << b.width << "x" << b.height
                        << " under the power button at " << power.x << "," << power.y;
                    // A control counts as one whole: its inner parts, such as the buttons of a
                    // stepper, are not visited on their own.
                    return;
                }
                if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&o))
                    for (const auto& child : c->children()) visit(*child, inList);
            };
            visit(*m.windowIn, false);
            // A walk that finds no controls would pass every overlap check, so a minimum number
            // must have been compared at each end of the list.
            EXPECT_GT(controls, 6);
        }
        activity->removeFromParent(true);
        h.advance(0.1);
    }
}

TEST_F(SlideOutMenuTest, PowerHintTenSecondsAfterOpeningWhileStillDark) {
    Settings::slideOutCount(5);
    open();
    openMenu();
    EXPECT_EQ(menu().menuGh(), nullptr);
    // The two steps bracket the ten seconds: nothing at 9.8 s, the hint at 10 s. A count of 5
    // rules out the hints of a first visit.
    h.advance(9.8);
    EXPECT_EQ(menu().menuGh(), nullptr);
    h.advance(0.2);
    ASSERT_NE(menu().menuGh(), nullptr);
    EXPECT_EQ(menu().menuGh()->direction(), sprites::GuideHand::DOWN);
}

TEST_F(SlideOutMenuTest, ScrollHintOnceThenNotAfterTheFirstClosing) {
    Settings::hasMenuProtection(false);
    open();
    openLit();
    // The hint makes sense only for a list that can scroll, so this has to hold before its
    // presence means anything.
    ASSERT_GT(menu().windowIn->scrollList().maxVerticalScrollPosition(), 20);
    EXPECT_NE(menu().scrollHint(), nullptr);
    closeMenu();
    EXPECT_EQ(menu().scrollHint(), nullptr);
    openLit();
    EXPECT_EQ(menu().scrollHint(), nullptr);
}

TEST_F(SlideOutMenuTest, SecondOpeningKeepsThePanelAsItWasLeft) {
    Settings::hasMenuProtection(false);
    open();
    openLit();
    const auto* row = panel().rowOf(KEY(balloonsMax));
    ASSERT_NE(row, nullptr);
    // The stepper's address serves as the mark of identity: a panel built again would bring a new
    // stepper under the same key.
    auto* first = row->stepper.get();
    closeMenu();
    openLit();
    EXPECT_EQ(panel().rowOf(KEY(balloonsMax))->stepper.get(), first);
    // Equal numbers show that each row was built and that the second opening added none on top.
    EXPECT_EQ(panel().builtRows().size(), panel().rows().size());
}

}  // namespace
