#pragma once
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class Painter;
class RenderTexture;

// Pictures of what was drawn: the stage's part of the back buffer (before the swap) or the
// content of a render texture.
class Screenshot {
  public:
    // What the painter's current target holds now; empty with the null painter.
    static PixelData capture(Painter& painter);
    static PixelData capture(RenderTexture& texture);
    // Writes a PNG; throws std::runtime_error naming the file when it cannot.
    static void save(const PixelData& pixels, const std::string& path);
    static void save(Painter& painter, const std::string& path) { save(capture(painter), path); }
};

}  // namespace engine
