#include "engine/input/WheelEvent.h"

#include "engine/display/Stage.h"

namespace engine {

namespace {
bool isAncestorOf(const DisplayObject* a, const DisplayObject* o) {
    for (; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// The front-most, innermost visible object under `at` that listens for the wheel, other than
// those the step has already passed through.
DisplayObject* wheelTakerAt(DisplayObject& o, Point at, Stage& stage, const DisplayObject* passed) {
    if (!o.visible()) return nullptr;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (int i = c->numChildren() - 1; i >= 0; --i)
            if (auto* found = wheelTakerAt(*c->getChildAt(i), at, stage, passed)) return found;
    if (o.hasEventListener(WheelEvent::WHEEL) && !isAncestorOf(&o, passed) && o.getBounds(&stage).contains(at))
        return &o;
    return nullptr;
}
}  // namespace

void dispatchWheel(Stage& stage, Point at, float deltaX, float deltaY) {
    if (deltaX == 0 && deltaY == 0) return;
    DisplayObject* hit = stage.hitTest(at);
    if (!hit || hit == &stage) {
        WheelEvent e(deltaX, deltaY, at);
        stage.dispatchEvent(e);
        return;
    }
    // Objects may go away while the step travels (a list that removes its items).
    auto keep = hit->shared_from_this();
    WheelEvent e(deltaX, deltaY, at);
    hit->dispatchEvent(e);
    if (e.stopsPropagation()) return;
    // A hint or a frame laid over a list lets the list have the step, within the same layer of
    // the stage: a modal layer in front keeps everything behind it still.
    DisplayObject* layer = hit;
    while (layer->parent() && layer->parent() != &stage) layer = layer->parent();
    if (DisplayObject* list = wheelTakerAt(*layer, at, stage, hit)) {
        auto keepList = list->shared_from_this();
        WheelEvent again(deltaX, deltaY, at);
        list->dispatchEvent(again);
    }
}

}  // namespace engine
