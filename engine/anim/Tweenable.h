#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// What a tween can animate by name: the display objects offer their transform and alpha, the
// quads and images their colour as well. A tween asks once, when a property is added.
class Tweenable {
  public:
    struct Number {
        std::function<float()> get;
        std::function<void(float)> set;
    };
    struct Color {
        std::function<std::uint32_t()> get;
        std::function<void(std::uint32_t)> set;
    };

    virtual ~Tweenable() = default;
    // The property of that name ("x", "alpha", ...); empty functions when there is none.
    virtual Number tweenNumber(std::string_view property) = 0;
    // The colour a tint moves; empty functions when there is none.
    virtual Color tweenColor() { return {}; }
};

}  // namespace engine
