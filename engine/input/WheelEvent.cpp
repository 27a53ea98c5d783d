#include "engine/input/WheelEvent.h"

#include "engine/display/Stage.h"

namespace engine {

void dispatchWheel(Stage& stage, Point at, float deltaX, float deltaY) {
    if (deltaX == 0 && deltaY == 0) return;
    WheelEvent e(deltaX, deltaY, at);
    DisplayObject* hit = stage.hitTest(at);
    // The object may go away while the event travels (a list that removes its items).
    auto keep = hit ? hit->shared_from_this() : nullptr;
    if (hit)
        hit->dispatchEvent(e);
    else
        stage.dispatchEvent(e);
}

}  // namespace engine
