/*
 * Queues raw pointer input, turns it into bubbling touch events and answers questions about the
 * touches in them. advanceTime splits the queue into rounds; processRound applies one round to the
 * list of current touches, hit-tests starts and hovers, then sends a copy of the whole list to
 * each distinct target. Touches hold their targets weakly, so an object that is gone gets no
 * event, while locked pointers keep the others alive during dispatch.
 */
#include "engine/input/Touch.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"

namespace engine {

std::string_view toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Hover: return "hover";
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
    }
    return "?";
}

Point Touch::getLocation(const DisplayObject* space) const {
    if (!space) return {globalX, globalY};
    return space->globalToLocal({globalX, globalY});
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    if (!space) return {previousGlobalX, previousGlobalY};
    return space->globalToLocal({previousGlobalX, previousGlobalY});
}

// Both points go through the space's present transform, so the result is in its local units and a
// move of the space itself since the last input adds nothing.
Point Touch::getMovement(const DisplayObject* space) const {
    return getLocation(space) - getPreviousLocation(space);
}

// Walks from the target up to the root. A touch whose target is unset or destroyed matches
// nothing, and neither does a null `object`.
bool Touch::isTouching(const DisplayObject* object) const {
    for (const DisplayObject* t = target(); t; t = t->parent())
        if (t == object) return true;
    return false;
}

// The result points into the event's own list, so it is valid no longer than the event.
const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase,
                                  int id) const {
    for (auto& t : touches_)
        if ((!phase || t.phase == *phase) && (id < 0 || t.id == id) && t.isTouching(target))
            return &t;
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                                 std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (auto& t : touches_)
        if ((!phase || t.phase == *phase) && t.isTouching(target)) out.push_back(&t);
    return out;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [&](const Touch& t) { return t.isTouching(target); });
}

void TouchProcessor::enqueue(int id, TouchPhase phase, float x, float y) {
    queue_.push_back({id, phase, x, y});
}

Touch* TouchProcessor::find(int id) {
    for (auto& t : current_)
        if (t.id == id) return &t;
    return nullptr;
}

void TouchProcessor::advanceTime(double seconds) {
    elapsed_ += seconds;
    // The stored timestamp is the moment a tap ended, so the next one has to begin within
    // kMultiTapTime of that end.
    std::erase_if(lastTaps_, [&](const Touch& t) { return elapsed_ - t.timestamp > kMultiTapTime; });
    while (!queue_.empty()) {
        std::vector<Raw> round;
        std::vector<int> ids;
        // A round stops at the first id it already holds. Began 1, Moved 1, Began 2 gives a round
        // with Began 1 and a second with Moved 1 and Began 2.
        while (!queue_.empty() &&
               std::find(ids.begin(), ids.end(), queue_.front().id) == ids.end()) {
            ids.push_back(queue_.front().id);
            round.push_back(queue_.front());
            queue_.pop_front();
        }
        processRound(round);
    }
}

void TouchProcessor::processRound(const std::vector<Raw>& round) {
    // Touches that do not change in this round rest.
    for (auto& t : current_)
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
            t.phase = TouchPhase::Stationary;

    std::vector<std::weak_ptr<DisplayObject>> hoverLeft;
    for (const Raw& r : round) {
        Touch* t = find(r.id);
        if (!t) {
            // Moves or ends of an unknown touch (its start was cancelled) are ignored.
            if (r.phase != TouchPhase::Began && r.phase != TouchPhase::Hover) continue;
            current_.push_back(Touch{});
            t = &current_.back();
            t->id = r.id;
            // Current and previous position start out equal, so the first event of a touch reports
            // no movement.
            t->globalX = t->previousGlobalX = r.x;
            t->globalY = t->previousGlobalY = r.y;
        }
        t->previousGlobalX = t->globalX;
        t->previousGlobalY = t->globalY;
        t->globalX = r.x;
        t->globalY = r.y;
        t->timestamp = elapsed_;
        TouchPhase before = t->phase;
        t->phase = r.phase;
        // Moved and Ended skip the hit test, so a drag stays with the object it began on even when
        // the pointer leaves it.
        if (r.phase == TouchPhase::Began || r.phase == TouchPhase::Hover) {
            DisplayObject* hit = stage_.hitTest({r.x, r.y});
            auto hitRef = hit ? hit->weak_from_this() : std::weak_ptr<DisplayObject>{};
            // When the pointer goes from A to B, A is no longer the target of this touch but still
            // gets this event. There interactsWith(A) is false if no other touch is on it, which
            // tells A that the hover is over.
            if (r.phase == TouchPhase::Hover && before == TouchPhase::Hover &&
                t->target() && t->target() != hit)
                hoverLeft.push_back(t->targetRef);
            t->targetRef = hitRef;
        }
        if (r.phase == TouchPhase::Began) {
            t->tapCount = 1;
            for (auto& tap : lastTaps_) {
                float dx = tap.globalX - r.x, dy = tap.globalY - r.y;
                // Comparing squares avoids a root: an offset of 15 and 20 gives 625, just within
                // the limit of 25 units.
                if (dx * dx + dy * dy <= kMultiTapDistance * kMultiTapDistance) {
                    t->tapCount = tap.tapCount + 1;
                    tap.timestamp = -1e9;  // consumed
                    break;
                }
            }
        }
        // The copy carries its tapCount along, so a third quick tap finds 2 here and becomes 3.
        if (r.phase == TouchPhase::Ended) lastTaps_.push_back(*t);
    }

    // One event per target, holding every current touch.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    auto addTarget = [&](const std::weak_ptr<DisplayObject>& ref) {
        auto p = ref.lock();
        if (p && std::find(targets.begin(), targets.end(), p) == targets.end()) targets.push_back(p);
    };
    for (auto& t : current_) addTarget(t.targetRef);
    for (auto& ref : hoverLeft) addTarget(ref);
    for (auto& target : targets) {
        TouchEvent event(current_, shift_, elapsed_);
        target->dispatchEvent(event);
    }
    // Removal waits until after dispatch so that listeners see the Ended phase; a later Began with
    // the same id then starts as a new touch.
    std::erase_if(current_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
}

// Queued input is dropped unprocessed, and the final event shows no movement. These touches are
// not added to lastTaps_, so a cancelled press does not count towards a double tap.
void TouchProcessor::cancelTouches() {
    queue_.clear();
    if (current_.empty()) return;
    for (auto& t : current_) {
        t.previousGlobalX = t.globalX;
        t.previousGlobalY = t.globalY;
        t.phase = TouchPhase::Ended;
    }
    std::vector<std::shared_ptr<DisplayObject>> targets;
    for (auto& t : current_)
        if (auto p = t.targetRef.lock(); p && std::find(targets.begin(), targets.end(), p) == targets.end())
            targets.push_back(p);
    for (auto& target : targets) {
        TouchEvent event(current_, shift_, elapsed_);
        target->dispatchEvent(event);
    }
    current_.clear();
}

}  // namespace engine
