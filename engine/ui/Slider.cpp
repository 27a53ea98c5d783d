/*
 * Maps a value in a range to a thumb position and back. Touches go through valueAt() to
 * setValue(), which snaps, stores, lays the parts out and dispatches CHANGE. setRange() and
 * setStep() push the current value through the same path, so an override of setValue() sees those
 * changes too.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <sstream>

#include "engine/ui/Theme.h"

namespace engine::ui {
namespace {
constexpr float kThumb = 46;
}

std::shared_ptr<Slider> Slider::create(float minimum, float maximum, float step, float value,
                                       float width) {
    auto s = std::shared_ptr<Slider>(new Slider());
    s->init(minimum, maximum, step, value, width);
    return s;
}

void Slider::init(float minimum, float maximum, float step, float value, float width) {
    Slider* s = this;
    Theme& t = s->theme();
    s->track_ = t.makeSkin(Skin::SliderTrack, width, 26);
    s->fill_ = t.makeSkin(Skin::SliderFill, 0, 26);
    s->thumb_ = t.makeSkin(Skin::SliderThumb, kThumb, kThumb + 3);
    s->addChild(s->track_);
    s->addChild(s->fill_);
    s->addChild(s->thumb_);
    s->min_ = minimum;
    s->max_ = std::max(minimum, maximum);
    s->step_ = step;
    // Stored directly, so building a slider dispatches no CHANGE.
    s->value_ = s->snap(value);
    s->setSize(width, 50);
    s->layoutControl();
    Slider* raw = this;
    s->onTouch([raw](TouchEvent& e) { raw->handle(e); });
}

float Slider::snap(float v) const {
    // Infinities land on the minimum as well, not on the nearer end.
    if (!std::isfinite(v)) v = min_;
    double x = std::clamp<double>(v, min_, max_);
    if (step_ > 0) {
        // The maximum is a stop of its own where the steps do not land on it (5 to 500 in
        // tens: ..., 485, 495, 500), so the end of the track always reaches it.
        const double last = min_ + std::floor((max_ - min_) / step_ + 1e-9) * step_;
        // Past the last whole step the choice is between that step and the maximum. With 5 to 500
        // in tens, last is 495: 497 goes back to 495, while 497.5 and above go to 500.
        if (x > last)
            x = (x - last) * 2 < max_ - last ? last : max_;
        else
            x = min_ + std::round((x - min_) / step_) * step_;
        // Round away the float noise of repeated steps (0.1 * 3 is 0.30000000000000004).
        x = std::round(x * 1e6) / 1e6;
        x = std::clamp<double>(x, min_, max_);
    }
    return static_cast<float>(x);
}

void Slider::setValue(float v) {
    float s = snap(v);
    if (s == value_) return;
    value_ = s;
    layoutControl();
    dispatchEventWith(Event::CHANGE);
}

void Slider::showValue(float v) {
    // The value may rest between steps until a later setValue(), setRange() or setStep() snaps it.
    float c = std::isfinite(v) ? std::clamp(v, min_, max_) : min_;
    if (c == value_) return;
    value_ = c;
    layoutControl();
    dispatchEventWith(Event::CHANGE);
}

void Slider::setRange(float minimum, float maximum) {
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    setValue(value_);
    // setValue() returns early when the value stays the same, yet the thumb must still move
    // because its place depends on the range.
    layoutControl();
}

void Slider::setStep(float step) {
    step_ = step;
    setValue(value_);
}

std::string Slider::displayText() const {
    std::ostringstream o;
    o << value_;
    return o.str();
}

float Slider::valueAt(float localX) const {
    // The inverse of layoutControl(): the thumb's centre travels from kThumb / 2 to the width less
    // kThumb / 2. At width 300 that leaves 254 points, so a touch at 150 gives (150 - 23) / 254 =
    // 0.5, the middle of the range. The lower bound of 1 avoids dividing by zero on a narrow
    // slider.
    float usable = std::max(1.f, controlWidth() - kThumb);
    float r = std::clamp((localX - kThumb / 2) / usable, 0.f, 1.f);
    return min_ + r * (max_ - min_);
}

void Slider::layoutControl() {
    if (!thumb_) return;
    float w = controlWidth(), h = controlHeight();
    // An empty range would divide by zero; the thumb then rests at the left.
    float r = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    float x = r * (w - kThumb);
    track_->setSize(w, 26);
    track_->setPosition(0, (h - 26) / 2);
    fill_->setSize(std::max(0.f, x + kThumb / 2), 26);
    fill_->setPosition(0, (h - 26) / 2);
    fill_->setVisible(x + kThumb / 2 > 8);
    thumb_->setPosition(x, (h - kThumb) / 2 - 1);
    setUseHandCursor(enabled());
}

void Slider::handle(TouchEvent& e) {
    if (!enabled()) return;
    const Touch* t = e.getTouch(this);
    if (!t) return;
    Point p = t->getLocation(this);
    switch (t->phase) {
        case TouchPhase::Began:
            dragging_ = true;
            setValue(valueAt(p.x));
            break;
        case TouchPhase::Moved:
            // Moves count once a touch has begun on an enabled slider.
            if (dragging_) setValue(valueAt(p.x));
            break;
        case TouchPhase::Ended:
            if (dragging_) setValue(valueAt(p.x));
            dragging_ = false;
            break;
        default:
            break;
    }
}

}  // namespace engine::ui
