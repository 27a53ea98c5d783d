/*
 * Centres the pivot on construction, at half the quad's width and height, so a 40-wide picture
 * pivots at 20.
 */
#include "widgets/VDImage.h"

namespace sprites {

std::shared_ptr<VDImage> VDImage::create(engine::TexturePtr texture) {
    return std::shared_ptr<VDImage>(new VDImage(std::move(texture)));
}

VDImage::VDImage(engine::TexturePtr texture) : engine::Image(std::move(texture)) {
    setPivotX(quadWidth() / 2);
    setPivotY(quadHeight() / 2);
}

}  // namespace sprites
