/*
 * Lets a number be changed with minus and plus buttons that repeat while held. A press steps once
 * and schedules a delayed call, which steps again and reschedules itself until release cancels it
 * or a bound is reached. Value changes go through setValue, which clamps, refreshes the text and
 * sends CHANGE, in that order.
 */
#include "engine/ui/NumericStepper.h"

#include <cmath>
#include <sstream>

#include "engine/display/Stage.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

std::shared_ptr<NumericStepper> NumericStepper::create(float minimum, float maximum, float step,
                                                       float value) {
    auto s = std::shared_ptr<NumericStepper>(new NumericStepper());
    s->init(minimum, maximum, step, value);
    return s;
}

void NumericStepper::init(float minimum, float maximum, float step, float value) {
    NumericStepper* s = this;
    Theme& t = s->theme();
    s->minus_ = t.makeSkin(Skin::Minus, 56, 59);
    s->plus_ = t.makeSkin(Skin::Plus, 56, 59);
    s->box_ = t.makeSkin(Skin::ValueBox, 80, 56);
    s->valueText_ = text::TextField::create(80, 50, "", t.fontName, t.fontSize, t.textColor, true);
    s->valueText_->setAutoScale(true);
    s->valueText_->setTouchable(false);
    s->box_->setTouchable(false);
    s->addChild(s->box_);
    s->addChild(s->valueText_);
    // Added after the box, so the buttons draw over its ends.
    s->addChild(s->minus_);
    s->addChild(s->plus_);
    s->min_ = minimum;
    // The maximum is never below the minimum, as std::clamp requires.
    s->max_ = std::max(minimum, maximum);
    s->step_ = step;
    s->value_ = s->clampValue(value);
    s->layoutControl();
    NumericStepper* raw = this;
    auto listen = [raw](const Scale9ImagePtr& button, int dir) {
        // A raw pointer, because a shared one stored in the button's own listener would keep the
        // button alive in a cycle.
        DisplayObject* b = button.get();
        button->addEventListener(Event::TOUCH, [raw, b, dir](Event& ev) {
            auto& e = static_cast<TouchEvent&>(ev);
            const Touch* t = e.getTouch(b);
            if (!t || !raw->enabled()) return;
            if (t->phase == TouchPhase::Began) raw->press(dir);
            if (t->phase == TouchPhase::Ended) raw->release();
        });
    };
    listen(minus_, -1);
    listen(plus_, +1);
}

float NumericStepper::clampValue(float v) const {
    if (!std::isfinite(v)) v = min_;
    double x = std::clamp<double>(v, min_, max_);
    // Rounding to six decimals stops float error building up over many steps: 1.2345678 becomes
    // 1.234568.
    return static_cast<float>(std::round(x * 1e6) / 1e6);
}

void NumericStepper::setValue(float v) {
    float c = clampValue(v);
    if (c == value_) return;
    value_ = c;
    layoutControl();
    dispatchEventWith(Event::CHANGE);
}

void NumericStepper::setRange(float minimum, float maximum) {
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    // Clamps the present value to the new range, sending CHANGE if that moves it.
    setValue(value_);
    layoutControl();
}

void NumericStepper::setStep(float step) {
    step_ = step;
}

void NumericStepper::setFormatter(std::function<std::string(float)> f) {
    formatter_ = std::move(f);
    layoutControl();
}

std::string NumericStepper::displayText() const {
    if (formatter_) return formatter_(value_);
    std::ostringstream o;
    o << value_;
    return o.str();
}

void NumericStepper::press(int direction) {
    // Cancels a repeat still pending from an earlier press, so two chains never run together.
    release();
    direction_ = direction;
    (direction < 0 ? minus_ : plus_)->setColor(0xD8D0E0);  // pressed look
    setValue(value_ + direction * step_);
    // The first wait uses kRepeatDelay, later ones kRepeatInterval. Without a stage there is no
    // juggler, so the press steps just once.
    if (Stage* st = stage())
        pending_ = st->juggler().delayedCall(*this, kRepeatDelay, [this] { repeat(); });
}

void NumericStepper::repeat() {
    if (direction_ == 0) return;
    // With a maximum of 10 and a step of 4, a press at 8 stops at 10; the next repeat changes
    // nothing and ends the chain.
    float before = value_;
    setValue(value_ + direction_ * step_);
    // At a bound there is nothing more to do until the next press.
    if (value_ == before) return;
    if (Stage* st = stage())
        pending_ = st->juggler().delayedCall(*this, kRepeatInterval, [this] { repeat(); });
}

void NumericStepper::release() {
    direction_ = 0;
    pending_.cancel();
    minus_->setColor(0xFFFFFF);
    plus_->setColor(0xFFFFFF);
}

void NumericStepper::layoutControl() {
    // The parts do not exist until init has made them.
    if (!valueText_) return;
    float w = controlWidth(), h = controlHeight();
    float b = std::min(56.f, h);
    minus_->setSize(b, b + 3);
    plus_->setSize(b, b + 3);
    minus_->setPosition(0, (h - b) / 2 - 1);
    plus_->setPosition(w - b, (h - b) / 2 - 1);
    // The box reaches 8 units under each button, hence the 16. At 200 x 60, b is 56 and the box is
    // 200 - 112 + 16 = 104 wide, from 48 to 152, while the buttons end at 56 and start at 144.
    float boxW = std::max(10.f, w - 2 * b + 16);
    box_->setSize(boxW, b - 4);
    box_->setPosition(b - 8, (h - b) / 2 + 2);
    valueText_->setSize(boxW - 24, b - 10);
    valueText_->setPosition(b + 4, (h - b) / 2 + 4);
    valueText_->setText(displayText());
    minus_->setUseHandCursor(enabled());
    plus_->setUseHandCursor(enabled());
}

}  // namespace engine::ui
