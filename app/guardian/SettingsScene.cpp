/*
 * Runs the parent's settings screen: a frame with one of two settings windows in it, buttons
 * around the edge, and help laid over the top. init() builds the quick window and the buttons; the
 * advanced window and the help overlay are made when first asked for and then kept. Much of the
 * work is chained through delayed calls, as in switchWindows(), which shows a progress bar, swaps
 * the windows and ends in finishSwitch(). Members such as switching_, helpHandCall_ and helpWatch_
 * keep those chains from overlapping. Whenever a window is added again, frontmost() has to restore
 * the order of what lies above it.
 */
#include "guardian/SettingsScene.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "Assets.h"
#include "Txt.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/ui/Button.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/text/TextField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"
#include "guardian/AdvancedSettingsWindow.h"
#include "guardian/HelpOverlay.h"
#include "guardian/QuickSettingsWindow.h"
#include "settings/Settings.h"
#include "shell/PopUpTV.h"
#include "shell/RootServices.h"
#include "utils/ModeCheck.h"
#include "utils/Utils.h"
#include "widgets/GuideHand.h"
#include "widgets/ProgressBar.h"
#include "widgets/ScreenTitle.h"
#include "widgets/ScrollIndicator.h"
#include "widgets/VDButton.h"
#include "widgets/VDImage.h"

namespace scenes {

namespace {
constexpr float kStageW = 960, kStageH = 540, kEdge = 10;
const std::vector<float> kIntroHeights{1, 360, 340, 460};
const components::PopUpTV::Colors kIntroColors{0x0066FF, 0x66A3FF, 0xA3C8FF};
// The x positions of the test panel. It is 400 wide, so at -420 its right edge is at -20, outside
// the stage.
constexpr float kPanelOut = 10, kPanelIn = -420;
}  // namespace

// Chooses the animation of the next help overlay, true being the zoom. It is static and flips
// whenever an overlay is made, so successive visits that open the help alternate between zoom and
// wave.
bool SettingsScene::mode = true;
// Starts above the limit of 3 in countVisit(), so the first visit counted already asks for an ad.
int SettingsScene::adCnt = 10;

// The second string is both the key looked up in RootServices::hasScreen and the name given to the
// button.
const std::vector<SettingsScene::TestScreen>& SettingsScene::testScreens() {
    static const std::vector<TestScreen> list = {
        {"Textures", "scenes::TextureScene"},
        {"Multitouch", "scenes::TouchScene"},
        {"TextFields", "scenes::TextScene"},
        {"Animations", "scenes::AnimationScene"},
        {"Custom hit-test", "scenes::CustomHitTestScene"},
        {"Movie Clip", "scenes::MovieScene"},
        {"Filters", "scenes::FilterScene"},
        {"Blend Modes", "scenes::BlendModeScene"},
        {"Render Texture", "scenes::RenderTextureScene"},
        {"Benchmark", "scenes::BenchmarkScene"},
        {"Clipping", "scenes::MaskScene"},
        {"Particles", "scenes::ParticleScene"},
        {"UI", "scenes::UITests"},
        {"Advertising", "scenes::AdvertisingScene"},
    };
    return list;
}

std::shared_ptr<SettingsScene> SettingsScene::create() {
    auto s = std::shared_ptr<SettingsScene>(new SettingsScene());
    s->initScene(true);
    s->init();
    return s;
}

SettingsScene::~SettingsScene() = default;

void SettingsScene::init() {
    setShowAds(false);
    // The count goes up before anything reads it, so the first visit sees 1 here, in showHelp()
    // and in the test at the end of this method.
    Settings::settingsCount(Settings::settingsCount() + 1);
    auto atlas = Assets::getAtlas();

    auto outer = sprites::VDImage::create(atlas->getTexture("WindowOutside"));
    outer->setWidth(900);
    outer->setPosition(kStageW / 2, kStageH / 2);
    outer->setColor(0xEBE0D6);
    addChild(outer);

    quick_ = components::QuickSettingsWindow::create();
    quick_->setPosition(WINDOW_X, WINDOW_Y);
    addChild(quick_);
    // The flag is passed by reference and kept by the listener as a pointer, so it has to be a
    // member of the scene and not a local.
    watchFirstScroll(quick_->scrollList(), quickHintGone_);
    addScrollHint(components::QuickSettingsWindow::WIDTH, quickHintGone_);

    auto title = sprites::ScreenTitle::create(Txt::settings);
    title_ = title;
    addChild(title);

    infoBtn_ = sprites::VDButton::create(atlas->getTexture("BtnInfoUp"), "",
                                         atlas->getTexture("BtnInfoDown"));
    infoBtn_->setScale(0.4f);
    infoBtn_->setPosition(676, 10);
    infoBtn_->setFilter(utils::Utils::shadow(8));
    infoBtn_->setToolTip(Txt::infoBtnScrTip);
    infoBtn_->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { showIntro(); });
    addChild(infoBtn_);

    buildButtons();
    if (utils::ModeCheck::isDebugPlayer()) buildTestPanel();

    // A visit that brings the introduction does not count towards the ads.
    if (Settings::settingsCount() == 1 || Settings::showFirstTimePopups)
        engine::juggler().delayedCall(*this, POPUP_DELAY, [this] { showIntro(); });
    else
        countVisit();
}

// Asks for an ad on every fourth counted visit. From 10 the first call asks and sets 1; the next
// three raise it to 2, 3 and 4; the fifth call finds 4, asks again and goes back to 1.
void SettingsScene::countVisit() {
    if (adCnt > 3) {
        adCnt = 1;
        if (RootServices::showSecondNetworkAd) RootServices::showSecondNetworkAd();
    } else {
        ++adCnt;
    }
}

void SettingsScene::buildButtons() {
    auto atlas = Assets::getAtlas();
    // Shared set-up for the buttons of the plain kind. The tip is a pointer so that a button can
    // go without one by passing nullptr.
    auto button = [&](const char* picture, float x, float y, const std::string* tip) {
        auto b = sprites::VDButton::create(atlas->getTexture(picture));
        b->setPosition(x, y);
        b->setFilter(utils::Utils::shadow(8));
        if (tip) b->setToolTip(*tip);
        addChild(b);
        return b;
    };
    soundBtn_ = button(Settings::hasSound() ? "BtnSoundUp" : "BtnSoundNo", 90, 80,
                       &Txt::soundBtnTip);
    soundBtn_->addEventListener(engine::Event::TRIGGERED,
                                [this](engine::Event&) { toggleSound(); });
    musicBtn_ = button(Settings::hasMusic() ? "BtnMusic" : "BtnMusicNo", 75, 160,
                       &Txt::musicBtnTip);
    // There is no music to switch: the button only shows the setting.
    musicBtn_->setEnabled(false);
    usersBtn_ = button("BtnUsersUp", 65, 240, &Txt::userBtnTip);
    // The name is the screen to go to, so this button needs no listener of its own.
    usersBtn_->setName("scenes::UserScene");
    advancedBtn_ = button("BtnSettingsUp", 75, 320, &Txt::advancedSettingBtnTip);
    advancedBtn_->addEventListener(engine::Event::TRIGGERED,
                                   [this](engine::Event&) { switchWindows(); });
    welcomeBtn_ = button("BtnRight", 90, 400, &Txt::welcomeBtnTip);
    welcomeBtn_->setName("scenes::Welcome");
    welcomeBtn_->setNameShift("scenes::IntroScene");

    helpBtn_ = button("BtnHelpUp", 0, kEdge, nullptr);
    // The x depends on the button's own width, which is known only once it exists; until then it
    // stands at 0.
    helpBtn_->setX(kStageW - kEdge - helpBtn_->width());
    helpBtn_->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { showHelp(); });

    aboutBtn_ = sprites::VDButton::create(atlas->getTexture("BtnInfoUp"), "",
                                          atlas->getTexture("BtnInfoDown"));
    aboutBtn_->setPosition(kStageW - kEdge - aboutBtn_->width(),
                           kStageH - kEdge - aboutBtn_->height());
    aboutBtn_->setFilter(utils::Utils::shadow(8));
    aboutBtn_->setToolTip(Txt::aboutBtnTip);
    aboutBtn_->setName("scenes::About");
    aboutBtn_->setNameShift("scenes::IntroScene");
    addChild(aboutBtn_);

    // The child's paintings, beside the about button.
    galleryBtn_ = sprites::VDButton::create(atlas->getTexture("BtnGrid"));
    // The bottom row is laid out from right to left, each button measured from the one before it,
    // so the about button must be placed first.
    galleryBtn_->setPosition(aboutBtn_->x() - kEdge - galleryBtn_->width(), aboutBtn_->y());
    galleryBtn_->setFilter(utils::Utils::shadow(8));
    galleryBtn_->setToolTip(Txt::galleryBtnTip);
    galleryBtn_->setName("scenes::Gallery");
    addChild(galleryBtn_);

#ifdef __EMSCRIPTEN__
    // A page has no child lock: full screen is the guardian's to ask for, here behind the hold,
    // with nothing over the canvas for a child to tap (web/page.js).
    auto full = sprites::VDButton::create(atlas->getTexture("BtnPill0000"), Txt::fullScreenBtn);
    // read from arm's length, as the buttons' pictures are
    full->setFontSize(26);
    full->setScale(0.7f);
    // Centred on the gallery button's height: if that were 60 and this one 40, it would sit 10
    // lower.
    full->setPosition(galleryBtn_->x() - kEdge - full->width(),
                      galleryBtn_->y() + (galleryBtn_->height() - full->height()) / 2);
    full->setFilter(utils::Utils::shadow(8));
    full->setName("fullScreenButton");
    full->addEventListener(engine::Event::TRIGGERED, [](engine::Event&) {
        // The function belongs to the page. Where the page does not define it, the press does
        // nothing.
        EM_ASM({ if (Module.toggleFullScreen) Module.toggleFullScreen(); });
    });
    addChild(full);
#endif
}

// Builds the panel out of sight and the button that slides it in. If the hook is unset or knows
// none of the screens, neither is made and testPanel_ stays null, which toggleTests() allows for.
void SettingsScene::buildTestPanel() {
    std::vector<const TestScreen*> present;
    for (const TestScreen& t : testScreens())
        if (RootServices::hasScreen && RootServices::hasScreen(t.name)) present.push_back(&t);
    // A panel of buttons that open nothing would strand the tester: only screens this build has.
    if (present.empty()) return;

    testPanel_ = engine::ui::ScrollContainer::create(400, 330);
    testPanel_->setHorizontalScrollPolicy(engine::ui::ScrollContainer::Policy::Off);
    testPanel_->setPosition(kPanelIn, 105);
    testPanel_->setVisible(false);
    engine::TexturePtr picture = Assets::manager() ? Assets::manager()->getTexture("button_medium")
                                                : nullptr;
    for (std::size_t i = 0; i < present.size(); ++i) {
        // The plain picture button of the loaded folder; the controls' own look stands in
        // where the folder has not been loaded (tests).
        engine::DisplayObjectPtr b;
        if (picture)
            b = engine::ui::Button::withPictures(picture, present[i]->label);
        else
            b = engine::ui::Button::create(present[i]->label);
        b->setName(present[i]->name);
        // Two columns, filled row by row. The division is between integers, so both buttons of a
        // row share a y: for i = 5 the column is 167 and the row is 2, giving y = 10 + 46 * 2 =
        // 102.
        b->setPosition(i % 2 == 0 ? 28 : 167, 10 + 46 * static_cast<float>(i / 2));
        testPanel_->addItem(b);
    }
    addChild(testPanel_);

    testsBtn_ = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnMenuUp"));
    testsBtn_->setPosition(kEdge, kStageH - kEdge - testsBtn_->height());
    testsBtn_->setFilter(utils::Utils::shadow(8));
    testsBtn_->setToolTip(Txt::testsBtnTip);
    // Navigates nowhere: the shell leaves a button with an empty name alone.
    testsBtn_->setName("");
    testsBtn_->addEventListener(engine::Event::TRIGGERED,
                                [this](engine::Event&) { toggleTests(); });
    addChild(testsBtn_);
}

void SettingsScene::toggleTests() {
    if (!testPanel_) return;
    setChildIndex(testPanel_.get(), numChildren() - 1);
    // A press during a slide reverses it. The old tween has to go first, or a slide inwards would
    // still finish and hide the panel that is now coming out.
    engine::juggler().removeTweens(testPanel_.get());
    if (testsOut_) {
        testsOut_ = false;
        auto t = engine::juggler().tween(testPanel_, 1, {{"x", kPanelIn}}, "easeOutElastic");
        // Hidden only at the end of the slide, so that the movement can be seen.
        t->onComplete([this] { testPanel_->setVisible(false); });
    } else {
        testsOut_ = true;
        testPanel_->setVisible(true);
        engine::juggler().tween(testPanel_, 2, {{"x", kPanelOut}}, "easeOutElastic");
    }
}

void SettingsScene::toggleSound() {
    const bool on = !Settings::hasSound();
    // The same name reads without an argument and writes with one. The picture is then chosen from
    // the new value, not the old.
    Settings::hasSound(on);
    soundBtn_->setUpState(Assets::getAtlas()->getTexture(on ? "BtnSoundUp" : "BtnSoundNo"));
}

// Any earlier hint is removed even when the new one is not wanted, so there is never more than one
// and none is left over from the other window.
void SettingsScene::addScrollHint(float windowWidth, bool dismissed) {
    removeScrollHint();
    if (dismissed) return;
    scrollHint_ = sprites::ScrollIndicator::create();
    scrollHint_->setPosition(windowWidth / 2 + 100, 240);
    addChild(scrollHint_);
}

void SettingsScene::watchFirstScroll(engine::ui::ScrollContainer& list, bool& dismissed) {
    // The first scroll of a window dismisses its hint for the rest of the visit.
    bool* gone = &dismissed;
    // The listener stays on the list for good; after the first scroll the flag turns it into a
    // no-op. Each window has its own flag, so scrolling one leaves the other's hint due.
    list.addEventListener(engine::Event::SCROLL_START, [this, gone](engine::Event&) {
        if (*gone) return;
        *gone = true;
        removeScrollHint();
    });
}

void SettingsScene::removeScrollHint() {
    if (!scrollHint_) return;
    scrollHint_->stop();
    scrollHint_->removeFromParent(true);
    scrollHint_.reset();
}

// Opens the introduction unless one is still on the screen. When it closes, a guide hand appears
// at the help button after HAND_DELAY. The hand may still be pending or showing from an earlier
// round, so both the call and the hand are cleared first.
void SettingsScene::showIntro() {
    if (popUp_ && popUp_->parent()) return;
    // The hand of an earlier introduction goes; this one brings its own.
    helpHandCall_.cancel();
    if (helpHand_) {
        helpHand_->removeFromParent(true);
        helpHand_.reset();
    }
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    popUp_ = components::PopUpTV::create(
        Txt::settings, Txt::settingsIntroText, kIntroHeights,
        [weak] {
            // The pop-up calls back at a time of its own, when the scene may already be gone;
            // hence the weak pointer and the test for disposal.
            auto self = std::static_pointer_cast<SettingsScene>(weak.lock());
            if (!self || self->isDisposed()) return;
            self->popUp_.reset();
            self->helpHandCall_ =
                engine::juggler().delayedCall(*self, HAND_DELAY, [s = self.get()] {
                    if (s->helpHand_) s->helpHand_->removeFromParent(true);
                    s->helpHand_ =
                        sprites::GuideHand::create(s->helpBtn_, sprites::GuideHand::LEFT, 0.5f);
                    s->helpHand_->toolTip = engine::ui::Label::create(Txt::settingHelpTip, 300);
                    s->addChild(s->helpHand_);
                });
        },
        kIntroColors);
    addChild(popUp_);
    popUp_->dropIn();
}

// Swaps the quick and advanced windows in three stages: the bar now, the swap after SWITCH_DELAY,
// the finish after INTRO_DELAY. switching_ stays true through all three, so further presses are
// ignored until finishSwitch() clears it.
void SettingsScene::switchWindows() {
    if (switching_) return;
    switching_ = true;
    if (!bar_) {
        bar_ = sprites::ProgressBar::create(275, 40);
        bar_->setPosition((kStageW - 275) / 2, kStageH * 0.88f);
    }
    bar_->setRatio(0.1f);
    addChild(bar_);
    // The bar measures nothing. It gains a tenth per frame from 0.1, so it would be full after
    // nine frames, however long the swap takes.
    barListener_ = bar_->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) {
        bar_->setRatio(bar_->ratio() + 0.1f);
    });

    // The advanced window is built in one go inside this call; the delay gives the bar time to be
    // drawn before that holds up the frame.
    engine::juggler().delayedCall(*this, SWITCH_DELAY, [this] {
        auto atlas = Assets::getAtlas();
        if (!advancedShowing_) {
            // Built on the first switch only and kept afterwards, so its scroll listener is
            // attached once and not again on each switch.
            if (!advanced_) {
                advanced_ = components::AdvancedSettingsWindow::create();
                advanced_->setPosition(WINDOW_X, WINDOW_Y);
                ++advancedBuilt_;
                watchFirstScroll(advanced_->scrollList(), advancedHintGone_);
            }
            advanced_->filterOn();
            addChild(advanced_);
            addScrollHint(components::AdvancedSettingsWindow::WIDTH, advancedHintGone_);
            advancedShowing_ = true;
            advancedBtn_->setUpState(atlas->getTexture("BtnSettingsDown"));
        } else {
            removeScrollHint();
            quick_->filterOn();
            addChild(quick_);
            advancedShowing_ = false;
            advancedBtn_->setUpState(atlas->getTexture("BtnSettingsUp"));
        }
        // The window underneath is wholly covered: it is not drawn until it is on top again.
        quick_->setVisible(!advancedShowing_);
        advanced_->setVisible(advancedShowing_);
        // The window just added lies above the title and any open help, so this has to come after
        // addChild().
        frontmost();
        bar_->removeEventListener(engine::Event::ENTER_FRAME, barListener_);
        // Zero marks the listener as gone, so dispose() does not try to remove it a second time.
        barListener_ = 0;
        engine::juggler().delayedCall(*this, INTRO_DELAY, [this] { finishSwitch(); });
    });
}

void SettingsScene::finishSwitch() {
    if (advancedShowing_)
        advanced_->intro();
    else
        quick_->intro();
    // Taken off without being disposed, because the next switch uses the same bar again.
    bar_->removeFromParent(false);
    switching_ = false;
}

void SettingsScene::frontmost() {
    // The windows lie under the title, the guide hands and whatever is open above them.
    for (const auto& o : std::initializer_list<std::shared_ptr<engine::DisplayObject>>{
             scrollHint_, title_, helpHand_, homeHand_, overlay_, popUp_})
        if (o && o->parent() == this) setChildIndex(o.get(), numChildren() - 1);
    toTop();
}

// Opens the help and clears away the hand that pointed to it, including one still waiting to
// appear. The overlay is made once per scene, so mode flips once per visit however often the help
// is opened.
void SettingsScene::showHelp() {
    helpHandCall_.cancel();
    if (helpHand_) {
        helpHand_->removeFromParent(true);
        helpHand_.reset();
    }
    if (!overlay_) {
        overlay_ = sprites::HelpOverlay::create(
            Assets::getAtlasHelp()->getTexture("PB_Settings_help"), mode);
        mode = !mode;
        addChild(overlay_);
    }
    setChildIndex(overlay_.get(), numChildren() - 1);
    overlay_->setVisible(true);
    if (Settings::settingsCount() == 1 && !homeHand_) {
        // Opening the help again while a check is pending would otherwise start a second chain of
        // checks beside the first.
        helpWatch_.cancel();
        helpWatch_ = engine::juggler().delayedCall(*this, HELP_CHECK_DELAY, [this] { watchHelp(); });
    }
}

// Asks again at intervals until the overlay is out of sight. It tests visible() and not
// isShowing(), because the wave clears the latter as soon as closing begins; this way the hand
// waits for the animation to end.
void SettingsScene::watchHelp() {
    if (overlay_ && overlay_->visible()) {
        helpWatch_ =
            engine::juggler().delayedCall(*this, HELP_CHECK_INTERVAL, [this] { watchHelp(); });
        return;
    }
    placeHomeHand();
}

// Puts in the hand at most once, and not at all if the scene has no home button.
void SettingsScene::placeHomeHand() {
    if (!homeButton || homeHand_) return;
    homeHand_ = sprites::GuideHand::create(homeButton, sprites::GuideHand::RIGHT, 0.5f);
    homeHand_->toolTip = engine::ui::Label::create(Txt::homeBtnTip, 300);
    addChild(homeHand_);
}

// May be called more than once; only the first call does anything.
void SettingsScene::dispose() {
    if (isDisposed()) return;
    // Every change made here reaches the disk as the screen goes.
    Settings::flush();
    // The listener uses this scene through a bare pointer, so it must be off the bar if the screen
    // closes in the middle of a switch.
    if (bar_ && barListener_) bar_->removeEventListener(engine::Event::ENTER_FRAME, barListener_);
    // The bar is a child only while a switch runs.
    if (bar_ && !bar_->parent()) bar_->dispose();
    Scene::dispose();
}

}  // namespace scenes
