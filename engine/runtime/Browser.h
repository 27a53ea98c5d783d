#pragma once
#include <string>

namespace engine {

// Opens web addresses in the system's browser.
class Browser {
  public:
    virtual ~Browser() = default;
    // Returns false (and logs) when the address could not be handed to the system.
    virtual bool openURL(const std::string& url) = 0;

    // Only absolute http, https and mailto addresses without control characters are opened.
    static bool isOpenableURL(const std::string& url);
};

}  // namespace engine
