#pragma once

namespace engine {

// Asks the application to end in order: the loop finishes the frame, the app shuts down
// normally. Never exits the process on the spot.
class AppExit {
  public:
    virtual ~AppExit() = default;
    virtual void requestExit() = 0;
    virtual bool exitRequested() const = 0;
};

}  // namespace engine
