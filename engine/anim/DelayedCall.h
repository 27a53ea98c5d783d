#pragma once
#include <functional>

#include "engine/anim/Animatable.h"

namespace engine {

// Calls a function after a delay, optionally again every `interval` seconds. Made by
// Juggler::delayedCall and Juggler::repeatCall.
class DelayedCall : public Animatable {
  public:
    // `repeatCount` calls in all (0: for ever); the first one after `interval` seconds.
    DelayedCall(LifeToken owner, double interval, std::function<void()> fn, int repeatCount = 1);

    void advanceTime(double seconds) override;
    bool isComplete() const override { return done_ || owner_.expired(); }
    LifeToken owner() const override { return owner_; }
    void ownerGone() override;

    void cancel() { done_ = true; }
    int callCount() const { return calls_; }

  private:
    LifeToken owner_;
    double interval_, elapsed_ = 0;
    std::function<void()> fn_;
    int repeatCount_, calls_ = 0;
    bool done_ = false, running_ = false;
};

}  // namespace engine
