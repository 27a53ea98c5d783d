#pragma once
#include <string>

namespace engine {
class Browser;
}

namespace utils {

// The one way a web address leaves the app. Every screen that shows a link calls open(); the
// browser service is handed over once by the app at start.
class WebLinks {
public:
    static void setBrowser(engine::Browser* browser);
    static engine::Browser* browser();
    // Opens the address (through whatever the app puts in front of the browser).
    static void open(const std::string& url);
};

}  // namespace utils
