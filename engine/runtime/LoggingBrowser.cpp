/*
 * Lets the base class record and judge the address, then logs the outcome as info or a warning.
 */
#include "engine/runtime/LoggingBrowser.h"

#include "engine/core/Log.h"

namespace engine {

bool LoggingBrowser::openURL(const std::string& url) {
    if (!RecordingBrowser::openURL(url)) {
        Log::warning("browser: not an address that can be opened: " + url);
        return false;
    }
    Log::info("open URL " + url);
    return true;
}

}  // namespace engine
