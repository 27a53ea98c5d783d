/*
 * Passes an address to SDL only once isOpenableURL() accepts it; a refusal or a failed SDL call
 * logs a warning and returns false.
 */
#include "engine/runtime/SdlBrowser.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlBrowser::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        Log::warning("browser: not an address that can be opened: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("browser: could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
