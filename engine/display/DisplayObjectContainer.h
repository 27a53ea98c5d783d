#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Adding a child that has a parent moves it. Indices out of range throw std::out_of_range.
    DisplayObject& addChild(const DisplayObjectPtr& child);
    DisplayObject& addChildAt(const DisplayObjectPtr& child, int index);
    // Returns the removed child (nullptr if it was not a child).
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    // Removes the children in [begin, end]; end -1 means the last one.
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    DisplayObject* getChildAt(int index) const;  // negative counts from the end
    DisplayObjectPtr getChildPtrAt(int index) const;
    DisplayObject* getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int i, int j);
    // True for the container itself and every descendant.
    bool contains(const DisplayObject* object) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    void dispose() override;
    void broadcastEvent(Event& event) override;

protected:
    DisplayObjectContainer() = default;
    bool coversOpaquely(const Matrix& toTarget, const Rect& area, int depth) const override;

private:
    // The first child worth drawing: the last one that hides the whole target (or the clip in
    // force) under opaque pixels, else the first of all.
    std::size_t firstSeenChild(const Painter& painter) const;
    std::vector<DisplayObjectPtr> children_;
};

// A plain container that may clip its children to a rectangle of its own space.
class Sprite : public DisplayObjectContainer {
public:
    static std::shared_ptr<Sprite> create() { return std::shared_ptr<Sprite>(new Sprite()); }
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rect> r);

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;

protected:
    Sprite() = default;
    bool coversOpaquely(const Matrix& toTarget, const Rect& area, int depth) const override;

private:
    std::optional<Rect> clipRect_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
