#pragma once
#include <functional>

#include "engine/anim/DelayedCallHandle.h"

namespace engine {
class EventDispatcher;
}

namespace scenes::components {

// How a slider and a stepper follow each other: a change of one reaches the other 0.2 s later,
// in one go however many changes came meanwhile, and the follower sends nothing back.
class CompanionSync {
  public:
    static constexpr double kDelay = 0.2;

    // Set on the follower while it takes its companion's value: that change starts nothing.
    bool noSync = false;

    // A value of `owner` changed: unless one is pending or `noSync` is set, `copy` runs after
    // the delay (never once `owner` is disposed).
    void changed(const engine::EventDispatcher& owner, std::function<void()> copy);
    // Calls changed() at every change notification of `control` itself.
    void watch(engine::EventDispatcher& control, std::function<void()> copy);
    bool pending() const { return pending_; }

  private:
    bool pending_ = false;
    engine::DelayedCallHandle call_;
};

}  // namespace scenes::components
