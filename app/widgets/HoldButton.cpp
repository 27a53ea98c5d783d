/*
 * Turns a touch on the button into a timed hold, with a ring that fills and a hint for short taps.
 * onHoldTouch() follows one finger by its id: beginHold() builds the ring and its tween, and
 * either endHold() cancels or completeHold() triggers. Ring and hint are children of the button's
 * parent, so the button has to remove them itself when it leaves the stage or is disposed. The
 * ring's existence is the holding state, which isHolding() reads.
 */
#include "widgets/HoldButton.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"
#include "engine/ui/Theme.h"

namespace sprites {

namespace {
// The ring: short segments around the button, lit one after the other, clockwise from the top.
constexpr int kSegments = 40;
// The radius runs to the middle of the segments, so the ring covers 32 to 42 from the centre.
constexpr float kRingRadius = 37, kRingThickness = 10;
constexpr std::uint32_t kRingLit = 0xFFD21F, kRingDim = 0x1A1040;
constexpr float kRingDimAlpha = 0.45f;
constexpr float kHintW = 330, kHintH = 46;

// Whether a finger other than `id` is on the screen (a hovering mouse is not).
bool otherFingerDown(const engine::TouchEvent& e, int id, bool countEnded) {
    for (const auto& t : e.touches()) {
        if (t.id == id || t.phase == engine::TouchPhase::Hover) continue;
        // A finger just lifted doesn't stop a new hold from starting, but during a hold it still
        // counts, so even the last event of a second finger's tap cancels.
        if (t.phase == engine::TouchPhase::Ended && !countEnded) continue;
        return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<HoldButton> HoldButton::create(engine::TexturePtr upState, std::string hint,
                                               double holdSeconds) {
    auto b = std::shared_ptr<HoldButton>(
        new HoldButton(std::move(upState), std::move(hint), holdSeconds));
    // Both calls come after construction, since setUpHold() needs self() to be owned by a shared
    // pointer.
    b->init(0xFFFFFF);
    b->setUpHold();
    return b;
}

HoldButton::HoldButton(engine::TexturePtr up, std::string hint, double holdSeconds)
    : VDButton(std::move(up), {}, nullptr), hintText_(std::move(hint)), holdSeconds_(holdSeconds) {}

void HoldButton::setUpHold() {
    std::weak_ptr<HoldButton> weak = std::static_pointer_cast<HoldButton>(self());
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
        if (auto me = weak.lock()) me->onHoldTouch(static_cast<engine::TouchEvent&>(e));
    });
    // A tap's own trigger stops here; only a full hold reaches the shell.
    addEventListener(engine::Event::TRIGGERED, [weak](engine::Event& e) {
        auto me = weak.lock();
        if (!me || !me->letThrough_) e.stopPropagation();
    });
    addEventListener(engine::Event::REMOVED_FROM_STAGE, [weak](engine::Event& e) {
        auto me = weak.lock();
        if (!me || e.target() != me.get()) return;
        // The ring and hint lie in the parent and would stay behind if only the button were
        // removed.
        me->endHold();
        me->removeHint();
    });
}

void HoldButton::onHoldTouch(engine::TouchEvent& e) {
    if (!isHolding()) {
        const engine::Touch* began = e.getTouch(this, engine::TouchPhase::Began);
        // A finger that comes while another is down starts nothing.
        if (began && !otherFingerDown(e, began->id, false)) beginHold(began->id);
        return;
    }
    // Checked before the own finger's phase: if both change in one event, the hold is cancelled
    // and no hint appears.
    if (otherFingerDown(e, holdId_, true)) {
        endHold();
        return;
    }
    // Looked up by id among all touches, so the finger is still followed after it slides off the
    // picture.
    const engine::Touch* own = nullptr;
    for (const auto& t : e.touches())
        if (t.id == holdId_) own = &t;
    if (!own) return;
    // In the button's own coordinates, where the picture starts at 0, 0, whatever the button's
    // position or scale.
    const engine::Point at = own->getLocation(this);
    const bool inside =
        at.x >= 0 && at.y >= 0 && at.x <= upState()->width() && at.y <= upState()->height();
    if (own->phase == engine::TouchPhase::Moved && !inside) {
        // Sliding back doesn't resume the hold; a new one needs a new Began.
        endHold();
    } else if (own->phase == engine::TouchPhase::Ended) {
        // Let go before the ring was full: a tap, which only earns the hint.
        endHold();
        if (inside) showHint();
    }
}

engine::Point HoldButton::centreInParent() const {
    // Goes through global coordinates so that the button's own pivot, scale and rotation are
    // accounted for.
    const engine::Point centre = localToGlobal({upState()->width() / 2, upState()->height() / 2});
    return parent() ? parent()->globalToLocal(centre) : centre;
}

void HoldButton::beginHold(int touchId) {
    auto* holder = parent();
    // Without a parent there is nowhere to put the ring, so no hold starts.
    if (!holder) return;
    removeHint();
    holdId_ = touchId;
    ring_ = engine::Sprite::create();
    // The ring is added on top of the button and must not take the touches meant for it.
    ring_->setTouchable(false);
    segments_.clear();
    // Each segment gets 80% of its share of the circle: 2 * pi * 37 / 40 is about 5.8, so it is
    // about 4.65 long and the rest is gap.
    const float length = 2 * std::numbers::pi_v<float> * kRingRadius / kSegments * 0.8f;
    for (int i = 0; i < kSegments; ++i) {
        // -pi / 2 is the top, as y grows downwards, and the half step centres each segment in its
        // share. Segment 0 lies at -85.5 degrees, segment 10 at 4.5, just past the right-hand
        // side.
        const float angle =
            -std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * (i + 0.5f) / kSegments;
        auto seg = engine::Quad::create(length, kRingThickness, kRingDim);
        seg->setPivotX(length / 2);
        seg->setPivotY(kRingThickness / 2);
        seg->setPosition(kRingRadius * std::cos(angle), kRingRadius * std::sin(angle));
        // A quarter turn more than the angle lays the long side along the circle; the pivot in the
        // middle keeps the segment in place as it turns.
        seg->setRotation(angle + std::numbers::pi_v<float> / 2);
        seg->setAlpha(kRingDimAlpha);
        ring_->addChild(seg);
        segments_.push_back(seg);
    }
    const engine::Point c = centreInParent();
    ring_->setPosition(c.x, c.y);
    holder->addChild(ring_);
    setProgress(0);

    // The ring owns the timer: when the hold ends the ring goes, and its tween with it.
    std::weak_ptr<HoldButton> weak = std::static_pointer_cast<HoldButton>(self());
    auto fill = engine::juggler().tween(ring_, holdSeconds_, {}, "linear");
    fill->animate([weak] { return weak.lock() ? weak.lock()->progress_ : 1.f; },
                  [weak](float p) {
                      if (auto me = weak.lock()) me->setProgress(p);
                  },
                  1);
    fill->onComplete([weak] {
        if (auto me = weak.lock()) me->completeHold();
    });
}

void HoldButton::setProgress(float p) {
    progress_ = p;
    // Only full shares light up: 0.51 * 40 = 20.4 lights 20. The small addition keeps a rounding
    // error such as 19.99995 from costing a segment.
    const int lit = static_cast<int>(std::floor(p * kSegments + 1e-4f));
    for (int i = 0; i < static_cast<int>(segments_.size()); ++i) {
        segments_[i]->setColor(i < lit ? kRingLit : kRingDim);
        segments_[i]->setAlpha(i < lit ? 1 : kRingDimAlpha);
    }
}

void HoldButton::endHold() {
    holdId_ = -1;
    progress_ = 0;
    segments_.clear();
    // The move empties ring_ before the removal, so isHolding() is already false while the ring
    // goes. Calling this with no hold running does nothing more than reset the values.
    if (auto ring = std::move(ring_)) ring->removeFromParent(true);
}

void HoldButton::completeHold() {
    if (!isHolding()) return;
    // The hold is over before the trigger goes out, so listeners find the button at rest and may
    // remove it.
    endHold();
    hideToolTip();
    // Held long enough: the trigger goes up to the shell like any button's.
    letThrough_ = true;
    dispatchEventWith(engine::Event::TRIGGERED, true);
    letThrough_ = false;
}

void HoldButton::showHint() {
    auto* holder = parent();
    if (!holder || hintText_.empty()) return;
    removeHint();
    // A light card with dark letters, readable over the bright menu like the tooltips.
    auto& theme = engine::ui::Theme::current();
    hint_ = engine::Sprite::create();
    hint_->setTouchable(false);
    hint_->addChild(theme.makeSkin(engine::ui::Skin::Card, kHintW, kHintH));
    hintLabel_ = engine::text::TextField::create(kHintW - 16, kHintH, hintText_, "PUSAB", 22,
                                                 theme.textColor);
    hintLabel_->setX(8);
    hint_->addChild(hintLabel_);
    const engine::Point c = centreInParent();
    // Lines up the right edges and leaves 4 above the button: for an 80 by 80 button centred at
    // 900, 500 the hint sits at 610, 410 and ends at 456, the button's top being 460.
    hint_->setPosition(c.x + upState()->width() / 2 - kHintW,
                       c.y - upState()->height() / 2 - kHintH - 4);
    holder->addChild(hint_);
    auto fade = engine::juggler().tween(hint_, kHintFadeSeconds, {}, "linear");
    // Full for 1.5 seconds, then fading for 0.8, so a hint lasts 2.3 seconds.
    fade->setDelay(kHintSeconds);
    fade->fadeTo(0);
    std::weak_ptr<engine::Sprite> weakHint = hint_;
    std::weak_ptr<HoldButton> weak = std::static_pointer_cast<HoldButton>(self());
    fade->onComplete([weak, weakHint] {
        auto me = weak.lock();
        // A later tap may have put up a new hint, which the old one's fade must not remove.
        if (me && me->hint_ == weakHint.lock()) me->removeHint();
    });
}

void HoldButton::removeHint() {
    hintLabel_.reset();
    if (auto hint = std::move(hint_)) hint->removeFromParent(true);
}

void HoldButton::dispose() {
    if (isDisposed()) return;
    // Ring and hint are not children of the button, so they are removed here, before the base
    // class disposes the rest.
    endHold();
    removeHint();
    VDButton::dispose();
}

}  // namespace sprites
