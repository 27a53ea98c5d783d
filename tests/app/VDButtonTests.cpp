#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Assets.h"
#include "AssetsAudio.h"
#include "Txt.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/SineWaveFilter.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Callout.h"
#include "guardian/HelpOverlay.h"
#include "settings/Settings.h"
#include "tests/app/support/AppFixture.h"
#include "utils/Utils.h"
#include "widgets/BigButton.h"
#include "widgets/VDButton.h"

using engine::testing::Harness;

namespace {

// The button is made by its member initialiser, after the base class is constructed but before
// SetUp runs. SetUp puts it at (100, 100), so a finger at (120, 120) lands on it and a pointer at
// (500, 400) does not.
class VDButtonTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        Settings::hasSound(true);
        Settings::volumeMenu(0.3);
        Settings::showToolTips(true);
        Settings::hasShadows(true);
        Settings::firstToolTip(1);  // as at the start of a run
        // Comes before any press, as the tests look for the button sounds by their ids.
        AssetsAudio::registerButtonSounds();
        button->setPosition(100, 100);
        button->setToolTip("Go home");
        h.stage().addChild(button);
    }

    // Searches the whole stage instead of asking the button, so a tooltip that the button has
    // forgotten but not closed is still found.
    std::vector<engine::ui::Callout*> callouts() {
        return app_test::findAll<engine::ui::Callout>(h.stage());
    }
    std::vector<std::string> playedIds() const {
        std::vector<std::string> ids;
        for (auto& p : sounds.played()) ids.push_back(p.id);
        return ids;
    }
    // Gives -1 for a null object, for no filter and for a filter of another kind. A comparison
    // with a real distance then fails plainly instead of crashing.
    float shadowDistance(const engine::DisplayObject* o) const {
        auto* f = o ? dynamic_cast<engine::DropShadowFilter*>(o->filter().get()) : nullptr;
        return f ? f->distance() : -1;
    }

    sprites::VDButtonPtr button =
        sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnHomeUp"));
};

// The big buttons of the settings share the small ones' world.
using BigButtonTest = VDButtonTest;

const std::string& note() {
    return Txt::disableToolTips;
}

bool endsWith(const std::string& s, const std::string& end) {
    // The size is compared first; otherwise the subtraction would wrap round for a short `s`, and
    // compare would throw.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST_F(VDButtonTest, LabelledButtonsUsePusabSixteenBoldWithAShadow) {
    // A button made without a text has no label at all, so label code must allow for null.
    EXPECT_EQ(button->labelObject(), nullptr);
    EXPECT_FALSE(button->fontShadow());
    auto labelled = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnPill0000"), "Play",
                                              nullptr, 0x00FF00);
    EXPECT_EQ(labelled->fontName(), "PUSAB");
    EXPECT_EQ(labelled->fontSize(), 16);
    EXPECT_TRUE(labelled->fontBold());
    EXPECT_EQ(labelled->fontColor(), 0x00FF00u);
    EXPECT_TRUE(labelled->fontShadow());
    // The shadow belongs to the label, not to the button around it, and switching it off removes
    // the filter from the existing label.
    EXPECT_FLOAT_EQ(shadowDistance(labelled->labelObject()), 8);
    labelled->setFontShadow(false);
    EXPECT_EQ(labelled->labelObject()->filter(), nullptr);
}

// The first read freezes the value: after it, renaming the button to "scenes::Benchmark" leaves
// nameShift() at "scenes::About". Only setNameShift changes it from then on.
TEST_F(VDButtonTest, ShiftNameFollowsTheNameUntilFirstRead) {
    button->setName("scenes::About");
    EXPECT_EQ(button->nameShift(), "scenes::About");
    button->setName("scenes::Benchmark");
    EXPECT_EQ(button->nameShift(), "scenes::About");
    button->setNameShift("scenes::Intro");
    EXPECT_EQ(button->nameShift(), "scenes::Intro");
}

TEST_F(VDButtonTest, PressAndReleaseClickAtTheMenuVolumeAndTrigger) {
    int triggered = 0;
    button->addEventListener(engine::Event::TRIGGERED, [&](engine::Event&) { ++triggered; });
    h.touchDown(1, 120, 120);
    // No time has passed since the touch, so the sound and the tooltip must come from the press
    // itself and not from a later frame.
    EXPECT_EQ(playedIds(), (std::vector<std::string>{"ButtonStartSound"}));
    ASSERT_EQ(callouts().size(), 1u);  // the tooltip shows while the finger rests
    h.advance(1);
    EXPECT_EQ(callouts().size(), 1u);
    h.touchUp(1, 120, 120);
    EXPECT_EQ(playedIds(), (std::vector<std::string>{"ButtonStartSound", "ButtonEndSound"}));
    // The two ids must also stand for two different sounds, not one registered twice.
    EXPECT_NE(sounds.played()[0].sound, sounds.played()[1].sound);
    for (auto& p : sounds.played()) EXPECT_DOUBLE_EQ(p.volume, 0.3);
    EXPECT_TRUE(callouts().empty());
    EXPECT_EQ(triggered, 1);
    // The button has to drop its pointer too, not just take the tooltip off the stage.
    EXPECT_EQ(button->openToolTip(), nullptr);
}

// Shows five tooltips one after another; the note stands under the first three, and by then
// firstToolTip has gone from 1 to 0. Setting it back to 1 is what makes the next run start with
// the note again.
TEST_F(VDButtonTest, OnlyTheFirstThreeToolTipsOfARunCarryTheNote) {
    std::vector<bool> withNote;
    for (int i = 0; i < 5; ++i) {
        button->showToolTip();
        ASSERT_NE(button->openToolTip(), nullptr);
        withNote.push_back(endsWith(button->openToolTip()->content()->displayText(), note()));
        button->hideToolTip();
    }
    EXPECT_EQ(withNote, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Settings::firstToolTip(), 0);
    Settings::firstToolTip(1);  // the next run
    button->showToolTip();
    // Tip and note are joined with nothing between them, so any gap has to be part of the note's
    // own text.
    EXPECT_EQ(button->openToolTip()->content()->displayText(), "Go home" + note());
}

TEST_F(VDButtonTest, NoToolTipWhileTheyAreOffOrUnset) {
    Settings::showToolTips(false);
    h.tap(120, 120);
    button->showToolTip();
    EXPECT_TRUE(callouts().empty());
    // A tooltip that was not shown must not use up one of the three notes, so the setting is still
    // 1, both with tooltips off and with no text set.
    EXPECT_EQ(Settings::firstToolTip(), 1);
    Settings::showToolTips(true);
    button->setToolTip(std::nullopt);
    button->showToolTip();
    EXPECT_TRUE(callouts().empty());
    EXPECT_EQ(Settings::firstToolTip(), 1);
}

TEST_F(VDButtonTest, HoverDimsAndLeavingRestores) {
    h.hover(120, 120);
    EXPECT_FLOAT_EQ(button->alpha(), 0.77f);
    h.hover(500, 400);
    EXPECT_FLOAT_EQ(button->alpha(), 1);
    // The button is back at full alpha before it is disabled, so the last check shows that a
    // disabled button does not dim, not that it failed to recover.
    button->setEnabled(false);
    h.hover(120, 120);
    EXPECT_FLOAT_EQ(button->alpha(), 1);
    EXPECT_TRUE(sounds.played().empty());  // hovering is silent
}

TEST_F(VDButtonTest, DisposingClosesTheOpenToolTip) {
    h.touchDown(1, 120, 120);
    ASSERT_EQ(callouts().size(), 1u);
    // The finger is still down here, so no release will close the tooltip; the disposal has to do
    // it.
    button->removeFromParent(true);
    EXPECT_TRUE(callouts().empty());
}

TEST_F(BigButtonTest, LabelFollowsItsStateFunctionWhenAsked) {
    bool chosen = true;
    int calls = 0;
    // The state function counts its calls, because the label's colour is not kept in step by
    // itself: it is worked out at creation and again when vdFunc() is called.
    auto big = sprites::BigButton::create(nullptr, "Fast", [&] {
        ++calls;
        return chosen;
    });
    EXPECT_EQ(calls, 2);  // once for the colour, once for the answer
    EXPECT_EQ(big->fontColor(), 0xFFFF00u);
    EXPECT_EQ(big->fontName(), "PUSAB");
    EXPECT_EQ(big->fontSize(), 40);
    EXPECT_FLOAT_EQ(shadowDistance(big->labelObject()), 8);
    EXPECT_EQ(big->image().color(), 0x996633u);
    EXPECT_EQ(big->upState(), Assets::getAtlas()->getTexture("BigButton"));
    EXPECT_EQ(big->downState(), Assets::getAtlas()->getTexture("BigButtonDown"));
    EXPECT_FLOAT_EQ(shadowDistance(big.get()), 8);
    chosen = false;
    // Changing the state alone leaves the label yellow. The call to vdFunc() on the next line
    // returns the new answer and also turns the label white, so whoever changes a choice has to
    // call it on the buttons concerned.
    EXPECT_EQ(big->fontColor(), 0xFFFF00u);
    EXPECT_FALSE(big->vdFunc());
    EXPECT_EQ(big->fontColor(), 0xFFFFFFu);
    EXPECT_FLOAT_EQ(shadowDistance(big->labelObject()), 8);  // kept through the new colour

    auto plain = sprites::BigButton::create(nullptr, "Slow");
    EXPECT_EQ(plain->fontColor(), 0xFFFFFFu);
    // Without a state function the answer is false and the label stays white.
    EXPECT_FALSE(plain->vdFunc());
    // Read at creation, so it has to be switched off before the button is made.
    Settings::hasShadows(false);
    EXPECT_EQ(sprites::BigButton::create(nullptr, "Off")->filter(), nullptr);
}

TEST_F(BigButtonTest, LabelSinksWhilePressed) {
    auto big = sprites::BigButton::create(nullptr, "Medium");
    big->setPosition(300, 200);
    h.stage().addChild(big);
    h.touchDown(2, 400, 240);
    ASSERT_EQ(big->state(), engine::ui::ButtonState::Down);
    // While pressed, the label moves 10 right and 10 down and shrinks to 0.9; the release must
    // undo both, or the label would stay out of place.
    EXPECT_FLOAT_EQ(big->labelObject()->x(), 10);
    EXPECT_FLOAT_EQ(big->labelObject()->y(), 10);
    EXPECT_FLOAT_EQ(big->labelObject()->scale(), 0.9f);
    h.touchUp(2, 400, 240);
    EXPECT_FLOAT_EQ(big->labelObject()->x(), 0);
    EXPECT_FLOAT_EQ(big->labelObject()->scale(), 1);
    try {
        // The cast makes a state that the enum does not name. The button must refuse it with an
        // error that carries the number, and FAIL() is reached only if nothing was thrown.
        big->setState(static_cast<engine::ui::ButtonState>(7));
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Invalid button state: 7");
    }
}

TEST_F(VDButtonTest, ShadowFollowsTheSettingWhenMade) {
    // The first five arguments are distance, angle, colour, alpha and blur, as the checks below
    // read them back. Called without arguments, the distance is 4.
    auto on = utils::Utils::shadow(8, 0.5f, 0xFFFFFF, 0.3f, 2, 0.25f);
    ASSERT_NE(on, nullptr);
    EXPECT_FLOAT_EQ(on->distance(), 8);
    EXPECT_FLOAT_EQ(on->angle(), 0.5f);
    EXPECT_EQ(on->color(), 0xFFFFFFu);
    EXPECT_FLOAT_EQ(on->alpha(), 0.3f);
    EXPECT_FLOAT_EQ(on->blur(), 2);
    EXPECT_FLOAT_EQ(utils::Utils::shadow()->distance(), 4);
    // With an argument doShadows writes Settings::hasShadows, and without one it reads it. From
    // then on shadow() returns null, which a caller must be ready for.
    utils::Utils::doShadows(false);
    EXPECT_FALSE(Settings::hasShadows());
    EXPECT_FALSE(utils::Utils::doShadows());
    EXPECT_EQ(utils::Utils::shadow(), nullptr);
}

namespace {

// Replaces the overlay's advertising hooks with ones that only note their calls, so a test can
// tell whether and in which order advertising was hidden and shown.
class HelpOverlayTest : public VDButtonTest {
  protected:
    void SetUp() override {
        VDButtonTest::SetUp();
        auto& ads = sprites::HelpOverlay::advertising();
        // Reads the member at each call, so a test can change adsShowing after the set-up.
        ads.showing = [this] { return adsShowing; };
        ads.hide = [this] { adCalls.push_back("hide"); };
        ads.show = [this] { adCalls.push_back("show"); };
    }
    void TearDown() override {
        // The hooks are shared by all overlays and hold a pointer to this fixture, so they must be
        // emptied before it is destroyed.
        sprites::HelpOverlay::advertising() = {};
        VDButtonTest::TearDown();
    }
    // Gives -1 when no wave is on the overlay, which tells a removed filter from one whose
    // amplitude is 0.
    float amplitude(const sprites::HelpOverlay& o) const {
        auto* f = dynamic_cast<engine::SineWaveFilter*>(o.filter().get());
        return f ? f->amplitude() : -1;
    }
    bool adsShowing = true;
    std::vector<std::string> adCalls;
};

}  // namespace

TEST_F(HelpOverlayTest, ZoomGrowsFromAFifthAndShrinksWhenTouched) {
    auto help = Assets::getAtlasHelp()->getTexture("PB_Settings_help");
    auto overlay = sprites::HelpOverlay::create(help, true);
    h.stage().addChild(overlay);
    // The pivot is the picture's right edge, placed 5 short of its width. The picture therefore
    // grows leftwards from that edge and at full scale starts at x = -5.
    EXPECT_FLOAT_EQ(overlay->x(), help->width() - 5);
    EXPECT_FLOAT_EQ(overlay->pivotX(), help->width());
    overlay->setVisible(true);
    EXPECT_TRUE(overlay->visible());
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_FLOAT_EQ(overlay->scale(), 0.2f);
    EXPECT_EQ(adCalls, (std::vector<std::string>{"hide"}));
    // After 0.2 seconds it is still growing, and after 0.35 it must have its full size.
    h.advance(0.2);
    EXPECT_GT(overlay->scale(), 0.2f);
    EXPECT_LT(overlay->scale(), 1);
    h.advance(0.15);
    EXPECT_FLOAT_EQ(overlay->scale(), 1);
    h.touchDown(1, help->width() - 100, 100);  // on the picture
    EXPECT_TRUE(overlay->visible());
    // A touch starts the closing but does not hide the overlay at once: after 0.28 seconds it is
    // still visible at less than half size, and after 0.33 it is gone. Its scale is then back at
    // 0.2, ready for the next opening.
    h.advance(0.28);
    EXPECT_TRUE(overlay->visible());
    EXPECT_LT(overlay->scale(), 0.5f);
    h.advance(0.05);
    EXPECT_FALSE(overlay->visible());
    EXPECT_FLOAT_EQ(overlay->scale(), 0.2f);
    std::vector<std::string> overlaySounds;
    for (auto& p : sounds.played()) {
        // Only ids that begin with "Whip" are compared, so other sounds cannot upset the order.
        if (p.id.rfind("Whip", 0) == 0) {
            overlaySounds.push_back(p.id);
            EXPECT_DOUBLE_EQ(p.volume, 0.3);
        }
    }
    EXPECT_EQ(overlaySounds, (std::vector<std::string>{"WhipUp", "WhipDown"}));
}

TEST_F(HelpOverlayTest, WaveSettlesInNineFramesAndVanishesAfterFive) {
    auto overlay =
        sprites::HelpOverlay::create(Assets::getAtlasHelp()->getTexture("PB_Settings_help"), false);
    h.stage().addChild(overlay);
    overlay->setVisible(true);
    EXPECT_FLOAT_EQ(amplitude(*overlay), 90);
    std::vector<float> opening;
    for (int i = 0; i < 9; ++i) {
        h.frames(1);
        opening.push_back(amplitude(*overlay));
    }
    // The wave starts at 90 and loses 10 a frame, so the eighth frame has 10. The ninth would have
    // 0, and there the filter is taken off, which reads as -1. Three more frames must not bring it
    // back.
    EXPECT_EQ(opening, (std::vector<float>{80, 70, 60, 50, 40, 30, 20, 10, -1}));
    h.frames(3);
    EXPECT_EQ(overlay->filter(), nullptr);
    EXPECT_TRUE(overlay->visible());

    adsShowing = true;
    overlay->setVisible(false);
    // isShowing() changes at once, while visible() stays true until the wave has run out. Code
    // that needs to know whether the overlay is on its way out has to ask isShowing().
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_FLOAT_EQ(amplitude(*overlay), 0);
    std::vector<float> closing;
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        h.frames(1);
        closing.push_back(amplitude(*overlay));
        shown.push_back(overlay->visible());
    }
    // Closing runs the wave up from 0 by 20 a frame: 20, 40, 60, 80. On the fifth frame the filter
    // goes and the overlay becomes invisible, both in the same frame.
    EXPECT_EQ(closing, (std::vector<float>{20, 40, 60, 80, -1}));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(adCalls, (std::vector<std::string>{"hide", "show"}));
    int zips = 0;
    // Each comparison adds 0 or 1, so this counts the plays of "Zip" over one opening and one
    // closing.
    for (auto& p : sounds.played()) zips += p.id == "Zip";
    EXPECT_EQ(zips, 2);
}

TEST_F(HelpOverlayTest, NoAdvertisingCallsWhileNoneShow) {
    adsShowing = false;
    // A null texture is accepted, so the overlay can be run through its wave without a picture.
    auto overlay = sprites::HelpOverlay::create(nullptr, false);
    h.stage().addChild(overlay);
    overlay->setVisible(true);
    // Ten frames outlast the nine of the opening, and the six below outlast the five of the
    // closing, so both have finished before the checks.
    h.frames(10);
    overlay->setVisible(false);
    h.frames(6);
    EXPECT_TRUE(adCalls.empty());
    EXPECT_FALSE(overlay->visible());
    overlay->removeFromParent(true);
    // Nothing may be left on the stage's juggler, or an animation would go on working on an
    // overlay that has been disposed of.
    EXPECT_EQ(h.stage().juggler().size(), 0u);
}
