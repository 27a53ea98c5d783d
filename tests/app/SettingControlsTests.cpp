/*
 * Tests the settings panel of Balloon Pop and the paired slider and stepper it uses. Values travel
 * from the store into the controls when the panel is built, and from a control back to the store
 * when it changes; some changes also raise doReset, which restarts the wave when the menu closes.
 * Paired controls pass values on after a delay of about 0.2 seconds, so many tests advance the
 * harness clock before or between checks. The panel tests set the stored values first and open the
 * panel afterwards, because building reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Assets.h"
#include "Config.h"
#include "GateTestSupport.h"
#include "activities/balloons/BalloonSettings.h"
#include "engine/runtime/RecordingBrowser.h"
#include "engine/text/TextField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ToggleSwitch.h"
#include "shell/VDNumericStepper.h"
#include "shell/VDSlider.h"
#include "tests/app/support/ActivityFixture.h"
#include "tests/app/support/SettingKey.h"
#include "widgets/ParentalGate.h"
#include "widgets/WebLinks.h"

using scenes::components::VDNumericStepper;
using scenes::components::VDSlider;
using scenes::settings::BuiltRow;

namespace {

// Gives the tests a built panel, access to its rows by setting key, and a view of the raw store
// that bypasses the getters.
class PanelTest : public app_test::BalloonPopFixture {
  protected:
    // Balloon Pop with its panel built and its screen lit, half a second after building.
    void openPanel() {
        // Set before open(), so the scene and its menu are built with protection off.
        Settings::hasMenuProtection(false);
        open();
        openLit();
    }
    // Throws with the key in the message, so a missing row fails the test by name and is not
    // dereferenced as null. The panel must be built first.
    const BuiltRow& row(const std::string& key) {
        const BuiltRow* r = panel().rowOf(key);
        if (!r) throw std::runtime_error("no row " + key);
        return *r;
    }
    // Reads what the store really holds, as a number or as text to be parsed, while the getters
    // may replace a value that does not fit. A missing key or another type gives NAN, which equals
    // nothing and so fails the comparison.
    double storedNumber(const std::string& key) {
        auto v = Settings::store().get(key);
        if (!v) return NAN;
        if (auto* d = std::get_if<double>(&*v)) return *d;
        if (auto* t = std::get_if<std::string>(&*v)) return std::stod(*t);
        return NAN;
    }
};

TEST(PairedControls, StepperValueReachesTheSliderLaterAndOnlyOnce) {
    engine::testing::Harness h;
    auto slider = VDSlider::create(5, 500, 10, 240);
    auto stepper = VDNumericStepper::create(5, 500);
    scenes::components::pair(slider, stepper);
    h.stage().addChild(slider);
    h.stage().addChild(stepper);
    int stepperChanges = 0, sliderChanges = 0;
    stepper->addEventListener(engine::Event::CHANGE, [&](engine::Event&) { ++stepperChanges; });
    slider->addEventListener(engine::Event::CHANGE, [&](engine::Event&) { ++sliderChanges; });

    // Both calls count as changes of the stepper, but the slider still shows 5 at 0.15 s and jumps
    // straight to 42 by 0.25 s, with a single change of its own. The stepper count staying at 2
    // proves that the slider does not send the value back.
    stepper->setValue(41);
    stepper->setValue(42);  // within 0.2 s: one synchronisation carries the later value
    h.advance(0.15);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(slider->value(), 42) << "shown as it is, between the slider's steps";
    EXPECT_EQ(sliderChanges, 1);
    h.advance(1);
    EXPECT_EQ(stepperChanges, 2) << "the stepper did not change again";
    EXPECT_FLOAT_EQ(stepper->value(), 42);

    // And the other way: a drag-like change of the slider reaches the stepper.
    slider->setValue(95);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(stepper->value(), 95);
}

TEST(PairedControls, SliderShowsAValueBetweenStepsUnlessDragged) {
    engine::testing::Harness h;
    auto slider = VDSlider::create(5, 500, 10, 240);
    // showValue keeps a value between steps but still limits it to the range, so 900 becomes 500.
    // setValue rounds: 71.43 is 6.64 steps of 10 above 5, which gives 7 steps and 75.
    slider->showValue(71.43f);
    EXPECT_FLOAT_EQ(slider->value(), 71.43f);
    slider->setValue(71.43f);  // what a finger does: to the nearest step
    EXPECT_FLOAT_EQ(slider->value(), 75);
    slider->showValue(900);
    EXPECT_FLOAT_EQ(slider->value(), 500);
}

TEST_F(PanelTest, HeaderRowInOrderWithTheHelpPage) {
    engine::RecordingBrowser browser;
    // Takes a pointer to a local object, so it is set back to null before the test ends.
    utils::WebLinks::setBrowser(&browser);
    openPanel();
    // A reference to the live list, so the button added further down shows up in it without
    // another call.
    auto& items = panel().headerRow()->items();
    ASSERT_GE(items.size(), 8u);
    EXPECT_EQ(items[0], panel().mBackButton);
    EXPECT_EQ(items[0]->name(), "backButton");
    EXPECT_EQ(items[1], panel().btnSound);
    EXPECT_EQ(items[2], panel().btnMusic);
    EXPECT_EQ(items[3], panel().btnLock);
    EXPECT_EQ(items[5], panel().btnInfo);
    EXPECT_EQ(items.back(), panel().btnHelp);
    tapOn(*panel().btnHelp);
    // The help page is a web page: the parental gate comes first.
    auto* gate = scenes::components::ParentalGate::current();
    ASSERT_NE(gate, nullptr);
    // Tapping help must open only the gate. The address may reach the browser after the right
    // answer and not before.
    EXPECT_TRUE(browser.openedURLs().empty());
    app_test::typeAnswer(h, *gate, app_test::rightAnswer(*gate));
    ASSERT_EQ(browser.openedURLs().size(), 1u);
    EXPECT_EQ(browser.openedURLs()[0],
              std::string(config::kMakerSite) + "/kinlets/site/balloons-settings.html");
    utils::WebLinks::setBrowser(nullptr);

    // A button added later goes in front of the help button's spacer.
    auto extra = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnTrash"));
    panel().addBtn(extra);
    // Index 6 is the place directly after the info button at 5; the spacer and the help button
    // each move up by one.
    EXPECT_EQ(items[6], extra);
    EXPECT_EQ(items.back(), panel().btnHelp);
}

// A panel of no rows and no help page.
class BarePanel : public scenes::settings::SettingControls {};

TEST_F(PanelTest, WithoutAHelpPageNoHelpButtonAndExtraButtonsGoLast) {
    // Panels are found by name: the factory has to be registered before SlideOutTV::create is
    // called with that name.
    scenes::settings::SettingControls::registerPanel("test::BarePanel", [] {
        return std::make_shared<BarePanel>();
    });
    auto menu = scenes::components::SlideOutTV::create("Bare", "test::BarePanel",
                                                       {0x974F39, 0xC79069, 0xFFFFFF}, nullptr);
    h.stage().addChild(menu);
    // Builds the panel; settings() is used only after this.
    menu->initControls();
    auto& p = *menu->settings();
    EXPECT_EQ(p.btnHelp, nullptr);
    const auto& items = p.headerRow()->items();
    EXPECT_EQ(items.back(), p.btnInfo) << "no spacer after the info button";
    auto extra = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnTrash"));
    p.addBtn(extra);
    EXPECT_EQ(items.back(), extra);
    // An unknown name is refused when the menu is created, not later when its controls are built.
    EXPECT_THROW(scenes::components::SlideOutTV::create("x", "test::NoSuchPanel", {0, 0, 0}, nullptr),
                 std::logic_error);
}

TEST_F(PanelTest, RowsInTheOrderOfTheTableWithTheirLabels) {
    openPanel();
    std::vector<std::string> labels;
    for (const auto& r : panel().builtRows())
        if (!r.row->label.empty()) labels.push_back(r.row->label);
    // Rows without a label were skipped. The two section headings are rows as well and count in
    // the order. The texts are compared letter by letter with what the panel shows.
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Balloon Count, Size & Speed", "Maximum Balloons:", "Min Balloon Size:",
                          "Max Balloon Size:", "Min Balloon Time on Screen:",
                          "Max Balloon Time on Screen:", "Miscellaneous Options",
                          "Respawn Balloons:", "Show Target Effect:", "Nudge Balloons:",
                          "Transperent Balloons:"}));
    EXPECT_FALSE(row(KEY(hasBalloonRespawn)).toggle->enabled());
    // The slider for the maximum shares its row with a stepper and is 240 wide; the size slider
    // has 330.
    EXPECT_EQ(row(KEY(balloonsMax)).slider->controlWidth(), 240);
    EXPECT_EQ(row(KEY(balloonSizeMin)).slider->controlWidth(), 330);
}

TEST_F(PanelTest, ControlsShowTheStoreAndBuildingWritesNothing) {
    // Values no control can hold: a preset's count between whole numbers; a speed of 0 or 1e9
    // and a size of 0 do not fit their keys, so the controls show the defaults.
    Settings::balloonsMax(71.43);
    Settings::balloonSpeedMin(0);
    Settings::balloonSpeedMax(1e9);
    Settings::balloonSizeMin(0);
    Settings::hasBalloonNudging(false);
    openPanel();
    // Lasts longer than the delay between paired controls, so a late write back to the store would
    // be caught by the checks below.
    h.advance(1);
    EXPECT_FLOAT_EQ(row(KEY(balloonsMax)).slider->value(), 71.43f);
    EXPECT_FLOAT_EQ(row(KEY(balloonsMax)).stepper->value(), 71.43f);
    EXPECT_FLOAT_EQ(row(KEY(balloonSpeedMin)).slider->value(), 15);
    EXPECT_FLOAT_EQ(row(KEY(balloonSpeedMax)).slider->value(), 40);
    EXPECT_FLOAT_EQ(row(KEY(balloonSizeMin)).slider->value(), 0.38f);
    EXPECT_FALSE(row(KEY(hasBalloonNudging)).toggle->isSelected());
    EXPECT_EQ(row(KEY(balloonSpeedMax)).valueText->text(), "40\nSeconds");
    // The store keeps what it had.
    EXPECT_DOUBLE_EQ(storedNumber(KEY(balloonsMax)), 71.43);
    // The controls show the defaults 15, 40 and 0.38, yet the unsuitable values stay in the store
    // until the user changes them.
    EXPECT_DOUBLE_EQ(storedNumber(KEY(balloonSpeedMin)), 0);
    EXPECT_DOUBLE_EQ(storedNumber(KEY(balloonSpeedMax)), 1e9);
    EXPECT_DOUBLE_EQ(storedNumber(KEY(balloonSizeMin)), 0);
    EXPECT_FALSE(panel().doReset) << "showing the store is no change";
}

// Each case changes one control and checks both the stored value and whether doReset was raised.
// Nudging is the one setting here that takes effect without a restart.
TEST_F(PanelTest, EachChangeWritesItsKeyAndRaisesResetExactlyWhereNeeded) {
    struct Case {
        std::string key;
        std::function<void(const BuiltRow&)> change;
        std::function<bool()> stored;
        bool resets;
    };
    const std::vector<Case> cases = {
        {KEY(balloonsMax), [](const BuiltRow& r) { r.stepper->setValue(42); },
         [] { return Settings::balloonsMax() == 42; }, true},
        {KEY(balloonsMax), [](const BuiltRow& r) { r.slider->setValue(125); },
         [] { return Settings::balloonsMax() == 125; }, true},
        // Stored as the number shown, without the noise of the control's own arithmetic.
        {KEY(balloonSizeMin), [](const BuiltRow& r) { r.slider->setValue(1.3f); },
         [] { return Settings::balloonSizeMin() == 1.3; }, true},
        {KEY(balloonSizeMax), [](const BuiltRow& r) { r.slider->setValue(0.4f); },
         [] { return Settings::balloonSizeMax() == 0.4; }, true},
        {KEY(balloonSpeedMin), [](const BuiltRow& r) { r.slider->setValue(45); },
         [] { return Settings::balloonSpeedMin() == 45; }, true},
        {KEY(balloonSpeedMax), [](const BuiltRow& r) { r.slider->setValue(6); },
         [] { return Settings::balloonSpeedMax() == 6; }, true},
        {KEY(hasBalloonParticle), [](const BuiltRow& r) { r.toggle->setSelected(true); },
         [] { return Settings::hasBalloonParticle(); }, true},
        {KEY(hasTransparentBallons), [](const BuiltRow& r) { r.toggle->setSelected(false); },
         [] { return !Settings::hasTransparentBallons(); }, true},
        {KEY(hasBalloonNudging), [](const BuiltRow& r) { r.toggle->setSelected(false); },
         [] { return !Settings::hasBalloonNudging(); }, false},
    };
    // Set to the opposite of what the cases select, so each toggle really changes and reports it.
    Settings::hasBalloonParticle(false);
    Settings::hasTransparentBallons(true);
    Settings::hasBalloonNudging(true);
    openPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The flag stays up once raised, so it is lowered before each case; otherwise the nudging
        // case would see the reset of an earlier one.
        panel().doReset = false;
        c.change(row(c.key));
        // For the sizes this is an exact comparison with a double: 1.3f widened to double is about
        // 1.29999995, so the panel has to store a cleaned-up 1.3.
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(panel().doReset, c.resets);
        // Lets the paired control catch up before the next case. Without it the pending 42 from
        // the stepper could still arrive after the slider is set to 125.
        h.advance(0.3);
    }
}

TEST_F(PanelTest, SizePreviewAndSecondsFollowTheirSliders) {
    openPanel();
    row(KEY(balloonSizeMin)).slider->setValue(1.3f);
    // The preview is drawn smaller than the stored size: a setting of 1.3 gives a scale of 0.2.
    EXPECT_NEAR(row(KEY(balloonSizeMin)).preview->scale(), 0.2f, 1e-5);
    row(KEY(balloonSpeedMin)).slider->setValue(45);
    EXPECT_EQ(row(KEY(balloonSpeedMin)).valueText->text(), "45\nSeconds");
    // The previews only show a size: touching one pops nothing.
    auto* preview = app_test::find<sprites::Balloon>(*row(KEY(balloonSizeMax)).preview);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->hasTouch());
    EXPECT_FALSE(preview->useHandCursor());
}

// The two sliders do not limit each other: a minimum of 40 and a maximum of 10 are both stored as
// set, so code that reads the pair cannot rely on their order.
TEST_F(PanelTest, MinimumAboveMaximumIsAllowedAndStored) {
    openPanel();
    row(KEY(balloonSpeedMin)).slider->setValue(40);
    row(KEY(balloonSpeedMax)).slider->setValue(10);
    EXPECT_EQ(Settings::balloonSpeedMin(), 40);
    EXPECT_EQ(Settings::balloonSpeedMax(), 10);
}

TEST_F(PanelTest, InfoButtonClosesTheMenuThenReplaysTheIntroduction) {
    openPanel();
    h.advance(1);
    // Raises doReset, as the table of changes above shows for this key, so closing the menu has a
    // restart to carry out.
    row(KEY(balloonsMax)).stepper->setValue(6);  // a change that restarts
    // One tap sets off a sequence: the menu closes and stops the wave, the introduction is up 0.1
    // s later, and after another 1.5 s a new wave is playing.
    tapOn(*panel().btnInfo);
    EXPECT_FALSE(scene->isPlaying()) << "the close callback reset the wave";
    h.advance(0.1);
    ASSERT_NE(scene->popUp(), nullptr);
    h.advance(1.5);
    EXPECT_TRUE(scene->isPlaying()) << "the reset's new wave";
    EXPECT_FALSE(menu().slideOutOpen());
}

}  // namespace
