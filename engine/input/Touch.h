#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

class DisplayObject;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };
std::string_view toString(TouchPhase phase);

// One finger (or the mouse, id 0) as it is at the moment of an event. Coordinates are stage
// units. The target is fixed by hit test when the touch begins (for hovering: at every move).
class Touch {
public:
    int id = 0;
    float globalX = 0, globalY = 0;
    float previousGlobalX = 0, previousGlobalY = 0;
    TouchPhase phase = TouchPhase::Hover;
    double timestamp = 0;
    int tapCount = 0;
    float pressure = 1;
    std::weak_ptr<DisplayObject> targetRef;

    DisplayObject* target() const { return targetRef.lock().get(); }
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    Point getMovement(const DisplayObject* space) const;
    // True when the target is `object` or lies inside it.
    bool isTouching(const DisplayObject* object) const;
};

}  // namespace engine
