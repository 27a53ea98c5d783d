#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/display/MeshBatch.h"

namespace engine {
class DisplayObject;
class TouchEvent;
}  // namespace engine

namespace utils {

class Utils {
  public:
    // A filled box with a border of `thickness` inside its edges, at alpha 0.6, as one batch.
    static std::shared_ptr<engine::MeshBatch> getBoxWithBorder(float width, float height,
                                                               std::uint32_t fillColor = 0x996633,
                                                               std::uint32_t borderColor = 0x000000,
                                                               float thickness = 1);

    // True when the event holds an ended touch on `object` (the event's current target when
    // none is given).
    static bool touchHasEnded(const engine::DisplayObject* object, const engine::TouchEvent& event);

    // The debug log; the product keeps it silent.
    static void traceLog(std::string_view) {}
};

}  // namespace utils
