/*
 * Places, measures, hit-tests and draws one node of the display tree and keeps the change stamps
 * that let a filter reuse its output. A placement setter that gets a new value advances a shared
 * clock and stamps the ancestors; setRequiresRedraw stamps the object as well. Geometry rests on
 * transformationMatrix, which getTransformationMatrix chains along the parent links. Drawing
 * enters through renderChild or drawWith, and both wrap render() or the filter's drawing in a
 * pushed painter state. The parent link is a raw pointer that the container sets and clears.
 */
#include "engine/display/DisplayObject.h"

#include <cxxabi.h>

#include <array>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/render/Painter.h"

namespace engine {

// Shared by all objects and only ever increased, so a larger stamp means a later change. The
// constructor advances it first, so no object keeps the stamp 0.
std::uint64_t DisplayObject::changeClock_ = 0;

DisplayObject::DisplayObject() { setRequiresRedraw(); }
// dispose() resets filter_, so a filter disposed there is not disposed again here.
DisplayObject::~DisplayObject() {
    if (filter_) filter_->dispose();
}

// Use this when the object's own picture changes; for a mere move it would make the object's
// filter redo its work.
void DisplayObject::setRequiresRedraw() {
    ++changeClock_;
    for (DisplayObject* o = this; o; o = o->parent_) {
        if (o->lastChange_ == changeClock_) break;
        o->lastChange_ = changeClock_;
    }
}

// How an object is placed changes what its parent shows, not the object's own picture: a
// filter on the object keeps its output when only the object moves.
void DisplayObject::setPlacementChanged() {
    ++changeClock_;
    for (DisplayObject* o = parent_; o; o = o->parent_) {
        if (o->lastChange_ == changeClock_) break;
        o->lastChange_ = changeClock_;
    }
}

// An equal value returns before the clock advances, so filters above the object keep their output
// when a setter is called again with the same number.
#define ENGINE_SETTER(fn, member)             \
    void DisplayObject::fn(float v) {         \
        if (member == v) return;              \
        member = v;                           \
        setPlacementChanged();                \
    }
ENGINE_SETTER(setX, x_)
ENGINE_SETTER(setY, y_)
ENGINE_SETTER(setPivotX, pivotX_)
ENGINE_SETTER(setPivotY, pivotY_)
ENGINE_SETTER(setScaleX, scaleX_)
ENGINE_SETTER(setScaleY, scaleY_)
#undef ENGINE_SETTER

void DisplayObject::setRotation(float r) {
    constexpr float pi = std::numbers::pi_v<float>;
    // Brings the angle to the nearest equivalent within half a turn: 4 becomes 4 - 6.283 = -2.283.
    // Wrapping comes before the comparison, so the same direction given a full turn later normally
    // counts as no change, up to rounding.
    if (r < -pi || r > pi) r = std::remainder(r, 2 * pi);
    if (rotation_ == r) return;
    rotation_ = r;
    setPlacementChanged();
}

void DisplayObject::setAlpha(float a) {
    // Clamped before the comparison, so setting 1.5 on an opaque object changes nothing and leaves
    // the clock alone.
    a = std::clamp(a, 0.f, 1.f);
    if (alpha_ == a) return;
    alpha_ = a;
    setPlacementChanged();
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    setPlacementChanged();
}

void DisplayObject::setBlendMode(BlendMode m) {
    if (blendMode_ == m) return;
    blendMode_ = m;
    setPlacementChanged();
}

// Measures in the object's own space, where its position, scale and present pivot play no part.
// Bounds starting at 10 with width 100 and fx 0.5 give a pivot of 60. Position is left as it was,
// so the object shifts on screen when the pivot changes.
void DisplayObject::alignPivot(float fx, float fy) {
    Rect b = getBounds(this);
    setPivotX(b.x + b.width * fx);
    setPivotY(b.y + b.height * fy);
}

Rect DisplayObject::bounds() const { return getBounds(parent_); }

float DisplayObject::width() const { return getBounds(parent_).width; }
float DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(float w) {
    float actual;
    // A scale near zero cannot be divided out of the measured width, so the scale is first put
    // back to 1 and the width measured there.
    if (std::isnan(scaleX_) || std::fabs(scaleX_) < 1e-8f) {
        setScaleX(1);
        actual = width();
    } else {
        // The width at scale 1: 50 measured at scale 0.5 gives 100, so a request for 200 sets the
        // scale to 2. The absolute value means a mirrored object given a positive width ends up
        // unmirrored.
        actual = std::fabs(width() / scaleX_);
    }
    // An object without extent has no scale that would reach w, so the division is skipped.
    if (actual != 0) setScaleX(w / actual);
}

void DisplayObject::setHeight(float h) {
    float actual;
    if (std::isnan(scaleY_) || std::fabs(scaleY_) < 1e-8f) {
        setScaleY(1);
        actual = height();
    } else {
        actual = std::fabs(height() / scaleY_);
    }
    if (actual != 0) setScaleY(h / actual);
}

void DisplayObject::setFilter(std::shared_ptr<DisplayFilter> f) {
    if (filter_ == f) return;
    // The old filter is disposed even if someone else still holds it, so one filter should not be
    // shared between objects. The identity test above keeps a filter that is set again from being
    // disposed while in use.
    if (filter_) filter_->dispose();
    filter_ = std::move(f);
    setRequiresRedraw();
}

Matrix DisplayObject::transformationMatrix() const {
    Matrix m;
    // The order matters: with the pivot moved to the origin first, scale and rotation turn about
    // it, and the pivot lands at (x, y). With x 100, pivotX 10, scaleX 2 and no rotation, local 15
    // maps to (15 - 10) * 2 + 100 = 110.
    m.translate(-pivotX_, -pivotY_);
    m.scale(scaleX_, scaleY_);
    if (rotation_ != 0) m.rotate(rotation_);
    m.translate(x_, y_);
    return m;
}

// The result of bounds() for an object without a parent comes through here with a null target, and
// then includes the object's own transform.
Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    if (targetSpace == parent_ && parent_) return transformationMatrix();
    // Up to the target when it is an ancestor, else through the topmost ancestor.
    Matrix toBase;
    const DisplayObject* o = this;
    for (; o; o = o->parent_) {
        if (o == targetSpace) return toBase;
        // The topmost object's own transform is included too. The target's chain below does the
        // same, so it cancels out when both objects share a tree.
        toBase.append(o->transformationMatrix());
        if (!o->parent_) break;
    }
    if (!targetSpace) return toBase;
    Matrix targetToBase;
    for (const DisplayObject* t = targetSpace; t; t = t->parent_)
        targetToBase.append(t->transformationMatrix());
    // Goes up from this object to the common top, then down into the target by the inverse of the
    // target's way up.
    toBase.append(targetToBase.inverted());
    return toBase;
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

// Tests the bounding box only; a shape with holes or a container needs its own override.
DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return getBounds(this).contains(local) ? this : nullptr;
}

DisplayObject* DisplayObject::base() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Null when the topmost ancestor is not a stage, which is how callers test whether an object is on
// one.
Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(base()); }
const Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<const Stage*>(o);
}

// Null for the stage itself and for an object in a detached tree.
DisplayObject* DisplayObject::root() {
    for (DisplayObject* o = this; o; o = o->parent_)
        if (o->parent_ && dynamic_cast<Stage*>(o->parent_)) return o;
    return nullptr;
}

// The parent may hold the last reference, so the object can be gone when removeChild returns;
// nothing may touch a member after that call.
void DisplayObject::removeFromParent(bool dispose) {
    if (parent_)
        parent_->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

// Leaves the object in its parent's list; removal is a separate step.
void DisplayObject::dispose() {
    disposed_ = true;
    removeEventListeners();
    endLife();
    if (filter_) {
        filter_->dispose();
        filter_.reset();
    }
}

bool DisplayObject::hidesArea(const Matrix& parentToTarget, const Rect& area, int depth) const {
    // A false answer only costs some drawing, while a wrong true would leave a hole. Whatever
    // could let the background through, or whose result cannot be judged from here, such as a
    // filter, therefore says no.
    if (!visible_ || alpha_ < 1 || scaleX_ == 0 || scaleY_ == 0 || filter_) return false;
    if (blendMode_ != BlendMode::Auto && blendMode_ != BlendMode::Normal) return false;
    Matrix m = transformationMatrix();
    m.append(parentToTarget);
    return coversOpaquely(m, area, depth);
}

void DisplayObject::renderChild(Painter& painter, DisplayObject& child) {
    // Tested before pushState, so an object that shows nothing costs no painter work and leaves
    // nothing to pop.
    if (!child.visible_ || child.alpha_ <= 0 || child.scaleX_ == 0 || child.scaleY_ == 0) return;
    painter.pushState();
    painter.prependMatrix(child.transformationMatrix());
    painter.multiplyAlpha(child.alpha_);
    painter.setBlendMode(child.blendMode_);
    if (child.filter_)
        child.filter_->renderObject(child, painter);
    else
        child.render(painter);
    painter.popState();
}

void DisplayObject::broadcastEvent(Event& event) { dispatchEvent(event); }

std::string DisplayObject::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below; on failure it returns
    // null and the mangled name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return out;
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

std::shared_ptr<const void> DisplayObject::retainForDispatch() const {
    // Gives an empty pointer for an object no shared pointer owns, where shared_from_this would
    // throw.
    return weak_from_this().lock();
}

namespace {
// Ties a property name to its accessors. Calls through these pointers are still virtual, so an
// overridden setWidth is the one a tween reaches.
struct NamedProperty {
    std::string_view name;
    float (DisplayObject::*get)() const;
    void (DisplayObject::*set)(float);
};

// Keep the size equal to the number of rows: a larger one adds rows with an empty name and null
// accessors. "scale" reads scaleX but writes both axes.
const std::array<NamedProperty, 11> kTweenable = {{
    {"x", &DisplayObject::x, &DisplayObject::setX},
    {"y", &DisplayObject::y, &DisplayObject::setY},
    {"scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX},
    {"scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY},
    {"scale", &DisplayObject::scale, &DisplayObject::setScale},
    {"rotation", &DisplayObject::rotation, &DisplayObject::setRotation},
    {"alpha", &DisplayObject::alpha, &DisplayObject::setAlpha},
    {"pivotX", &DisplayObject::pivotX, &DisplayObject::setPivotX},
    {"pivotY", &DisplayObject::pivotY, &DisplayObject::setPivotY},
    {"width", &DisplayObject::width, &DisplayObject::setWidth},
    {"height", &DisplayObject::height, &DisplayObject::setHeight},
}};
}  // namespace

Tweenable::Number DisplayObject::tweenNumber(std::string_view property) {
    for (const NamedProperty& p : kTweenable)
        if (p.name == property) {
            const NamedProperty* np = &p;
            // The closures hold a bare pointer to the object and must not be called after it is
            // gone; the table row lives as long as the program. Writing through the setters keeps
            // clamping and change stamps in force.
            return {[this, np] { return (this->*np->get)(); },
                    [this, np](float v) { (this->*np->set)(v); }};
        }
    return {};
}

void DisplayObject::drawWith(Painter& painter, std::optional<Matrix> matrix, float alpha,
                             BlendMode blendMode) {
    painter.pushState();
    // A given matrix replaces the object's own transform, while the given alpha multiplies with
    // its own.
    painter.prependMatrix(matrix ? *matrix : transformationMatrix());
    painter.multiplyAlpha(alpha_ * alpha);
    painter.setBlendMode(blendMode_);
    painter.setBlendMode(blendMode);  // the caller's choice wins
    try {
        if (filter_)
            filter_->renderObject(*this, painter);
        else
            render(painter);
    } catch (...) {
        // Popped on failure too, so the caller gets the painter back with its state stack
        // balanced.
        painter.popState();
        throw;
    }
    painter.popState();
}

}  // namespace engine
