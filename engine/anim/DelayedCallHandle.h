#pragma once
#include <memory>

namespace engine {

class DelayedCall;

// A handle on a delayed or repeated call; cancelling an ended call does nothing.
class DelayedCallHandle {
  public:
    DelayedCallHandle() = default;
    explicit DelayedCallHandle(std::weak_ptr<DelayedCall> call) : call_(std::move(call)) {}
    void cancel();
    // True until the call has run its last time, was cancelled or its owner is gone.
    bool isPending() const;

  private:
    std::weak_ptr<DelayedCall> call_;
};

}  // namespace engine
