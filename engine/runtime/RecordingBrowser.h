#pragma once
#include <string>
#include <vector>

#include "engine/runtime/Browser.h"

namespace engine {

// Test and headless stand-in: remembers every address it was asked to open.
class RecordingBrowser : public Browser {
  public:
    bool openURL(const std::string& url) override;
    const std::vector<std::string>& openedURLs() const { return opened_; }
    void clear() { opened_.clear(); }

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
