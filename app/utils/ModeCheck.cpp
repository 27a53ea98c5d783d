/*
 * Answers from two independent sources: a flag that stays false until setDebugPlayer changes it,
 * and NDEBUG, fixed at compile time.
 */
#include "utils/ModeCheck.h"

namespace utils {

bool ModeCheck::debugPlayer_ = false;

bool ModeCheck::isDebugPlayer() {
    return debugPlayer_;
}

void ModeCheck::setDebugPlayer(bool debugRuntime) {
    debugPlayer_ = debugRuntime;
}

bool ModeCheck::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool ModeCheck::isReleaseBuild() {
    return !isDebugBuild();
}

}  // namespace utils
