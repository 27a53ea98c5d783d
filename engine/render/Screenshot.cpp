/*
 * Reads back the pixels of a painter's target or a render texture and writes them as a PNG,
 * turning an empty picture or a failed write into an exception that names the path.
 */
#include "engine/render/Screenshot.h"

#include <stdexcept>

#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"

namespace engine {

PixelData Screenshot::capture(Painter& painter) {
    return painter.readPixels();
}

PixelData Screenshot::capture(RenderTexture& texture) {
    return texture.readPixels();
}

void Screenshot::save(const PixelData& pixels, const std::string& path) {
    if (pixels.empty()) throw std::runtime_error("nothing to save as screenshot '" + path + "'");
    if (!savePng(path, pixels)) throw std::runtime_error("cannot write screenshot '" + path + "'");
}

}  // namespace engine
