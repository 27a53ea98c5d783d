/*
 * Keeps an ordered list of shared children and draws, measures, hit-tests and disposes them as one
 * object. List order is drawing order, so the last child lies on top and searches for the topmost
 * run from the back. Children join through addChildAt, which sends its events after the insertion,
 * and leave through removeChildAt, which sends them before the erasure; listeners may change the
 * list in between. Rendering skips children hidden under a later one, found by hidesArea and
 * coversOpaquely calling each other down the tree. Sprite adds a clip rectangle in its own space.
 */
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/Stage.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {
// Raw pointers for delivery, owning references to keep each object alive meanwhile (an object
// not owned by a shared pointer, like a stage on the stack, is kept alive by its owner).
void collectSubtree(DisplayObject& o, std::vector<std::pair<DisplayObject*, DisplayObjectPtr>>& out) {
    // An object is listed before its children, so delivery runs from the top down.
    out.emplace_back(&o, o.weak_from_this().lock());
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (auto& ch : c->children()) collectSubtree(*ch, out);
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through other shared pointers, and their raw parent link
    // would dangle. No removal events are sent on this path.
    for (auto& c : children_) c->setParent(nullptr);
}

DisplayObject& DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    return addChildAt(child, numChildren());
}

DisplayObject& DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
    // All checks come before the first change, so a rejected call leaves both lists as they were.
    if (!child) throw std::logic_error("addChild: the child is null");
    if (child.get() == this) throw std::logic_error("addChild: an object cannot contain itself");
    // Without this check the parent links would form a ring, and every walk up to the topmost
    // ancestor would run forever.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this))
        throw std::logic_error("addChild: an object cannot contain its own ancestor");
    if (index < 0 || index > numChildren()) throw std::out_of_range("Invalid child index");

    DisplayObjectPtr keep = child;
    if (child->parent() == this) {
        // A child already here is only reordered, without events. The index is capped because it
        // may name the place after the last child: with 3 children, 3 becomes 2.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return *child;
    }
    if (child->parent()) {
        child->removeFromParent(false);
        // Listeners told of the removal may have shortened this list, so the index is capped again
        // before it is used.
        index = std::min(index, numChildren());
    }
    children_.insert(children_.begin() + index, child);
    child->setParent(this);
    // Has to follow setParent: the stamp climbs the parent links, and this container and its
    // ancestors must get it too.
    child->setRequiresRedraw();

    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // Asked after the ADDED listeners have run, so it reflects any move they made.
    if (stage()) {
        Event toStage(Event::ADDED_TO_STAGE);
        child->broadcastEvent(toStage);
    }
    return *child;
}

// An object that is not a child gives null here, while a bad index in removeChildAt throws.
DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("Invalid child index");
    // Holds the child through the listeners and the erasure, which may drop the last other
    // reference, and is then handed to the caller.
    DisplayObjectPtr child = children_[index];
    Event removed(Event::REMOVED, true);
    // Sent while the child is still in place, so listeners can still reach its parent and stage.
    child->dispatchEvent(removed);
    if (stage()) {
        Event fromStage(Event::REMOVED_FROM_STAGE);
        child->broadcastEvent(fromStage);
    }
    // Listeners may have rearranged the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a listener already took the child out, its parent link is left alone, since it may belong
    // to another container by now.
    if (it != children_.end()) {
        children_.erase(it);
        child->setParent(nullptr);
        setRequiresRedraw();
    }
    // Disposal comes last, because dispose() removes the listeners that had to hear the events
    // above.
    if (dispose) child->dispose();
    return child;
}

// Removes begin to end, both included; a negative or too large end means the last child.
void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    // Each removal moves the next child down to begin, so the index stays fixed: with 5 children,
    // 1 to 3 removes index 1 three times and leaves the first and the last. The size is read again
    // each time because listeners may remove more.
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    return getChildPtrAt(index).get();
}

DisplayObjectPtr DisplayObjectContainer::getChildPtrAt(int index) const {
    int n = numChildren();
    // Negative indices count from the end: with 3 children, -1 is index 2, while -4 is still
    // negative and throws.
    if (index < 0) index += n;
    if (index < 0 || index >= n) throw std::out_of_range("Invalid child index");
    return children_[index];
}

// Looks at direct children only and returns the first match; names need not be unique.
DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

// The index is the child's final place, counted after it was taken out: moving A to 2 in A B C D
// gives B C A D. The parent stays the same, so no events are sent.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) throw std::invalid_argument("Not a child of this container");
    if (index < 0 || index >= numChildren()) throw std::out_of_range("Invalid child index");
    if (old == index) return;
    // Erasing may drop the only reference, so one is held until the child is back in the list.
    DisplayObjectPtr keep = children_[old];
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, keep);
    setRequiresRedraw();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0) throw std::invalid_argument("Not a child of this container");
    swapChildrenAt(i, j);
}

void DisplayObjectContainer::swapChildrenAt(int i, int j) {
    if (i < 0 || j < 0 || i >= numChildren() || j >= numChildren())
        throw std::out_of_range("Invalid child index");
    std::swap(children_[i], children_[j]);
    setRequiresRedraw();
}

// Climbs from the object, so the cost follows its depth and not the size of this subtree. A
// container contains itself, which addChildAt relies on.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rect DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    // Without children there is still a place: an empty rectangle at the container's origin in the
    // target space.
    if (children_.empty()) {
        Point p = getTransformationMatrix(targetSpace).transform(0, 0);
        return {p.x, p.y, 0, 0};
    }
    bool first = true;
    float l = 0, t = 0, r = 0, b = 0;
    for (auto& c : children_) {
        // Each child is measured straight in the target space, which avoids boxing an already
        // enlarged box under rotation. Invisible children count as well.
        Rect cb = c->getBounds(targetSpace);
        if (first) {
            // The first child sets the edges; starting from the zeros would stretch a child lying
            // at 50 to 80 into 0 to 80.
            l = cb.x, t = cb.y, r = cb.right(), b = cb.bottom();
            first = false;
        } else {
            l = std::min(l, cb.x), t = std::min(t, cb.y);
            r = std::max(r, cb.right()), b = std::max(b, cb.bottom());
        }
    }
    return {l, t, r - l, b - t};
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // From the topmost child down, so the first hit is the one seen. A point that meets no child
    // gives null: the container's empty area is not hit.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject& c = *children_[i];
        if (!c.visible()) continue;
        // The point arrives in this container's space, and each child expects it in its own.
        Point p = c.transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = c.hitTest(p)) return hit;
    }
    return nullptr;
}

namespace {
// How deep a container looks for a child that hides everything under it: a scene's own
// full-stage picture is a grandchild of the root that holds the application's background.
constexpr int kHidingDepth = 2;
}  // namespace

bool DisplayObjectContainer::coversOpaquely(const Matrix& toTarget, const Rect& area,
                                            int depth) const {
    // The depth falls by one per level, which bounds the work per frame. Starting at 2, a child is
    // asked with 2, a grandchild with 1 and a great-grandchild with 0, where a container gives up.
    if (depth <= 0) return false;
    // One child has to cover the whole area by itself; several that cover it together are not
    // recognised, which only means more is drawn.
    for (std::size_t i = children_.size(); i-- > 0;)
        if (children_[i]->hidesArea(toTarget, area, depth - 1)) return true;
    return false;
}

// Returns the index render starts from; 0 draws everything and is the answer whenever hiding
// cannot be shown. If the child at 3 of five covers the visible area, only 3 and 4 are drawn.
std::size_t DisplayObjectContainer::firstSeenChild(const Painter& painter) const {
    if (children_.size() < 2) return 0;
    // Only what is drawn normally at full alpha hides what lies under it.
    const RenderState& st = painter.state();
    if (st.alpha < 1 || st.blendMode != BlendMode::Normal) return 0;
    const Rect area = painter.visibleArea();
    if (area.isEmpty()) return 0;
    // Stops at index 1, since the child at 0 has nothing below it to hide.
    for (std::size_t i = children_.size(); i-- > 1;)
        if (children_[i]->hidesArea(st.matrix, area, kHidingDepth)) return i;
    return 0;
}

void DisplayObjectContainer::render(Painter& painter) {
    // Index loop: a child's render never changes the list, but guard against it anyway.
    for (std::size_t i = firstSeenChild(painter); i < children_.size(); ++i)
        renderChild(painter, *children_[i]);
}

void DisplayObjectContainer::dispose() {
    // Children first, from a copy: disposing may remove them.
    auto copy = children_;
    // Disposing does not itself empty the list; the children stay linked to this container.
    for (auto& c : copy) c->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // Delivery runs over a snapshot: an object removed by a listener midway still gets the event,
    // and one added midway does not.
    std::vector<std::pair<DisplayObject*, DisplayObjectPtr>> all;
    collectSubtree(*this, all);
    for (auto& o : all) {
        o.first->dispatchEvent(event);
        // Stopping propagation ends delivery for all remaining objects, siblings included.
        if (event.stopsPropagation()) break;
    }
}

void Sprite::setClipRect(std::optional<Rect> r) {
    clipRect_ = r;
    // The clip alters the sprite's own picture, so a filter on the sprite has to redraw too. Equal
    // values are not filtered out here.
    setRequiresRedraw();
}

Rect Sprite::getBounds(const DisplayObject* targetSpace) const {
    if (!clipRect_) return DisplayObjectContainer::getBounds(targetSpace);
    Rect content = DisplayObjectContainer::getBounds(targetSpace);
    // The clip is kept in the sprite's own space and must be brought into the target space before
    // it can be cut with the content.
    Rect clip = getTransformationMatrix(targetSpace).transformRect(*clipRect_);
    return content.intersection(clip);
}

DisplayObject* Sprite::hitTest(Point local) {
    // Both point and clip are in the sprite's space, so no conversion is needed; children reaching
    // outside the clip cannot be hit there.
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    return DisplayObjectContainer::hitTest(local);
}

bool Sprite::coversOpaquely(const Matrix& toTarget, const Rect& area, int depth) const {
    // Clipped, it covers no more than its clip.
    if (clipRect_) return false;
    return DisplayObjectContainer::coversOpaquely(toTarget, area, depth);
}

void Sprite::render(Painter& painter) {
    if (!clipRect_) {
        DisplayObjectContainer::render(painter);
        return;
    }
    // The painter's matrix already includes this sprite's transform when render is called, so it
    // carries the clip into the painter's target units.
    painter.pushClipRect(painter.state().matrix.transformRect(*clipRect_));
    DisplayObjectContainer::render(painter);
    painter.popClipRect();
}

}  // namespace engine
