#pragma once
#include <string_view>

#include "engine/BuildInfo.h"

namespace engine {

// What the application descriptor says about the build; the version comes from CMake.
class AppDescriptor {
  public:
    static constexpr std::string_view versionNumber() { return build::kVersion; }
};

}  // namespace engine
