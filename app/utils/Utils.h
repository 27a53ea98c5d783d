#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/display/MeshBatch.h"

namespace engine {
class DisplayObject;
class DropShadowFilter;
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

    // A drop shadow while the shadows setting is on, none while it is off. Objects keep what
    // they were given when built, whatever the setting does later.
    static std::shared_ptr<engine::DropShadowFilter> shadow(float distance = 4,
                                                            float angle = 0.785f,
                                                            std::uint32_t color = 0x000000,
                                                            float alpha = 0.5f, float blur = 1,
                                                            float resolution = 0.5f);
    // The shadows setting.
    static bool doShadows();
    static void doShadows(bool on);

    // True when the event holds an ended touch on `object` (the event's current target when
    // none is given).
    static bool touchHasEnded(const engine::DisplayObject* object, const engine::TouchEvent& event);

    // The debug log; the product keeps it silent.
    static void traceLog(std::string_view) {}
};

}  // namespace utils
