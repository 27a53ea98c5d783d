#pragma once
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"

namespace engine {

class Stage;

// One step of a mouse wheel, or a part of one from a trackpad's two-finger scroll, over the
// object under the pointer; it bubbles up from there until a list that can move takes it.
// Steps count as the wheel's notches: deltaY > 0 is the wheel pushed away from the user (the
// view goes up, towards the start), deltaX > 0 is a scroll to the right.
class WheelEvent : public Event {
public:
    static constexpr std::string_view WHEEL = "wheel";
    WheelEvent(float deltaX, float deltaY, Point stagePoint)
        : Event(WHEEL, true), deltaX_(deltaX), deltaY_(deltaY), point_(stagePoint) {}
    float deltaX() const { return deltaX_; }
    float deltaY() const { return deltaY_; }
    Point stagePoint() const { return point_; }

private:
    float deltaX_, deltaY_;
    Point point_;
};

// Sends a wheel step to the object at `at` (stage units), or to the stage where nothing is.
void dispatchWheel(Stage& stage, Point at, float deltaX, float deltaY);

}  // namespace engine
