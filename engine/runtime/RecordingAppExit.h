#pragma once
#include "engine/runtime/AppExit.h"

namespace engine {

// Test stand-in: counts exit requests and does nothing else.
class RecordingAppExit : public AppExit {
  public:
    void requestExit() override { ++requests_; }
    bool exitRequested() const override { return requests_ > 0; }
    int requestCount() const { return requests_; }

  private:
    int requests_ = 0;
};

}  // namespace engine
