/*
 * Builds a popup window whose inner screen lights up from a pin-point, shows a scrolling column of
 * paragraphs and runs one callback when it is closed. The factory makes the object first and only
 * then runs init, because the listeners take a weak pointer that needs an owning shared pointer.
 * After that the juggler drives the sequence: switchOn at 0.2 s, the radius tween 0.2 s later and
 * warmedUp when that 2.6 s tween ends, about 3 s in all. The filter pointer doubles as the sign
 * that the warm-up is still running.
 */
#include "shell/PopUpTV.h"

#include <stdexcept>

#include "Assets.h"
#include "AssetsAudio.h"
#include "Txt.h"
#include "engine/anim/Tween.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/SpotlightFilter.h"
#include "engine/text/TextField.h"
#include "engine/ui/Label.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"
#include "widgets/GuideHand.h"
#include "widgets/ScrollIndicator.h"
#include "widgets/VDButton.h"
#include "widgets/VDImage.h"

namespace scenes::components {

namespace {
constexpr float kStageW = 960, kStageH = 540;
constexpr float kCloseInset = 30;
const std::string kSwitchOnSound = "LowDescend";
}  // namespace

std::shared_ptr<PopUpTV> PopUpTV::create(std::string title, std::vector<std::string> textArray,
                                         std::vector<float> heights, std::function<void()> func,
                                         std::optional<Colors> colors, float scale, bool hasClose,
                                         bool useLabels) {
    // Only text fields read heights[i], so labels skip the check. Surplus heights do no harm; too
    // few would be read past the end of the vector.
    if (!useLabels && heights.size() < textArray.size())
        throw std::logic_error("PopUpTV: every paragraph needs a height");
    // std::make_shared cannot reach the protected constructor, hence the plain new.
    auto p = std::shared_ptr<PopUpTV>(new PopUpTV());
    p->func_ = std::move(func);
    p->init(title, textArray, heights, colors, scale, hasClose, useLabels);
    return p;
}

void PopUpTV::init(const std::string& title, const std::vector<std::string>& texts,
                   const std::vector<float>& heights, std::optional<Colors> colors, float scale,
                   bool hasClose, bool useLabels) {
    const Colors c = colors.value_or(kDefaultColors);

    outer_ = sprites::VDImage::create(Assets::getAtlas()->getTexture("WindowOutside"));
    outer_->setPosition(kStageW / 2, kStageH / 2);
    outer_->setColor(c[0]);
    addChild(outer_);

    windowIn = InsideWindow::create();
    windowIn->setPosition(kStageW / 2, kStageH / 2);
    windowIn->setColor(c[1]);
    addChild(windowIn);
    // The listeners hold the window weakly. A shared pointer captured here would let the window
    // own itself through its own children.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    windowIn->scrollList().addEventListener(engine::Event::SCROLL_START, [weak](engine::Event&) {
        if (auto self = std::static_pointer_cast<PopUpTV>(weak.lock())) self->removeScrollHint();
    });

    title_ = engine::text::TextField::create(860, 180, title, "snapWhite", 66, c[2]);
    title_->alignPivot();
    title_->setPosition(kStageW / 2, 34);
    addChild(title_);

    setScale(scale);
    // The frame and the title are the window's extent; the inner screen lies within the frame.
    const engine::Rect extent = outer_->bounds().united(title_->bounds());
    // The extent is in unscaled units, so it is multiplied by the scale before centring. A 900
    // wide extent at 0.96 takes 864, which gives x = (960 - 864) / 2 = 48; y is worked out alike
    // and then moved down by 30.
    setPosition((kStageW - extent.width * scale) / 2, (kStageH - extent.height * scale) / 2 + 30);

    // Dark at first: only a pin-point of the screen is lit.
    // Half resolution: what lies behind the warming light may move, so it is drawn again every
    // frame until the light is full.
    introFilter_ = engine::SpotlightFilter::create(0.5f, 0.5f, kDarkRadius, 4, 0.5f);
    windowIn->setFilter(introFilter_);

    if (hasClose) {
        closeBtn_ = sprites::VDButton::create(Assets::getAtlas()->getTexture("BtnX"));
        // In the window's own units, before its scale applies: a button 60 wide gets x = 960 - 30
        // - 60 = 870.
        closeBtn_->setPosition(kStageW - kCloseInset - closeBtn_->width(),
                               kStageH - kCloseInset - closeBtn_->height());
        closeBtn_->addEventListener(engine::Event::TRIGGERED, [weak](engine::Event&) {
            if (auto self = std::static_pointer_cast<PopUpTV>(weak.lock())) self->close();
        });
        addChild(closeBtn_);
    }

    const float listW = windowIn->scrollList().controlWidth();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        engine::DisplayObjectPtr item;
        if (useLabels) {
            auto label = engine::ui::Label::create(texts[i], windowIn->background().width() - 70);
            item = label;
        } else {
            auto field = engine::text::TextField::create(listW, heights[i], texts[i], "kristen", 33,
                                                         0xFFFFFF, true);
            field->setHAlign(engine::text::HAlign::Left);
            field->setVAlign(engine::text::VAlign::Top);
            // The height given is the least room the paragraph takes; it never cuts text off.
            field->growHeightToFit();
            field->setFilter(utils::Utils::shadow());
            item = field;
        }
        paragraphs_.push_back(item);
        windowIn->addToScroll(item);
    }

    auto& juggler = engine::juggler();
    juggler.delayedCall(*this, kSwitchOnDelay, [this] { switchOn(); });
    if (hasClose) juggler.delayedCall(*this, kCloseHintDelay, [this] { showCloseHint(); });
}

void PopUpTV::switchOn() {
    auto& sounds = utils::SoundManager::getInstance();
    // The built-in sound is registered only if it is not there yet. When that fails too, the
    // screen still warms up, just silently.
    if (sounds.isRegistered(kSwitchOnSound) || AssetsAudio::registerBuiltIn(kSwitchOnSound))
        sounds.playSound(kSwitchOnSound, Settings::volumeMenu());
    engine::juggler().delayedCall(*this, kWarmUpDelay, [this] {
        // The tween has no property list; it moves the filter's radius through the getter and
        // setter, from kDarkRadius up to kLitRadius. Both tolerate a missing filter, and the
        // getter then reports the end value.
        auto warm = engine::juggler().tween(*this, kWarmUpTime, {}, "easeOutSine");
        warm->animate([this] { return introFilter_ ? introFilter_->radius() : kLitRadius; },
                      [this](float r) {
                          if (introFilter_) introFilter_->setRadius(r);
                      },
                      kLitRadius);
        warm->onComplete([this] { warmedUp(); });
    });
}

void PopUpTV::warmedUp() {
    // Fully lit: the effect goes, so the screen is drawn plainly from now on.
    windowIn->setFilter(nullptr);
    introFilter_.reset();
    auto& list = windowIn->scrollList();
    // A list already scrolling gets no hint: its SCROLL_START has passed, so the hint would stay
    // up until the next one.
    if (list.maxVerticalScrollPosition() > kHintOverflow && !list.isScrolling()) {
        scrollHint_ = sprites::ScrollIndicator::create();
        scrollHint_->setTouchable(hintsTakeTouches);
        scrollHint_->setPosition(outer_->texture()->width() / 2 - 35, 240);
        addChild(scrollHint_);
    }
}

void PopUpTV::removeScrollHint() {
    // Scroll starts come here before the hint exists and after it has gone as well.
    if (!scrollHint_) return;
    scrollHint_->stop();
    scrollHint_->removeFromParent(true);
    scrollHint_.reset();
}

void PopUpTV::showCloseHint() {
    // The hand needs a button to point at, and closeHint_ keeps a second hand from being added.
    if (!closeBtn_ || closeHint_) return;
    closeHint_ = sprites::GuideHand::create(closeBtn_, sprites::GuideHand::LEFT, 0.5f);
    closeHint_->toolTip = engine::ui::Label::create(Txt::closeBtnTip, 300);
    closeHint_->setTouchable(hintsTakeTouches);
    addChild(closeHint_);
}

void PopUpTV::dropIn() {
    // Replaces the y that init worked out and leaves x alone. A window 500 high starts at y =
    // -500.
    setY(-height());
    engine::juggler().tween(*this, 2, {{"y", 20}}, "easeOutBounce");
}

void PopUpTV::close() {
    // A repeated call ends here, so the callback runs at most once.
    if (closed_) return;
    closed_ = true;
    // Keep ourselves (and `func`) alive past the removal: the parent may hold the last reference.
    auto keep = shared_from_this();
    // Taken out of the member before the removal and called last, so the callback finds the window
    // already gone from its parent.
    auto func = std::move(func_);
    func_ = nullptr;
    removeFromParent(true);
    if (func) func();
}

}  // namespace scenes::components
