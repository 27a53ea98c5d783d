/*
 * Records the address before judging it, so refused ones are kept too.
 */
#include "engine/runtime/RecordingBrowser.h"

namespace engine {

bool RecordingBrowser::openURL(const std::string& url) {
    opened_.push_back(url);
    return isOpenableURL(url);
}

}  // namespace engine
