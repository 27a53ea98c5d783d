/*
 * Sends web addresses through the parental gate to one browser service shared by the whole
 * program, and chooses which kind of browser a run gets.
 */
#include "widgets/WebLinks.h"

#include "Txt.h"
#include "engine/core/Log.h"
#include "engine/runtime/Browser.h"
#include "engine/runtime/LoggingBrowser.h"
#include "engine/runtime/SdlBrowser.h"
#include "widgets/ParentalGate.h"

namespace utils {

namespace {
// Not owned here: whoever sets the browser must keep it alive until it is replaced or set to null.
engine::Browser* gBrowser = nullptr;
}

void WebLinks::setBrowser(engine::Browser* browser) {
    gBrowser = browser;
}

engine::Browser* WebLinks::browser() {
    return gBrowser;
}

void WebLinks::open(const std::string& url) {
    // The service is looked up when the gate is passed: it may have been replaced meanwhile.
    scenes::components::ParentalGate::ask(
        [url] {
            // Without a service the address is only logged as a warning.
            if (!gBrowser) {
                engine::Log::warning("no browser service: " + url + " not opened");
                return;
            }
            gBrowser->openURL(url);
        },
        Txt::gateOpensWebPage);
}

// Headless outweighs the rest, so openUrls changes the result only in a scripted run with a
// window.
bool WebLinks::usesSystemBrowser(bool headless, bool scripted, bool openUrls) {
    return !headless && (!scripted || openUrls);
}

std::unique_ptr<engine::Browser> WebLinks::makeBrowser(bool headless, bool scripted,
                                                       bool openUrls) {
    if (usesSystemBrowser(headless, scripted, openUrls))
        return std::make_unique<engine::SdlBrowser>();
    return std::make_unique<engine::LoggingBrowser>();
}

}  // namespace utils
