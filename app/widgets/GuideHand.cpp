/*
 * Builds a pointing hand, places it beside an optional anchor, and runs its bounce, colour changes
 * and tooltip. init() turns, mirrors and positions the picture once; the motion begins only after
 * the hand is on the stage, through onAdded(). From there bounce() runs one endless tween, while
 * nextColor() starts a new tween each time the last one completes. stopTweens() ends both and the
 * pending start when the hand leaves the stage, so coming back starts them anew. Callbacks hold
 * the hand weakly and do nothing once it is gone.
 */
#include "widgets/GuideHand.h"

#include <numbers>

#include "Assets.h"
#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/input/TouchEvent.h"
#include "engine/ui/Callout.h"
#include "settings/Settings.h"

namespace sprites {

std::shared_ptr<GuideHand> GuideHand::create(std::shared_ptr<engine::DisplayObject> anchor,
                                             int direction, float scale, int hand, bool doTween,
                                             bool doTweenColor) {
    // Two steps, because init() takes weak references from self(), which needs an object already
    // owned by a shared pointer.
    auto g = std::shared_ptr<GuideHand>(new GuideHand());
    g->init(std::move(anchor), direction, scale, hand, doTween, doTweenColor);
    return g;
}

void GuideHand::init(std::shared_ptr<engine::DisplayObject> anchor, int direction, float scale,
                     int hand, bool doTween, bool doTweenColor) {
    direction_ = direction;
    doTween_ = doTween;
    doTweenColor_ = doTweenColor;
    auto atlas = Assets::getAtlas();
    hand_ =
        engine::Image::create(atlas->getTexture(hand == HANDDRAG2UP ? "HandDrag2Up" : "HandPoint"));
    if (hand == HANDPOINTLEFT) {
        // Mirrored in place, so it keeps its box and points the other way.
        hand_->setScaleX(-1);
        // A picture 60 wide spans -60 to 0 after the flip; moving it by its width brings it back
        // to 0 to 60.
        hand_->setX(hand_->quadWidth());
    }
    addChild(hand_);
    setScale(scale);

    if (anchor) {
        hasAnchor_ = true;
        anchor_ = anchor;
        constexpr float kQuarter = std::numbers::pi_v<float> / 2;
        switch (direction_) {
            case RIGHT:
                setRotation(-kQuarter);
                // Negates the scale set above instead of writing -1, so the requested size
                // survives the mirroring. A setScale() after this would undo the mirror.
                setScaleX(-scaleX());
                break;
            case LEFT:
                setRotation(kQuarter);
                break;
            case DOWN:
                setRotation(2 * kQuarter);
                break;
            default:
                break;
        }
        // Height of the hand as its parent sees it, so it has to be measured after turning and
        // scaling: a 60 by 100 picture given a quarter turn is 60 high here.
        float handHeight = transformationMatrix().transformRect(getBounds(this)).height;
        // Read once, in the coordinates of the anchor's parent. The hand belongs in that same
        // space and doesn't follow an anchor that moves later.
        float ax = anchor->x(), ay = anchor->y(), aw = anchor->width(), ah = anchor->height();
        switch (direction_) {
            case RIGHT:
                // Centres the hand on the anchor's height: with the anchor at y 100, 80 high, and
                // a hand 60 high, y is 100 + (80 - 60) / 2 = 110.
                setPosition(ax + aw, ay + (ah - handHeight) / 2);
                break;
            case LEFT:
                setPosition(ax, ay + (ah - handHeight) / 2);
                break;
            case UP:
                setPosition(ax + aw, ay + ah + handHeight / 2);
                break;
            case DOWN:
                setPosition(ax + aw, ay + (ah - handHeight) / 2);
                break;
            default:
                break;
        }
        // Rest position for an anchored hand; without an anchor it is read when the motion starts.
        start_ = {x(), y()};
    }
    setShadow(1);

    // The hand owns these listeners, so a strong pointer in them would keep it alive forever.
    std::weak_ptr<GuideHand> weak = std::static_pointer_cast<GuideHand>(self());
    addEventListener(engine::Event::ADDED_TO_STAGE, [weak](engine::Event&) {
        if (auto me = weak.lock()) me->onAdded();
    });
    addEventListener(engine::Event::REMOVED_FROM_STAGE, [weak](engine::Event&) {
        if (auto me = weak.lock()) me->stopTweens();
    });
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
        if (auto me = weak.lock()) me->onTouch(static_cast<engine::TouchEvent&>(e));
    });
}

// Also runs during the bounce as the tween's setter. Before the first call there is no filter, the
// cast gives null, and one is created.
void GuideHand::setShadow(float distance) {
    shadow_ = distance;
    // The same shadow at a new distance looks exactly like a fresh one and costs nothing per
    // frame while the hand bounces.
    if (auto* f = dynamic_cast<engine::DropShadowFilter*>(filter().get()))
        f->setDistance(distance);
    else
        setFilter(engine::DropShadowFilter::create(distance, 0.785f, 0x000000, 0.5f, 1, 0.5f));
}

void GuideHand::onAdded() {
    // Clears what an earlier stay on the stage left, so that two bounces never run on one hand.
    stopTweens();
    std::weak_ptr<GuideHand> weak = std::static_pointer_cast<GuideHand>(self());
    pending_ = engine::juggler().delayedCall(*this, 0.2, [weak] {
        auto me = weak.lock();
        if (!me) return;
        // Without moving hints the hand points, still and in one colour.
        const bool moving = !Settings::hasStillHints();
        if (me->doTween_ && moving) {
            // Taken after the delay, so a hand without an anchor may still be placed just after it
            // is added.
            if (!me->hasAnchor_) me->start_ = {me->x(), me->y()};
            me->bounce();
        }
        if (me->doTweenColor_ && moving) me->nextColor();
    });
}

// Works at any time, even before anything has started. Resetting motion_ is also what makes
// isBouncing() false.
void GuideHand::stopTweens() {
    pending_.cancel();
    if (motion_) motion_->kill();
    if (color_) color_->kill();
    motion_.reset();
    color_.reset();
}

void GuideHand::bounce() {
    std::weak_ptr<GuideHand> weak = std::static_pointer_cast<GuideHand>(self());
    float dx = 0, dy = 0;
    switch (direction_) {
        case RIGHT:
            dx = LEN;
            break;
        case LEFT:
            dx = -LEN;
            break;
        case UP:
            dy = LEN;
            break;
        case DOWN:
            dy = -LEN;
            break;
        default:
            break;
    }
    // Starts from rest with shadow 2, from which the tween below takes the shadow to 10 at the far
    // end, as if the hand lifted. A run lasts 0.42 seconds, so out and back take 0.84.
    setPosition(start_.x, start_.y);
    setShadow(2);
    // Out with sine-out easing; every other run plays backwards, which is the sine-in way back.
    // One endless tween keeps the period exact: leftover time of a run goes into the next.
    motion_ = engine::juggler().tween(*this, DUR, {}, engine::Ease::OutSine);
    motion_->moveTo(start_.x + dx, start_.y + dy)
        .animate(
            [weak] {
                auto me = weak.lock();
                return me ? me->shadow_ : 0.0f;
            },
            [weak](float v) {
                if (auto me = weak.lock()) me->setShadow(v);
            },
            10.0f)
        .setRepeatCount(0)
        .setReverse(true);
}

int GuideHand::luminance(std::uint32_t rgb) {
    // The weights add up to 1 and the cast drops the fraction: pure green, 0x00FF00, gives 182,
    // pure red 54.
    double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return static_cast<int>(0.2126 * r + 0.7152 * g + 0.0722 * b);
}

std::uint32_t GuideHand::drawLightColor(const std::function<double()>& random) {
    for (;;) {
        // Needs values from 0 up to but not including 1, and a source that varies: one stuck at
        // 0.5 gives 127 in each channel, too dark, and the loop would not end.
        auto channel = [&] { return static_cast<std::uint32_t>(random() * 255); };
        std::uint32_t r = channel(), g = channel(), b = channel();
        std::uint32_t rgb = (r << 16) | (g << 8) | b;
        if (luminance(rgb) >= 128) return rgb;
    }
}

void GuideHand::nextColor() {
    std::weak_ptr<GuideHand> weak = std::static_pointer_cast<GuideHand>(self());
    // Tints the picture, not the whole sprite. Replacing color_ on each round keeps stopTweens()
    // pointed at the tween that is running.
    color_ = engine::juggler().tween(hand_, 2.4, {});
    color_->tintTo(drawLightColor([] { return engine::Random::next(); }));
    color_->onComplete([weak] {
        if (auto me = weak.lock()) me->nextColor();
    });
}

void GuideHand::onTouch(engine::TouchEvent& event) {
    if (!toolTip || !event.getTouch(this, engine::TouchPhase::Began)) return;
    showToolTip();
}

void GuideHand::showToolTip() {
    if (!toolTip) return;
    // There is one label to show, so the old callout gives it up before a new one takes it.
    if (auto open = callout_.lock()) open->close();
    auto anchor = anchor_.lock();
    // Points at the hand itself when there was no anchor or it no longer exists.
    engine::DisplayObject& origin = anchor ? *anchor : static_cast<engine::DisplayObject&>(*this);
    auto side =
        direction_ == DOWN ? engine::ui::Callout::Side::Right : engine::ui::Callout::Side::Any;
    auto callout = engine::ui::Callout::show(toolTip, origin, side);
    callout->setFilter(engine::DropShadowFilter::create(6, 0.785f, 0xFFFFFF));
    // The label outlives the callout so that the hand can show it again.
    std::weak_ptr<engine::DisplayObject> label = toolTip;
    callout->addEventListener(engine::Event::CLOSE, [label](engine::Event&) {
        if (auto l = label.lock()) l->removeFromParent(false);
    });
    callout_ = callout;
}

}  // namespace sprites
