/*
 * Builds a switch from two stacked tracks, two texts and a thumb, all laid out from one number,
 * position_, between 0 and 1. A tap goes through setSelected(), which changes the value and
 * dispatches CHANGE at once; step() then moves position_ towards the value on ENTER_FRAME, and
 * layoutControl() places the parts again.
 */
#include "engine/ui/ToggleSwitch.h"

#include <algorithm>

#include "engine/ui/Theme.h"

namespace engine::ui {

namespace {
constexpr float kSlideTime = 0.15f;  // seconds for a full slide
}

std::shared_ptr<ToggleSwitch> ToggleSwitch::create(bool selected) {
    auto s = std::shared_ptr<ToggleSwitch>(new ToggleSwitch());
    Theme& t = s->theme();
    s->off_ = t.makeSkin(Skin::TrackOff, 100, 50);
    s->on_ = t.makeSkin(Skin::TrackOn, 100, 50);
    s->thumb_ = t.makeSkin(Skin::Thumb, 44, 47);
    s->onText_ = text::TextField::create(50, 46, "ON", t.fontName, 16, 0xFFFFFF, true);
    s->offText_ = text::TextField::create(50, 46, "OFF", t.fontName, 16, 0x7A7394, true);
    for (auto& c : {s->off_, s->on_}) c->setTouchable(false);
    for (auto& f : {s->onText_, s->offText_}) f->setTouchable(false);
    s->addChild(s->off_);
    s->addChild(s->on_);
    s->addChild(s->onText_);
    s->addChild(s->offText_);
    s->addChild(s->thumb_);
    s->selected_ = selected;
    s->position_ = selected ? 1 : 0;
    s->layoutControl();
    // The callbacks hold a plain pointer, since a shared_ptr kept in the switch's own listeners
    // would stop it from ever being freed.
    ToggleSwitch* raw = s.get();
    s->onTap(20, [raw] { raw->setSelected(!raw->selected_); });
    s->addEventListener(Event::ENTER_FRAME, [raw](Event& e) {
        raw->step(static_cast<EnterFrameEvent&>(e).passedTime());
    });
    return s;
}

void ToggleSwitch::setSelected(bool selected, bool animate) {
    if (selected == selected_) return;
    selected_ = selected;
    if (!animate || !stage()) {
        position_ = selected ? 1 : 0;
        layoutControl();
    }
    dispatchEventWith(Event::CHANGE);
}

void ToggleSwitch::step(double dt) {
    float target = selected_ ? 1.f : 0.f;
    if (position_ == target) return;
    // A frame of 0.03 s moves the thumb by 0.2; the clamp lands exactly on the target, so the
    // equality test above ends the work.
    float d = static_cast<float>(dt) / kSlideTime;
    position_ =
        target > position_ ? std::min(target, position_ + d) : std::max(target, position_ - d);
    layoutControl();
}

void ToggleSwitch::layoutControl() {
    if (!thumb_) return;
    float w = controlWidth(), h = controlHeight();
    off_->setSize(w, h);
    on_->setSize(w, h);
    on_->setAlpha(position_);
    float size = h - 6;
    thumb_->setSize(size, size + 3);
    // At 100 by 50 the thumb is 44 wide and travels from x 3 to x 53, leaving 3 at either end.
    thumb_->setPosition(3 + (w - size - 6) * position_, 1);
    onText_->setSize(w - size - 6, h - 4);
    onText_->setPosition(4, 0);
    onText_->setAlpha(position_);
    offText_->setSize(w - size - 6, h - 4);
    offText_->setPosition(size + 2, 0);
    offText_->setAlpha(1 - position_);
    setUseHandCursor(enabled());
}

}  // namespace engine::ui
