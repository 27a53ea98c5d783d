#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/EventDispatcher.h"

namespace engine {

// Hands work from other threads (the audio thread) to the frame thread. post() is safe from any
// thread; drain() runs on the frame thread, once per frame, and runs what was posted before it
// started: work posted while draining waits for the next frame, so a callback that posts again
// cannot stall the frame.
class FrameQueue {
  public:
    using Task = std::function<void()>;

    void post(Task task);
    // The task is dropped unless the owner is still alive when it runs.
    void post(LifeToken owner, Task task);
    // Returns how many tasks ran.
    std::size_t drain();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace engine
