/*
 * Defines the root's hooks, which stay null until something assigns them.
 */
#include "shell/RootServices.h"

namespace scenes {

bool (*RootServices::hasScreen)(const std::string&) = nullptr;
void (*RootServices::showSecondNetworkAd)() = nullptr;
void (*RootServices::restartAsFirstRun)() = nullptr;

}  // namespace scenes
