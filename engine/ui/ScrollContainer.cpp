/*
 * Scrolls a set of items inside a clipped viewport by finger drag, inertia and mouse wheel.
 * validate measures and places the items and updates contentSize_, from which maxFor gives the
 * scroll range; apply then turns scroll_ into the content's position and the bars' geometry.
 * handle and wheel record what the user wants, while step, called on each ENTER_FRAME, advances
 * the glide, the coasting or the fading of the bars. The flags dragging_, animating_ and wheeling_
 * say which of these moves the content, and finish ends a motion.
 */
#include "engine/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/WheelEvent.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Theme.h"

namespace engine::ui {
namespace {
constexpr float kDragThreshold = 8;  // units a finger moves before a touch becomes a scroll
constexpr float kRestSpeed = 12;     // units per second below which inertia stops
constexpr double kFriction = 0.06;   // speed kept after one second of coasting
constexpr float kSpring = 14;        // how fast an overscrolled edge returns
constexpr float kWheelGlide = 16;    // how fast a wheel step's glide closes on its target
// Returns a reference, so the loops over both axes can write x (axis 0) or y through the same
// code.
float& axisOf(Point& p, int axis) {
    return axis == 0 ? p.x : p.y;
}
}  // namespace

std::shared_ptr<ScrollContainer> ScrollContainer::create(float width, float height,
                                                         std::shared_ptr<Layout> layout) {
    auto s = std::shared_ptr<ScrollContainer>(new ScrollContainer());
    s->viewport_ = Sprite::create();
    s->content_ = Sprite::create();
    s->viewport_->addChild(s->content_);
    s->addChild(s->viewport_);
    Theme& t = s->theme();
    s->vBar_ = t.makeSkin(Skin::ScrollBar, 8, 40);
    s->hBar_ = t.makeSkin(Skin::ScrollBar, 40, 8);
    // The bars only indicate the position: they take no touches and start transparent until a
    // scroll sets barAlpha_.
    for (auto& b : {s->vBar_, s->hBar_}) {
        b->setTouchable(false);
        b->setAlpha(0);
        s->addChild(b);
    }
    s->layout_ = std::move(layout);
    s->setSize(width, height);
    // A raw pointer is enough because the listeners belong to the container; a shared one would
    // make it own itself.
    ScrollContainer* raw = s.get();
    s->onTouch([raw](TouchEvent& e) { raw->handle(e); });
    s->addEventListener(WheelEvent::WHEEL, [raw](Event& e) { raw->wheel(static_cast<WheelEvent&>(e)); });
    s->addEventListener(Event::ENTER_FRAME, [raw](Event& e) {
        raw->step(static_cast<EnterFrameEvent&>(e).passedTime());
    });
    s->layoutControl();
    return s;
}

DisplayObject& ScrollContainer::addItem(const DisplayObjectPtr& item) {
    if (!item) throw std::logic_error("ScrollContainer: the item is null");
    items_.push_back(item);
    content_->addChild(item);
    dirty_ = true;
    // Placing at once means that the item's position and the scroll range are current when this
    // returns.
    validate();
    return *item;
}

DisplayObjectPtr ScrollContainer::removeItem(DisplayObject* item, bool dispose) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](auto& p) { return p.get() == item; });
    if (it == items_.end()) return nullptr;
    // Holds the item through the erase and the removal so that it can still be returned.
    DisplayObjectPtr keep = *it;
    items_.erase(it);
    content_->removeChild(item, dispose);
    dirty_ = true;
    validate();
    return keep;
}

void ScrollContainer::setLayout(std::shared_ptr<Layout> layout) {
    layout_ = std::move(layout);
    dirty_ = true;
    validate();
}

void ScrollContainer::setPadding(Padding p) {
    padding_ = p;
    dirty_ = true;
    validate();
}

void ScrollContainer::setBackground(DisplayObjectPtr background) {
    if (background_) removeChild(background_.get());
    background_ = std::move(background);
    if (background_) {
        background_->setTouchable(true);
        // Index 0 puts it behind the viewport, and as a child of the container rather than of the
        // content it stays still while the items scroll.
        addChildAt(background_, 0);
    }
    layoutControl();
}

void ScrollContainer::setHorizontalScrollPolicy(Policy p) {
    hPolicy_ = p;
    // Setting the current position again applies the new policy: Off resets this axis to 0,
    // otherwise it is clamped to the range.
    setHorizontalScrollPosition(scroll_.x);
}
void ScrollContainer::setVerticalScrollPolicy(Policy p) {
    vPolicy_ = p;
    setVerticalScrollPosition(scroll_.y);
}
void ScrollContainer::setHasScrollBars(bool on) {
    scrollBars_ = on;
    apply();
}

void ScrollContainer::validate() {
    // Nested groups settle first, since their width and height are compared with the stored sizes
    // below.
    for (auto& it : items_) LayoutGroup::settle(*it);
    // Sizes are compared on each call because an item does not report that it has grown; if
    // nothing differs, the layout is skipped.
    bool changed = dirty_ || sizes_.size() != items_.size();
    if (!changed)
        for (std::size_t i = 0; i < items_.size() && !changed; ++i)
            changed = sizes_[i] != std::make_pair(items_[i]->width(), items_[i]->height());
    if (!changed) return;
    std::vector<DisplayObject*> raw;
    for (auto& it : items_) raw.push_back(it.get());
    float innerW = std::max(0.f, controlWidth() - padding_.left - padding_.right);
    // Vertical-only content is laid out in the view's width.
    Point laid = layout_ ? layout_->arrange(raw, hPolicy_ == Policy::Off ? innerW : 0, 0) : Point{};
    // Measured in the content's own space, so the scroll offset does not count. The larger of this
    // and the layout's result is kept: items ending at 300 with a laid-out height of 320, padding
    // included, give 320.
    Rect b = content_->getBounds(content_.get());
    contentSize_ = {std::max(0.f, b.right()), std::max(0.f, b.bottom())};
    contentSize_ = {std::max(contentSize_.x, laid.x), std::max(contentSize_.y, laid.y)};
    sizes_.clear();
    for (auto& it : items_) sizes_.emplace_back(it->width(), it->height());
    dirty_ = false;
    // A drag or spring-back may hold the offset outside the range on purpose, so clamping now
    // would make the content jump.
    if (!dragging_ && !animating_) {
        scroll_.x = std::clamp(scroll_.x, 0.f, maxFor(0));
        scroll_.y = std::clamp(scroll_.y, 0.f, maxFor(1));
    }
    apply();
}

// How far the content can move: 900 of content with 10 of padding on both sides in a view of 400
// gives 520, and content that fits gives 0. It neither validates nor looks at the policy; the
// public getters do both.
float ScrollContainer::maxFor(int axis) {
    float view = axis == 0 ? controlWidth() : controlHeight();
    float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    return std::max(0.f, axisOf(contentSize_, axis) + pad - view);
}

float ScrollContainer::maxVerticalScrollPosition() {
    validate();
    return vPolicy_ == Policy::Off ? 0 : maxFor(1);
}
float ScrollContainer::maxHorizontalScrollPosition() {
    validate();
    return hPolicy_ == Policy::Off ? 0 : maxFor(0);
}

bool ScrollContainer::canScroll(int axis) {
    Policy p = axis == 0 ? hPolicy_ : vPolicy_;
    if (p == Policy::Off) return false;
    // On lets content that fits be dragged too; with a range of 0 that is only the elastic pull.
    return p == Policy::On || maxFor(axis) > 0;
}

void ScrollContainer::setVerticalScrollPosition(float v) {
    validate();
    animating_ = false;
    velocity_ = {};
    // NaN or infinity counts as 0, because std::clamp would let a NaN through into the content's
    // position.
    scroll_.y =
        vPolicy_ == Policy::Off ? 0 : std::clamp(std::isfinite(v) ? v : 0.f, 0.f, maxFor(1));
    apply();
}

void ScrollContainer::setHorizontalScrollPosition(float h) {
    validate();
    animating_ = false;
    velocity_ = {};
    scroll_.x =
        hPolicy_ == Policy::Off ? 0 : std::clamp(std::isfinite(h) ? h : 0.f, 0.f, maxFor(0));
    apply();
}

void ScrollContainer::setClipInsets(Padding insets) {
    clipInsets_ = insets;
    layoutControl();
}

void ScrollContainer::layoutControl() {
    // Nothing can be laid out until create has made the viewport.
    if (!viewport_) return;
    float w = controlWidth(), h = controlHeight();
    const Padding& in = clipInsets_;
    // The insets narrow only the visible area; the scroll range still uses the full control size.
    viewport_->setClipRect(Rect{in.left, in.top, std::max(0.f, w - in.left - in.right),
                                std::max(0.f, h - in.top - in.bottom)});
    if (background_) {
        background_->setPosition(0, 0);
        background_->setWidth(w);
        background_->setHeight(h);
    }
    // The size feeds both the layout width and the scroll range, so the items are placed again
    // even if none of them changed.
    dirty_ = true;
    validate();
}

void ScrollContainer::apply() {
    if (!content_) return;
    // A growing scroll_ moves the content left and up.
    content_->setPosition(padding_.left - scroll_.x, padding_.top - scroll_.y);
    float w = controlWidth(), h = controlHeight();
    // Bars: length by the visible fraction, shrinking while overscrolled.
    for (int axis = 0; axis < 2; ++axis) {
        Scale9Image& bar = axis == 0 ? *hBar_ : *vBar_;
        float view = axis == 0 ? w : h, max = maxFor(axis), total = view + max;
        bool show = scrollBars_ && max > 0 && (axis == 0 ? hPolicy_ : vPolicy_) != Policy::Off;
        bar.setVisible(show);
        if (!show) continue;
        float pos = axisOf(scroll_, axis);
        float over = pos < 0 ? -pos : pos > max ? pos - max : 0;
        // With a view of 400 and a max of 400 the bar is 400 * 400 / 800 = 200 long; pulled 50
        // past an end it shrinks to 150. It stays at least 16 long to remain visible.
        float len = std::max(16.f, view * view / total - over);
        // Leaves 4 units free at both ends: in the same example the bar starts at 4 and, fully
        // scrolled, at 196, ending at 396.
        float at = std::clamp(pos / std::max(1.f, max), 0.f, 1.f) * (view - len - 8) + 4;
        if (axis == 0) {
            bar.setSize(len, 8);
            bar.setPosition(at, h - 11);
        } else {
            bar.setSize(8, len);
            bar.setPosition(w - 11, at);
        }
        bar.setAlpha(barAlpha_);
    }
}

void ScrollContainer::handle(TouchEvent& e) {
    if (!enabled()) return;
    // While touchId_ is -1 only a Began is taken; after that only the same finger is followed, so
    // a second one cannot disturb the drag.
    const Touch* t = touchId_ >= 0 ? e.getTouch(this, std::nullopt, touchId_)
                                   : e.getTouch(this, TouchPhase::Began);
    if (!t) return;
    Point p{t->globalX, t->globalY};
    switch (t->phase) {
        case TouchPhase::Began:
            touchId_ = t->id;
            touchStart_ = p;
            scrollStart_ = scroll_;
            lastPos_ = p;
            lastTime_ = e.timestamp();
            velocity_ = {};
            // A finger on a coasting or gliding list catches it.
            if (wheeling_) {
                wheeling_ = false;
                dragging_ = true;
            }
            // Going straight to dragging_ skips the threshold. Even a release without a move then
            // sets animating_, so step reaches finish and the scroll already under way gets its
            // SCROLL_COMPLETE.
            if (animating_) {
                animating_ = false;
                dragging_ = true;
            }
            break;
        case TouchPhase::Moved: {
            if (!dragging_) {
                // An axis that cannot scroll counts as 0, so a sideways swipe on a vertical list
                // does not start a drag.
                float dx = canScroll(0) ? p.x - touchStart_.x : 0;
                float dy = canScroll(1) ? p.y - touchStart_.y : 0;
                if (std::hypot(dx, dy) < kDragThreshold) break;
                dragging_ = true;
                // Measuring restarts where the threshold was crossed, otherwise the content would
                // jump by the distance already moved.
                touchStart_ = p;
                scrollStart_ = scroll_;
                if (!scrolling_) {
                    scrolling_ = true;
                    dispatchEventWith(Event::SCROLL_START);
                }
            }
            for (int axis = 0; axis < 2; ++axis) {
                if (!canScroll(axis)) continue;
                // The content follows the finger: from a start of 100, a finger moving up from 200
                // to 170 gives 100 - (170 - 200) = 130.
                float target =
                    axisOf(scrollStart_, axis) - (axisOf(p, axis) - axisOf(touchStart_, axis));
                float max = maxFor(axis);
                // Past an end the content follows the finger only partly.
                if (target < 0) target *= elasticity_;
                // With an elasticity_ of 0.5 and a max of 500, a target of 540 becomes 520.
                if (target > max) target = max + (target - max) * elasticity_;
                axisOf(scroll_, axis) = target;
            }
            double dt = e.timestamp() - lastTime_;
            // Two moves with the same timestamp would divide by zero.
            if (dt > 0) {
                // Negated because scroll_ grows as the finger moves left or up. Blended below, a
                // kept speed of 100 and a new one of 200 give 160.
                Point v{static_cast<float>(-(p.x - lastPos_.x) / dt),
                        static_cast<float>(-(p.y - lastPos_.y) / dt)};
                // Smooth the speed over the last few moves.
                velocity_ = {velocity_.x * 0.4f + v.x * 0.6f, velocity_.y * 0.4f + v.y * 0.6f};
            }
            lastPos_ = p;
            lastTime_ = e.timestamp();
            barAlpha_ = 1;
            apply();
            break;
        }
        case TouchPhase::Stationary:
            // A finger that has rested this long should not fling the content when it lifts.
            if (e.timestamp() - lastTime_ > 0.1) velocity_ = {};
            break;
        case TouchPhase::Ended:
            touchId_ = -1;
            if (dragging_) {
                dragging_ = false;
                // Checked again because the finger may lift without a Stationary event after its
                // last move.
                if (e.timestamp() - lastTime_ > 0.1) velocity_ = {};
                if (!canScroll(0)) velocity_.x = 0;
                if (!canScroll(1)) velocity_.y = 0;
                // Set even at zero speed: step still has to spring back an overscrolled edge and
                // call finish.
                animating_ = true;
            }
            break;
        case TouchPhase::Hover:
            break;
    }
}

void ScrollContainer::wheel(WheelEvent& e) {
    // A finger on the list takes precedence over the wheel.
    if (!enabled() || dragging_ || touchId_ >= 0) return;
    bool vertical = canScroll(1), horizontal = canScroll(0);
    // A list that only moves sideways takes the ordinary wheel as well.
    float dx = e.deltaX(), dy = -e.deltaY();
    if (!vertical && horizontal && dx == 0) std::swap(dx, dy);
    // Steps add to the pending target, not to the position reached so far, so quick turns of the
    // wheel cover their full distance.
    Point from = wheeling_ ? wheelTarget_ : scroll_;
    Point to = from;
    if (horizontal) to.x = std::clamp(from.x + dx * WHEEL_STEP, 0.f, maxFor(0));
    if (vertical) to.y = std::clamp(from.y + dy * WHEEL_STEP, 0.f, maxFor(1));
    // At its end (or with nothing to scroll) the list lets an outer one have the step.
    if (to.x == from.x && to.y == from.y) return;
    e.stopPropagation();
    // The glide replaces any coasting, whose leftover speed must not resume afterwards.
    animating_ = false;
    velocity_ = {};
    wheelTarget_ = to;
    wheeling_ = true;
    barAlpha_ = 1;
    if (!scrolling_) {
        scrolling_ = true;
        dispatchEventWith(Event::SCROLL_START);
    }
}

void ScrollContainer::step(double dt) {
    if (dirty_) validate();
    if (wheeling_) {
        // At 60 frames a second k is about 0.27, so 60 units to go become 44. The cap at 1 makes a
        // long frame land on the target instead of passing it.
        float k = std::min(1.f, static_cast<float>(dt) * kWheelGlide);
        bool there = true;
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axisOf(scroll_, axis);
            float target = axisOf(wheelTarget_, axis);
            pos += (target - pos) * k;
            // Each frame covers only a fraction of the rest, so without this snap the glide would
            // trail on in ever smaller steps.
            if (std::fabs(target - pos) < 0.5f)
                pos = target;
            else
                there = false;
        }
        apply();
        if (there) {
            wheeling_ = false;
            finish();
        }
        return;
    }
    if (!animating_) {
        if (!dragging_ && barAlpha_ > 0) {
            // A fully opaque bar fades out in a third of a second once nothing moves.
            barAlpha_ = std::max(0.f, barAlpha_ - static_cast<float>(dt) * 3);
            apply();
        }
        return;
    }
    float fdt = static_cast<float>(dt);
    bool resting = true;
    for (int axis = 0; axis < 2; ++axis) {
        float& pos = axisOf(scroll_, axis);
        float& v = axisOf(velocity_, axis);
        // An axis that can no longer scroll gets a range of 0, so an offset left on it is pulled
        // back to the start.
        float max = canScroll(axis) ? maxFor(axis) : 0;
        if (pos < 0 || pos > max) {
            // Out of range: coasting brakes hard, then the edge springs back.
            float edge = pos < 0 ? 0 : max;
            // About 40% of the speed is left after 0.1 seconds out of range.
            v *= static_cast<float>(std::pow(0.0001, dt));
            pos += v * fdt;
            pos += (edge - pos) * std::min(1.f, fdt * kSpring);
            // Both must hold: content that has just crossed the edge at speed is close to it but
            // must not stop there.
            if (std::fabs(edge - pos) < 0.5f && std::fabs(v) < 60) {
                pos = edge;
                v = 0;
            } else {
                resting = false;
            }
        } else if (std::fabs(v) > kRestSpeed) {
            pos += v * fdt;
            // Raising to the power dt makes the decay independent of the frame rate: 1000 units
            // per second fall to 60 after one second and reach kRestSpeed after about 1.6.
            v *= static_cast<float>(std::pow(kFriction, dt));
            resting = false;
        } else {
            v = 0;
        }
    }
    apply();
    // Both axes must be at rest, so one may still spring back after the other has stopped.
    if (resting) finish();
}

void ScrollContainer::finish() {
    animating_ = false;
    velocity_ = {};
    if (scrolling_) {
        // Cleared before dispatching, so a listener that starts a new scroll gets a SCROLL_START
        // of its own.
        scrolling_ = false;
        dispatchEventWith(Event::SCROLL_COMPLETE);
    }
}

void ScrollContainer::render(Painter& painter) {
    // step validates only when dirty_ is set; this call catches items that changed size by
    // themselves before they are drawn.
    validate();
    Control::render(painter);
}

}  // namespace engine::ui
