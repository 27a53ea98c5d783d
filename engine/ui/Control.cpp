/*
 * Gives widgets a box of their own, an enabled flag and touch helpers. Changes of size or enabled
 * state end in layoutControl(), where a derived class arranges its parts. Bounds and hit tests
 * combine that box with the children.
 */
#include "engine/ui/Control.h"

#include <cmath>

#include "engine/ui/Theme.h"

namespace engine::ui {

Control::Control(float w, float h) : w_(w), h_(h) {}

Theme& Control::theme() const {
    return Theme::current();
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored first, because the two hooks below may ask enabled().
    enabled_ = enabled;
    showEnabled(enabled);
    layoutControl();
}

void Control::showEnabled(bool enabled) {
    setAlpha(enabled ? 1.f : 0.55f);
}

void Control::setSize(float w, float h) {
    // NaN, infinite and negative sizes all become 0.
    w = std::isfinite(w) ? std::max(0.f, w) : 0.f;
    h = std::isfinite(h) ? std::max(0.f, h) : 0.f;
    if (w == w_ && h == h_) return;
    w_ = w;
    h_ = h;
    layoutControl();
    setRequiresRedraw();
}

Rect Control::getBounds(const DisplayObject* targetSpace) const {
    Rect own = getTransformationMatrix(targetSpace).transformRect({0, 0, w_, h_});
    return own.united(Sprite::getBounds(targetSpace));
}

DisplayObject* Control::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Children come first; the control itself is hit only where none of them is.
    if (DisplayObject* hit = Sprite::hitTest(local)) return hit;
    return Rect{0, 0, w_, h_}.contains(local) ? this : nullptr;
}

void Control::onTouch(std::function<void(TouchEvent&)> fn) {
    addEventListener(Event::TOUCH,
                     [fn = std::move(fn)](Event& e) { fn(static_cast<TouchEvent&>(e)); });
}

void Control::onTap(float slack, std::function<void()> fn) {
    // Shared, so the press is remembered between calls of the listener.
    auto pressed = std::make_shared<bool>(false);
    onTouch([this, slack, pressed, fn = std::move(fn)](TouchEvent& e) {
        if (!enabled()) return;
        const Touch* t = e.getTouch(this);
        if (!t) return;
        if (t->phase == TouchPhase::Began) *pressed = true;
        if (t->phase != TouchPhase::Ended || !*pressed) return;
        *pressed = false;
        Point at = t->getLocation(this);
        // With a slack of 10, a 100 by 40 control accepts a release from -10 to 110 across and -10
        // to 50 down.
        if (Rect{-slack, -slack, controlWidth() + 2 * slack, controlHeight() + 2 * slack}.contains(at)) fn();
    });
}

}  // namespace engine::ui
