#pragma once
#include "engine/runtime/Browser.h"

namespace engine {

// The system browser through SDL_OpenURL.
class SdlBrowser : public Browser {
  public:
    bool openURL(const std::string& url) override;
};

}  // namespace engine
