/*
 * Accepts an address only if it has no spaces or control bytes and starts with a listed lower-case
 * scheme.
 */
#include "engine/runtime/Browser.h"

namespace engine {

bool Browser::isOpenableURL(const std::string& url) {
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F || c == ' ') return false;
    }
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        std::string prefix(scheme);
        // A bare "mailto:" is refused, since something must follow.
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

}  // namespace engine
