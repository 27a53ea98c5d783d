#pragma once
#include <string>
#include <string_view>

#include "engine/BuildInfo.h"

namespace engine {

// Who the application is, as the program tells the engine (which knows no product): the maker
// and name that place its data folder, its window's title, and the short tag its log lines and
// scratch folders carry (the log's neutral one when empty). The version comes from the build.
struct AppDescriptor {
    std::string maker;
    std::string name;
    std::string title;
    std::string tag;

    static constexpr std::string_view versionNumber() { return build::kVersion; }
};

}  // namespace engine
