/*
 * Gives each blend mode a fixed lower-case name; the switch has no default, so a compiler can warn
 * of an unlisted enumerator, and a value outside the enum yields "unknown".
 */
#include "engine/render/BlendMode.h"

namespace engine {

std::string_view toString(BlendMode mode) {
    switch (mode) {
        case BlendMode::Auto:
            return "auto";
        case BlendMode::None:
            return "none";
        case BlendMode::Normal:
            return "normal";
        case BlendMode::Add:
            return "add";
        case BlendMode::Multiply:
            return "multiply";
        case BlendMode::Screen:
            return "screen";
        case BlendMode::Erase:
            return "erase";
    }
    return "unknown";
}

}  // namespace engine
