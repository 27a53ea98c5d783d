/*
 * Passes web addresses to the browser given to setBrowser; while there is none, open logs a
 * warning and drops the address.
 */
#include "utils/WebLinks.h"

#include "engine/core/Log.h"
#include "engine/runtime/Browser.h"

namespace utils {

namespace {
engine::Browser* gBrowser = nullptr;
}

void WebLinks::setBrowser(engine::Browser* browser) { gBrowser = browser; }

engine::Browser* WebLinks::browser() { return gBrowser; }

void WebLinks::open(const std::string& url) {
    if (!gBrowser) {
        engine::Log::warning("no browser service: " + url + " not opened");
        return;
    }
    gBrowser->openURL(url);
}

}  // namespace utils
