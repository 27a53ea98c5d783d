/*
 * Slides an activity's settings menu in from the left edge and back out, and lights or darkens its
 * inner screen. Touches on the handle or strip drag the panel, and the release decides between
 * springing back, opening and closing; a finger on the dark glass closes it as well. The slide
 * (state_, slideOutOpen_) and the light (isOpen_, dark_, powerBusy_) are tracked apart, since each
 * runs on its own tweens and delayed calls. A guide hand still on show when a step completes leads
 * on to the next one: handle, power button, home button.
 */
#include "shell/SlideOutTV.h"

#include <numbers>

#include "Assets.h"
#include "AssetsAudio.h"
#include "Txt.h"
#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/SpotlightFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ToggleSwitch.h"
#include "settings/Settings.h"
#include "shell/SettingControls.h"
#include "shell/VDNumericStepper.h"
#include "shell/VDSlider.h"
#include "utils/SoundManager.h"
#include "widgets/GuideHand.h"
#include "widgets/ScrollIndicator.h"
#include "widgets/VDButton.h"
#include "widgets/VDImage.h"
#include "widgets/VDTextField.h"

namespace scenes::components {

namespace {
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
const std::string kPowerSound = "LowDescend";
constexpr float kHintScale = 0.5f;
constexpr float kHintWidth = 300;
constexpr float kPowerScale = 0.6f;
constexpr float kPowerCorner = 18;  // the power button's centre from the frame's top right corner
}  // namespace

// The object must already belong to a shared_ptr when init runs, because init takes weak pointers
// from self(); that work cannot move into the constructor. The constructor is protected, which
// rules out make_shared here.
std::shared_ptr<SlideOutTV> SlideOutTV::create(std::string title, std::string settingsClassName,
                                               Colors colors, std::function<void(bool)> funcIntro,
                                               std::function<void()> funcIn,
                                               std::function<void()> func) {
    auto s = std::shared_ptr<SlideOutTV>(new SlideOutTV());
    s->funcIntro = std::move(funcIntro);
    s->funcIn_ = std::move(funcIn);
    s->func_ = std::move(func);
    s->init(title, settingsClassName, colors);
    return s;
}

SlideOutTV::~SlideOutTV() = default;

// The setting is read at each call, so a changed lock counts from the next release. With
// protection on, a release at 499 springs back and one at 500 opens; with it off the border is 50.
float SlideOutTV::leftMark() {
    return Settings::hasMenuProtection() ? kProtectedMark : kUnprotectedMark;
}

void SlideOutTV::init(const std::string& title, const std::string& settingsClassName,
                      Colors colors) {
    // The count rises once per menu built, and again when a hint is dismissed by closing or
    // switching off. From a stored 0 the first menu makes it 1 and shows its handle tip; the next
    // one finds at least 2 and stays quiet.
    Settings::slideOutCount(Settings::slideOutCount() + 1);
    settings_ = settings::SettingControls::create(settingsClassName);
    auto atlas = Assets::getAtlas();

    outer_ = engine::Image::create(atlas->getTexture("WindowOutside"));
    outer_->setScaleX(0.8f);
    outer_->setScaleY(0.9f);
    outer_->setColor(colors[0]);
    addChild(outer_);
    const float ow = outer_->width(), oh = outer_->height();

    windowIn = InsideWindow::create();
    windowIn->setScaleX(0.8f);
    windowIn->setScaleY(0.9f);
    windowIn->setPosition(ow / 2, oh / 2);
    windowIn->setColor(colors[1]);
    addChild(windowIn);
    // Radius 0: the screen starts dark.
    introFilter_ = engine::SpotlightFilter::create(0.5f, 0.5f, 0, 4, 0.5f);
    windowIn->setFilter(introFilter_);

    // Over the dark screen: it takes every touch there, so nothing inside reacts until the
    // screen is lit, and a touch that ends on it closes the menu.
    auto wb = windowIn->getBounds(this);
    // The glass covers just the inner window and stays invisible at alpha 0; the darkness itself
    // comes from the filter. Strip, handle and power button are added after it and so lie above
    // it, which keeps them within reach while the screen is dark.
    glass_ = engine::Quad::create(wb.width, wb.height, 0x000000);
    glass_->setPosition(wb.x, wb.y);
    glass_->setAlpha(0);
    addChild(glass_);

    // The listeners hold the menu weakly: the menu owns these parts and the parts own their
    // listeners, so a shared pointer here would form a cycle and keep the menu alive.
    std::weak_ptr<SlideOutTV> weak = std::static_pointer_cast<SlideOutTV>(self());
    auto listenPull = [weak](const engine::ImagePtr& part) {
        // A plain pointer will do, as the listener belongs to the part it points at; a shared one
        // would make the part own itself.
        engine::DisplayObject* p = part.get();
        part->addEventListener(engine::Event::TOUCH, [weak, p](engine::Event& e) {
            if (auto me = weak.lock()) me->onPullTouch(static_cast<engine::TouchEvent&>(e), p);
        });
    };

    strip_ = sprites::VDImage::create(atlas->getTexture("touchtoclose"));
    strip_->setRotation(kQuarterTurn);
    strip_->setScale(0.7f);
    strip_->setPosition(ow - 10, oh / 2);
    strip_->setUseHandCursor(true);
    addChild(strip_);
    listenPull(strip_);

    handle_ = sprites::VDImage::create(atlas->getTexture("Handle"));
    handle_->setRotation(kQuarterTurn);
    handle_->setScale(0.3f);
    // The handle sits 6 beyond the right edge of what has been added so far, so the frame, inner
    // window and strip have to be in place first.
    handle_->setPosition(getBounds(this).right() + 6, oh / 2);
    handle_->setUseHandCursor(true);
    addChild(handle_);
    listenPull(handle_);

    title_ = engine::text::TextField::create(560, 80, title, "snap", 56, colors[2]);
    // A long title shrinks to one line rather than breaking over the screen.
    title_->setAutoScale(true);
    title_->alignPivot();
    title_->setPosition(ow / 2, 24);
    title_->setTouchable(false);
    addChild(title_);

    btnOpen_ = sprites::VDButton::create(atlas->getTexture("PowerOff"));
    btnOpen_->setName("powerButton");
    // The scale comes before the position because the position is worked out from the button's
    // width and height.
    btnOpen_->setScale(kPowerScale);
    // On the frame's top right corner, beside the title and past the end of the header strip:
    // a parent's finger on a slider, a row or a header button never lands on it (it would
    // turn the screen off), however many buttons a panel's header holds.
    btnOpen_->setPosition(ow - kPowerCorner - btnOpen_->width() / 2,
                          kPowerCorner - btnOpen_->height() / 2);
    btnOpen_->addEventListener(engine::Event::TRIGGERED, [weak](engine::Event&) {
        if (auto me = weak.lock()) me->togglePower();
    });
    addChild(btnOpen_);

    glass_->addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
        if (auto me = weak.lock()) me->onGlassTouch(static_cast<engine::TouchEvent&>(e));
    });

    // Leaving through the home button keeps what was changed, as a closing does.
    addEventListener(engine::Event::TRIGGERED, [](engine::Event& e) {
        if (auto* t = dynamic_cast<engine::DisplayObject*>(e.target()); t && t->name() == "backButton")
            Settings::flush();
    });

    // Measured once the handle and the other fixed parts are in, and before a hint can widen the
    // bounds. If the bounds start at 0 and are 700 wide, the closed x is 17 - 700 = -683, which
    // leaves 17 showing.
    leftSet_ = kClosedShowing - getBounds(this).width;
    addEventListener(engine::Event::ADDED_TO_STAGE, [weak](engine::Event& e) {
        auto me = weak.lock();
        if (me && e.target() == me.get()) me->showTip(true);
    });
}

bool SlideOutTV::isSliding() const { return state_ == State::Opening || state_ == State::Closing; }

bool SlideOutTV::screenIsDark() const { return dark_; }

void SlideOutTV::raise() {
    if (auto* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
}

void SlideOutTV::onPullTouch(engine::TouchEvent& e, engine::DisplayObject* part) {
    // The panel moving on its own is not to be caught.
    if (isSliding()) return;
    if (const engine::Touch* began = e.getTouch(part, engine::TouchPhase::Began)) {
        raise();
        // A second finger does not take over a drag in progress; the first one's id stays until
        // its release or a closing.
        if (dragId_ < 0) {
            dragId_ = began->id;
            // A grab stops the panel springing back.
            if (slide_) slide_->kill();
        }
    }
    if (dragId_ < 0) return;
    // Only the finger that took hold of the handle moves the panel.
    const engine::Touch* t = e.getTouch(part, engine::TouchPhase::Moved, dragId_);
    if (!t) t = e.getTouch(part, engine::TouchPhase::Ended, dragId_);
    if (!t) return;
    const float x = t->globalX;
    if (t->phase == engine::TouchPhase::Moved) {
        // The closed position plus the finger's x keeps the panel's end just past the finger: with
        // leftSet_ at -683, a finger at 400 gives x = -283, and the end lies at 417.
        setX(leftSet_ + x);
        return;
    }
    dragId_ = -1;
    // Position decides only for a closed panel. An open one closes on release wherever the finger
    // is, so a plain tap on the handle is enough.
    if (x < leftMark() && !slideOutOpen_) {
        slideBack();
        return;
    }
    if (slideOutOpen_) {
        // The closing slide starts from the finger if it is far enough right: from 500 with
        // protection on, and beyond 300 with it off, where the mark of 50 is the weaker test.
        // Otherwise it starts from where the last move left the panel.
        if (x >= leftMark() && x > rightMark) setX(leftSet_ + x);
        slideOut();
    } else {
        open();
    }
}

void SlideOutTV::onGlassTouch(engine::TouchEvent& e) {
    if (isSliding() || !slideOutOpen_) return;
    if (e.getTouch(glass_.get(), engine::TouchPhase::Began)) raise();
    if (e.getTouch(glass_.get(), engine::TouchPhase::Ended)) slideOut();
}

// Unlike slideOut, this leaves state_ at Closed and runs no callback, because the panel never
// opened. isSliding stays false, so the handle can be caught again in mid-bounce.
void SlideOutTV::slideBack() {
    if (slide_) slide_->kill();
    slide_ = engine::juggler().tween(*this, kCloseTime, {{"x", leftSet_}}, "easeOutBounce");
}

void SlideOutTV::open() {
    // From here until slideOutComplete isSliding is true, and touches on the handle, strip and
    // glass are ignored for the 2 seconds of the slide.
    state_ = State::Opening;
    if (funcIn_) funcIn_();
    if (slide_) slide_->kill();
    slide_ = engine::juggler().tween(*this, kOpenTime, {{"x", rightSet}}, "easeOutElastic");
    slide_->onComplete([this] { slideOutComplete(); });
    // Without protection the screen lights itself 0.2 seconds into the slide. The check inside
    // keeps the call from switching off a screen that was lit in the meantime.
    if (!Settings::hasMenuProtection())
        powerCall_ = engine::juggler().delayedCall(*this, kPowerDelay, [this] {
            if (!isOpen_) togglePower();
        });
}

void SlideOutTV::slideOutComplete() {
    state_ = State::Open;
    slideOutOpen_ = true;
    // A hand still showing means the user is being guided, so the power hint follows at once.
    // Otherwise it waits 10 seconds and appears only if the screen has not been switched on by
    // then.
    if (menuGh_) {
        showPowerHint();
    } else {
        showCall_ = engine::juggler().delayedCall(*this, kPowerHintDelay, [this] {
            if (!isOpen_) showPowerHint();
        });
    }
    // Each completed opening starts with the flag down, so a value left from an earlier one does
    // not carry over.
    if (settings_) settings_->doReset = false;
}

// dark_ and the glass change together here. During a power-on isOpen_ is already true while dark_
// stays true until the light is fully up.
void SlideOutTV::setDark(bool dark) {
    dark_ = dark;
    glass_->setVisible(dark);
}

void SlideOutTV::togglePower() {
    // Presses are dropped while a switch is running, about 2 seconds: the 0.2 delay and the 1.8
    // fade. Every way out of the animation must clear this flag, or the button stays dead.
    if (powerBusy_) return;
    powerBusy_ = true;
    // A lit screen carries no filter. Its radius is still 0.7 from the last power-on, so putting
    // it back gives the fade to dark its starting point.
    windowIn->setFilter(introFilter_);
    const bool on = !isOpen_;
    isOpen_ = on;
    if (on) showCall_.cancel();
    // Dark glass goes on at once when switching off; it comes off only once the screen is lit.
    // The hints that pointed into the lit screen leave with the light.
    if (!on) {
        setDark(true);
        removeScrollHint();
        if (menuGh_) {
            replaceHand(nullptr);
            Settings::slideOutCount(Settings::slideOutCount() + 1);
        }
    }
    powerDelay_ = engine::juggler().delayedCall(*this, kPowerDelay, [this, on] {
        power_ = engine::juggler().tween(*this, kPowerTime, {}, "easeOutSine");
        // The tween has no properties of its own; it reads the filter's present radius and drives
        // it to 0.7 for on or 0 for off.
        power_->animate([this] { return introFilter_->radius(); },
                        [this](float r) { introFilter_->setRadius(r); }, on ? kLitRadius : 0.f);
        power_->onComplete([this, on] {
            if (on)
                powerOnComplete();
            else
                powerBusy_ = false;
        });
    });
    btnOpen_->setUpState(Assets::getAtlas()->getTexture(on ? "PowerOn" : "PowerOff"));
    auto& sounds = utils::SoundManager::getInstance();
    // The sound is registered on first use; if that fails the switch goes on silently.
    if (sounds.isRegistered(kPowerSound) || AssetsAudio::registerBuiltIn(kPowerSound))
        sounds.playSound(kPowerSound, Settings::volumeMenu());
}

void SlideOutTV::powerOnComplete() {
    powerBusy_ = false;
    // With the filter gone the list is drawn plainly, and lifting the glass lets touches through
    // to the controls.
    windowIn->setFilter(nullptr);
    setDark(false);
    auto& list = windowIn->scrollList();
    // The list must overflow by more than 20 to earn a hint: 20 shows none, 21 does. A hint
    // already present is kept.
    if (list.maxVerticalScrollPosition() > kHintOverflow && doScrollIdicator && !scrollHint_) {
        scrollHint_ = sprites::ScrollIndicator::create();
        scrollHint_->setTouchable(false);
        // Beside the list's right edge, where it covers none of the controls.
        auto list_b = list.getBounds(this);
        scrollHint_->setPosition(list_b.right() - 30, 200);
        addChild(scrollHint_);
        std::weak_ptr<SlideOutTV> weak = std::static_pointer_cast<SlideOutTV>(self());
        list.addEventListener(engine::Event::SCROLL_START, [weak](engine::Event&) {
            if (auto me = weak.lock()) me->removeScrollHint();
        });
    }
    if (menuGh_) showHomeHint();
}

// powerCall_ has to go too, or a menu closed within 0.2 seconds of opening would light up while
// sliding away. Killing the tween skips its completion, so powerBusy_ is cleared by hand.
void SlideOutTV::endPowerAnimation() {
    powerCall_.cancel();
    powerDelay_.cancel();
    if (power_) power_->kill();
    power_.reset();
    powerBusy_ = false;
}

void SlideOutTV::slideOut() {
    // A repeated call during a closing stops here, so func_ runs once per closing. A call during
    // an opening goes through, and killing the slide below keeps slideOutComplete from running.
    if (state_ == State::Closing || state_ == State::Closed) return;
    showCall_.cancel();
    if (menuGh_) {
        replaceHand(nullptr);
        Settings::slideOutCount(Settings::slideOutCount() + 1);
    }
    removeScrollHint();
    // A power-on still running stops here: the screen goes dark and the button works again.
    endPowerAnimation();
    isOpen_ = false;
    // The stopped tween may have left the radius anywhere between 0 and 0.7, so it is set
    // outright.
    introFilter_->setRadius(0);
    windowIn->setFilter(introFilter_);
    setDark(true);
    btnOpen_->setUpState(Assets::getAtlas()->getTexture("PowerOff"));

    state_ = State::Closing;
    // A finger still on the handle loses its hold; otherwise its next move after the closing would
    // drag the panel out again.
    dragId_ = -1;
    if (slide_) slide_->kill();
    slide_ = engine::juggler().tween(*this, kCloseTime, {{"x", leftSet_}}, "easeOutBounce");
    slide_->onComplete([this] {
        state_ = State::Closed;
        slideOutOpen_ = false;
    });
    if (func_) func_();
    // Saving follows func_, so settings changed by that callback are included.
    Settings::flush();
}

void SlideOutTV::initControls() {
    // The flag goes up before the rows are built, so a call made during the building returns at
    // once instead of adding them twice.
    if (controlInit_ || !settings_) return;
    controlInit_ = true;
    settings_->initControls(*this);
}

void SlideOutTV::showTip(bool onlyOnFirst) {
    raise();
    if (onlyOnFirst && Settings::slideOutCount() > 1) return;
    // A hand already on show keeps its place, so the tip does not set the guiding back to its
    // first step.
    if (menuGh_) return;
    auto hand = sprites::GuideHand::create(handle_, sprites::GuideHand::RIGHT, kHintScale);
    hand->toolTip = engine::ui::Label::create(Txt::slideOutTip, kHintWidth);
    replaceHand(hand);
}

void SlideOutTV::showPowerHint() {
    auto hand = sprites::GuideHand::create(btnOpen_, sprites::GuideHand::DOWN, kHintScale);
    hand->toolTip = engine::ui::Label::create(Txt::slideOutPowerTip, kHintWidth);
    replaceHand(hand);
}

void SlideOutTV::showHomeHint() {
    // With no back button to point at, the hand from the previous step stays as it is.
    if (!settings_ || !settings_->mBackButton) return;
    // The home button lies inside the header; the hand is placed in the menu's own space.
    auto b = settings_->mBackButton->getBounds(this);
    auto hand = sprites::GuideHand::create(nullptr, sprites::GuideHand::UP, kHintScale);
    // The fingertip goes to the middle of the button's lower edge: for a button at 100, 10
    // measuring 40 by 40, that is 120, 50.
    hand->setPosition(b.x + b.width / 2, b.y + b.height);
    hand->toolTip = engine::ui::Label::create(Txt::slideOutHomeTip, kHintWidth);
    replaceHand(hand);
}

void SlideOutTV::replaceHand(std::shared_ptr<sprites::GuideHand> hand) {
    // The old hand is disposed before the new one takes its place, so there is at most one.
    // Passing null just clears it, which also ends the guiding, since later steps look for a hand.
    if (menuGh_) menuGh_->removeFromParent(true);
    menuGh_ = std::move(hand);
    if (!menuGh_) return;
    // A hint only shows the way: a finger on it reaches the play beneath (a stroke there
    // paints, a balloon there pops), and no tooltip opens over the play.
    menuGh_->setTouchable(false);
    addChild(menuGh_);
}

void SlideOutTV::removeScrollHint() {
    // The scroll listener outlives the hint, so later scrolls arrive here with nothing left to
    // remove.
    if (!scrollHint_) return;
    scrollHint_->stop();
    scrollHint_->removeFromParent(true);
    scrollHint_.reset();
}

std::shared_ptr<engine::ui::LayoutGroup> SlideOutTV::addHeading(const std::string& text) {
    auto strip = settings::SettingRows::makeHeading(text, settings::SettingControls::ROWWIDTH);
    // The heading goes straight into the scroll list, whereas the builders below fill a container
    // that the caller has to add.
    windowIn->addToScroll(strip);
    return strip;
}

std::shared_ptr<sprites::VDTextField> SlideOutTV::addTitle(const std::string& title,
                                                           engine::ui::LayoutGroup& container,
                                                           float gap) {
    return settings::SettingRows::titleInto(container, title, settings::SettingControls::ROWWIDTH,
                                            gap);
}

std::shared_ptr<VDSlider> SlideOutTV::addSlider(engine::ui::LayoutGroup& container, float min,
                                                float max, float step) {
    auto s = settings::SettingRows::makeSlider(min, max, step);
    container.addItem(s);
    return s;
}

std::shared_ptr<VDNumericStepper> SlideOutTV::addStepper(engine::ui::LayoutGroup& container,
                                                         float min, float max) {
    auto s = settings::SettingRows::makeStepper(min, max);
    container.addItem(s);
    return s;
}

std::shared_ptr<engine::ui::ToggleSwitch> SlideOutTV::addToggle(engine::ui::LayoutGroup& container) {
    auto t = settings::SettingRows::makeToggle();
    container.addItem(t);
    return t;
}

void SlideOutTV::dispose() {
    if (isDisposed()) return;
    // The delayed calls and the power tween capture a bare this, so they are stopped before the
    // base class takes the menu apart.
    endPowerAnimation();
    showCall_.cancel();
    removeScrollHint();
    Sprite::dispose();
}

}  // namespace scenes::components
