#pragma once
#include <string_view>

namespace engine {

// Auto takes the parent's mode.
enum class BlendMode { Auto, None, Normal, Add, Multiply, Screen, Erase };

std::string_view toString(BlendMode mode);

}  // namespace engine
