#pragma once
#include <string>

#include "engine/render/Texture.h"

namespace sprites {

// The ten round brushes of the paint activity, "Brush0" (the finest) to "Brush9". Every
// screen that shows or paints with a brush size names its picture here, so a stored size
// between the steps or outside them still names a real brush.
class PaintBrush {
  public:
    static constexpr int kSmallest = 0, kLargest = 9;
    // The whole step of a size: the fraction dropped, kept within 0 to 9 (NaN: the smallest).
    static int step(double size);
    // "Brush" followed by the step.
    static std::string textureName(double size);
    // The picture from the main atlas.
    static engine::TexturePtr texture(double size);
};

}  // namespace sprites
