#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Tweenable.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Geometry.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Drawable.h"

namespace engine {

class DisplayObjectContainer;
class Stage;
class Painter;

// What a filter must do for the display list: draw the object, filtered, with the painter's
// current state. The filters library derives FragmentFilter from it.
class DisplayFilter {
public:
    virtual ~DisplayFilter() = default;
    virtual void renderObject(class DisplayObject& object, Painter& painter) = 0;
    // Extra room around the object's bounds that the filter draws into.
    virtual Rect extendBounds(const Rect& bounds) const { return bounds; }
    virtual void dispose() {}
};

class DisplayObject : public EventDispatcher,
                      public Drawable,
                      public Tweenable,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // --- transform and appearance ---------------------------------------------------------
    float x() const { return x_; }
    float y() const { return y_; }
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float rotation() const { return rotation_; }  // radians
    float alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    bool touchable() const { return touchable_; }
    const std::string& name() const { return name_; }
    BlendMode blendMode() const { return blendMode_; }
    bool useHandCursor() const { return useHandCursor_; }

    void setX(float v);
    void setY(float v);
    void setPosition(float x, float y) {
        setX(x);
        setY(y);
    }
    void setPivotX(float v);
    void setPivotY(float v);
    void alignPivot(float fx = 0.5f, float fy = 0.5f);  // pivot at a fraction of the bounds
    void setScaleX(float v);
    void setScaleY(float v);
    void setScale(float v) {
        setScaleX(v);
        setScaleY(v);
    }
    float scale() const { return scaleX_; }
    void setRotation(float radians);  // normalised to [-pi, pi]
    void setAlpha(float v);           // clamped to [0, 1]
    void setVisible(bool v);
    void setTouchable(bool v) { touchable_ = v; }
    void setName(std::string n) { name_ = std::move(n); }
    void setBlendMode(BlendMode m);
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    // Width and height in the parent's space; setting them sets the scale.
    float width() const;
    float height() const;
    virtual void setWidth(float w);
    virtual void setHeight(float h);

    // --- filter slot ----------------------------------------------------------------------
    const std::shared_ptr<DisplayFilter>& filter() const { return filter_; }
    // Replaces the filter; the old one is disposed.
    void setFilter(std::shared_ptr<DisplayFilter> f);

    // --- geometry ---------------------------------------------------------------------------
    Matrix transformationMatrix() const;
    // From this object's space to `targetSpace` (nullptr: the topmost ancestor's space).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // Bounds in `targetSpace` (nullptr: the topmost ancestor's space).
    virtual Rect getBounds(const DisplayObject* targetSpace) const = 0;
    Rect bounds() const;  // in the parent's space
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The object under a point of this object's space, or nullptr. Invisible or untouchable
    // objects are never hit.
    virtual DisplayObject* hitTest(Point local);

    // --- hierarchy --------------------------------------------------------------------------
    DisplayObjectContainer* parent() const { return parent_; }
    DisplayObject* base();  // topmost ancestor
    Stage* stage();         // the stage, when on it
    const Stage* stage() const;
    // The child of the stage that holds this object (the application root).
    DisplayObject* root();
    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }
    void removeFromParent(bool dispose = false);

    // Removes listeners, ends the life token (cancelling tweens and delayed calls owned by the
    // object) and disposes the filter. Containers dispose their children too.
    virtual void dispose();
    bool isDisposed() const { return disposed_; }

    // --- rendering ----------------------------------------------------------------------------
    // Draws the object itself in the painter's current state (already transformed).
    virtual void render(Painter& painter) = 0;
    // Drawn into a render texture: render(), or the filter's drawing of it, in its transform.
    bool showsAnything() const override { return visible() && alpha() > 0; }
    // Tweened by name: x, y, scaleX, scaleY, scale, rotation, alpha, pivotX, pivotY, width,
    // height.
    Number tweenNumber(std::string_view property) override;
    void drawWith(Painter& painter, std::optional<Matrix> matrix, float alpha,
                  BlendMode blendMode) override;
    // Draws a child of a container: applies its transform, alpha and blend mode, and its filter.
    static void renderChild(Painter& painter, DisplayObject& child);
    // True when the object, drawn as renderChild draws it under `parentToTarget` (at full alpha,
    // normal blending), leaves no pixel of `area` (target units) showing what lies under it:
    // whatever was drawn there before it is never seen. Looks `depth` levels of children deep.
    bool hidesArea(const Matrix& parentToTarget, const Rect& area, int depth) const;

    // Change tracking: filters keep their output while nothing under them changed.
    void setRequiresRedraw();
    // The object was moved, turned, scaled, faded or hidden: only its ancestors show a change.
    void setPlacementChanged();
    std::uint64_t lastChange() const { return lastChange_; }
    static std::uint64_t changeClock() { return changeClock_; }

    // Broadcasts an event (non-bubbling) to this object and every descendant.
    virtual void broadcastEvent(Event& event);

    // The demangled qualified type name (for tree dumps and automation).
    virtual std::string typeName() const;
    // What the object shows as text (text fields, labelled buttons); empty for others.
    virtual std::string displayText() const { return {}; }
    // The object's own colour where it has one (quads, images, text), for tree dumps.
    virtual std::optional<std::uint32_t> displayColor() const { return std::nullopt; }
    // Whether a control (a button, a ui control) takes touches; empty for anything else.
    virtual std::optional<bool> controlEnabled() const { return std::nullopt; }

protected:
    EventDispatcher* bubbleParent() const override;
    // hidesArea for the object's own drawing, `toTarget` including its own transform; only
    // asked of a visible object at full alpha with normal blending and no filter.
    virtual bool coversOpaquely(const Matrix& /*toTarget*/, const Rect& /*area*/,
                                int /*depth*/) const {
        return false;
    }
    std::shared_ptr<const void> retainForDispatch() const override;

private:
    friend class DisplayObjectContainer;
    void setParent(DisplayObjectContainer* p) { parent_ = p; }

    float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    float alpha_ = 1;
    bool visible_ = true, touchable_ = true, useHandCursor_ = false, disposed_ = false;
    std::string name_;
    BlendMode blendMode_ = BlendMode::Auto;
    std::shared_ptr<DisplayFilter> filter_;
    DisplayObjectContainer* parent_ = nullptr;
    std::uint64_t lastChange_ = 0;
    static std::uint64_t changeClock_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
