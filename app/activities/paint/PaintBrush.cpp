/*
 * Turns any brush size into one of ten atlas picture names, so odd sizes still find a brush.
 */
#include "activities/paint/PaintBrush.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"

namespace sprites {

int PaintBrush::step(double size) {
    // Infinities and NaN are settled before the cast. Otherwise 7.9 gives 7, 12 gives 9 and -0.5
    // gives 0.
    if (!std::isfinite(size)) return std::isnan(size) || size < 0 ? kSmallest : kLargest;
    return static_cast<int>(std::clamp(std::floor(size), double(kSmallest), double(kLargest)));
}

std::string PaintBrush::textureName(double size) {
    return "Brush" + std::to_string(step(size));
}

engine::TexturePtr PaintBrush::texture(double size) {
    return Assets::getAtlas()->getTexture(textureName(size));
}

}  // namespace sprites
