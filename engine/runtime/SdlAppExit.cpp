#include "engine/runtime/SdlAppExit.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

void SdlAppExit::requestExit() {
    if (requested_) return;  // one quit event is enough
    requested_ = true;
    SDL_Event event{};
    event.type = SDL_QUIT;
    if (SDL_PushEvent(&event) < 0) {
        // Without the event queue the loop still sees exitRequested().
        Log::warning(std::string("exit: could not post the quit event: ") + SDL_GetError());
    }
}

}  // namespace engine
