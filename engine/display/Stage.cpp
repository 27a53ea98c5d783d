/*
 * Drives one frame of the display tree. advanceTime() gathers the enter-frame listeners,
 * dispatches to them and then moves the juggler on, while renderFrame() clears to the stage colour
 * and draws the tree. The constructor registers the stage as the current one, which the free
 * juggler() function relies on.
 */
#include "engine/display/Stage.h"

#include "engine/render/Painter.h"

#include <stdexcept>

namespace engine {

Stage* Stage::current_ = nullptr;

std::shared_ptr<Stage> Stage::create(float width, float height) {
    return std::shared_ptr<Stage>(new Stage(width, height));
}

Stage::Stage(float w, float h) : width_(w), height_(h) { current_ = this; }

Stage::~Stage() {
    // A stage created later may have taken over current_, and destroying the older one must leave
    // that pointer alone.
    if (current_ == this) current_ = nullptr;
}

void Stage::setStageSize(float w, float h) {
    width_ = w;
    height_ = h;
    setRequiresRedraw();
}

namespace {
void collectFrameListeners(DisplayObject& o,
                           std::vector<std::pair<DisplayObject*, DisplayObjectPtr>>& out) {
    // The locked pointer keeps the object alive until the list is cleared, even if a listener
    // drops its last other reference.
    if (o.hasEventListener(Event::ENTER_FRAME)) out.emplace_back(&o, o.weak_from_this().lock());
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (auto& ch : c->children()) collectFrameListeners(*ch, out);
}
}  // namespace

void Stage::advanceTime(double seconds) {
    frameListeners_.clear();  // keeps its capacity: no allocation once warmed up
    // Listing everything before dispatching lets listeners add or remove children without
    // disturbing the tree walk; objects added meanwhile wait for the next frame.
    collectFrameListeners(*this, frameListeners_);
    EnterFrameEvent event(seconds);
    for (auto& [object, keep] : frameListeners_) {
        // An object removed from the stage by an earlier listener this frame is skipped.
        if (object != this && object->stage() != this) continue;
        object->dispatchEvent(event);
    }
    frameListeners_.clear();
    juggler_.advanceTime(seconds);
}

void Stage::renderFrame(Painter& painter) {
    // Stored before drawing starts, so objects can already ask the stage for its painter while
    // they render.
    painter_ = &painter;
    painter.beginFrame(width_, height_);
    painter.clear(color_, 1);
    render(painter);
    painter.endFrame();
}

Rect Stage::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect({0, 0, width_, height_});
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (local.x < 0 || local.y < 0 || local.x > width_ || local.y > height_) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit ? hit : this;
}

Juggler& juggler() {
    if (!Stage::current()) throw std::logic_error("No stage: nothing can be animated yet");
    return Stage::current()->juggler();
}

}  // namespace engine
