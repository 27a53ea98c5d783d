#pragma once
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Touch.h"

namespace engine {

// Sent (bubbling) to each touched object once per frame in which any touch changed; it holds
// every current touch, the resting ones as stationary.
class TouchEvent : public Event {
public:
    TouchEvent(std::vector<Touch> touches, bool shiftKey, double timestamp)
        : Event(TOUCH, true), touches_(std::move(touches)), shiftKey_(shiftKey), timestamp_(timestamp) {}

    const std::vector<Touch>& touches() const { return touches_; }
    bool shiftKey() const { return shiftKey_; }
    double timestamp() const { return timestamp_; }

    // The first touch on `target` (or inside it) in `phase` (any phase when empty), with `id`
    // when id >= 0.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {},
                          int id = -1) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = {}) const;
    // True when any touch involves the target (or its children).
    bool interactsWith(const DisplayObject* target) const;

private:
    std::vector<Touch> touches_;
    bool shiftKey_;
    double timestamp_;
};

}  // namespace engine
