#pragma once
#include "engine/runtime/AppExit.h"

namespace engine {

// Posts SDL_QUIT, which the loop handles like the window being closed.
class SdlAppExit : public AppExit {
  public:
    void requestExit() override;
    bool exitRequested() const override { return requested_; }

  private:
    bool requested_ = false;
};

}  // namespace engine
