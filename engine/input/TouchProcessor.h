#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

class Stage;

// Turns raw pointer input (already in stage units) into touch events on display objects.
class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage) : stage_(stage) {}

    // Raw input: Began, Moved, Ended for a pressed finger or mouse button, Hover for a mouse
    // without a button.
    void enqueue(int id, TouchPhase phase, float x, float y);
    void setShiftKey(bool down) { shift_ = down; }
    bool shiftKey() const { return shift_; }

    // Processes what was queued. Each touch changes at most once per round; a touch that
    // changes again starts another round, so no phase is lost.
    void advanceTime(double seconds);
    // Ends every touch at once (the app lost focus).
    void cancelTouches();

    const std::vector<Touch>& currentTouches() const { return current_; }
    // The time within which a second tap at nearly the same place counts as a double tap.
    static constexpr double kMultiTapTime = 0.3;
    static constexpr float kMultiTapDistance = 25;

private:
    struct Raw {
        int id;
        TouchPhase phase;
        float x, y;
    };
    void processRound(const std::vector<Raw>& round);
    Touch* find(int id);

    Stage& stage_;
    std::deque<Raw> queue_;
    std::vector<Touch> current_;
    std::vector<Touch> lastTaps_;
    bool shift_ = false;
    double elapsed_ = 0;
};

}  // namespace engine
