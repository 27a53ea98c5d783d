/*
 * Runs a loop of callbacks: waitThenCycle() waits, then light() fades in arrow 2, 1 and 0 in turn,
 * darkens all three and waits again. With four steps of 0.66 s, a round takes about 2.6 s. Either
 * wait_ or tween_ carries the loop at a given moment, so start() and stop() have to end both.
 */
#include "widgets/ScrollIndicator.h"

#include "Assets.h"
#include "engine/anim/Tween.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/VerticalLayout.h"
#include "settings/Settings.h"

namespace sprites {

std::shared_ptr<ScrollIndicator> ScrollIndicator::create() {
    auto s = std::shared_ptr<ScrollIndicator>(new ScrollIndicator());
    s->init();
    return s;
}

void ScrollIndicator::init() {
    auto texture = Assets::getAtlas()->getTexture("3dArrowTip");
    auto layout = std::make_shared<engine::ui::VerticalLayout>();
    layout->horizontalAlign = engine::ui::HorizontalAlign::Left;
    auto group = engine::ui::LayoutGroup::create(layout);
    group->setMinWidth(100);
    // Top to bottom, each smaller than the one above.
    constexpr float kScales[3] = {1.0f, 0.9f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        auto arrow = VDImage::create(texture);
        arrow->setScale(kScales[i]);
        arrow->setAlpha(0);
        group->addItem(arrow);
        arrows_[i] = arrow;
    }
    group->validate();
    addChild(group);
    setAlpha(0.5f);
    // self() needs an owning shared_ptr, which is why create() calls init() after construction.
    std::weak_ptr<ScrollIndicator> weak = std::static_pointer_cast<ScrollIndicator>(self());
    touchListener_ = addEventListener(engine::Event::TOUCH, [weak](engine::Event& e) {
        if (auto me = weak.lock()) me->onTouch(static_cast<engine::TouchEvent&>(e));
    });
    waitThenCycle();
}

// The setting is read again on every round, so switching to still hints takes effect when the
// current round ends. After that nothing is scheduled, and only start() can set the arrows
// blinking again.
void ScrollIndicator::waitThenCycle() {
    // Still hints: the arrows stand lit, nothing blinks.
    if (Settings::hasStillHints()) {
        for (auto& a : arrows_) a->setAlpha(1);
        return;
    }
    std::weak_ptr<ScrollIndicator> weak = std::static_pointer_cast<ScrollIndicator>(self());
    wait_ = engine::juggler().delayedCall(*this, DELAY, [weak] {
        if (auto me = weak.lock()) me->light(2);
    });
}

void ScrollIndicator::light(int index) {
    std::weak_ptr<ScrollIndicator> weak = std::static_pointer_cast<ScrollIndicator>(self());
    tween_ =
        engine::juggler().tween(arrows_[index], DELAY, {{"alpha", 1.0f}}, engine::Ease::OutSine);
    tween_->onComplete([weak, index] {
        auto me = weak.lock();
        if (!me) return;
        me->tween_.reset();
        if (index > 0) {
            me->light(index - 1);
            return;
        }
        for (auto& a : me->arrows_) a->setAlpha(0);
        me->waitThenCycle();
    });
}

void ScrollIndicator::start() {
    wait_.cancel();
    // Left running, the old fade would light its arrow again and its end would carry on a second
    // loop beside the new one.
    if (tween_) tween_->kill();
    tween_.reset();
    for (auto& a : arrows_) a->setAlpha(0);
    waitThenCycle();
    setVisible(true);
}

void ScrollIndicator::stop() {
    wait_.cancel();
    if (tween_) tween_->kill();
    tween_.reset();
    setVisible(false);
}

void ScrollIndicator::onTouch(engine::TouchEvent& event) {
    if (!event.getTouch(this, engine::TouchPhase::Began)) return;
    stop();
    // Only the first touch is listened for; if start() is called afterwards, the arrows stay until
    // stop().
    removeEventListener(engine::Event::TOUCH, touchListener_);
}

}  // namespace sprites
