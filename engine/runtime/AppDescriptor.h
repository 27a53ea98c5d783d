#pragma once
#include <string>
#include <string_view>

#include "engine/BuildInfo.h"

namespace engine {

// Who the application is, as the program tells the engine (which knows no product): the maker
// and name that place its data folder, and its window's title. The version comes from the
// build.
struct AppDescriptor {
    std::string maker;
    std::string name;
    std::string title;

    static constexpr std::string_view versionNumber() { return build::kVersion; }
};

}  // namespace engine
