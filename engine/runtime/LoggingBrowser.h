#pragma once
#include "engine/runtime/RecordingBrowser.h"

namespace engine {

// The browser of headless and scripted runs: every address it is asked to open goes to the log
// as "open URL <address>" (and is remembered); no program is started.
class LoggingBrowser : public RecordingBrowser {
  public:
    bool openURL(const std::string& url) override;
};

}  // namespace engine
