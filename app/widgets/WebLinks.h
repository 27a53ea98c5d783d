#pragma once
#include <memory>
#include <string>

namespace engine {
class Browser;
}

namespace utils {

// The one way a web address leaves the app. Every screen that shows a link calls open(): the
// parental gate asks its question first, and only the right answer hands the address to the
// browser service, which the app creates once at start and sets here.
class WebLinks {
  public:
    static void setBrowser(engine::Browser* browser);
    static engine::Browser* browser();
    // Opens the address once a grown-up has passed the gate. A link touched while a gate is
    // open does nothing more.
    static void open(const std::string& url);

    // The browser of a run: the system's in a run with a window and no script, or in a
    // scripted windowed run that asks for it (`--open-urls`); otherwise one that writes
    // "open URL <address>" to the log and starts nothing.
    static bool usesSystemBrowser(bool headless, bool scripted, bool openUrls);
    static std::unique_ptr<engine::Browser> makeBrowser(bool headless, bool scripted,
                                                        bool openUrls);
};

}  // namespace utils
