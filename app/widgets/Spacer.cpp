/*
 * Stretches a picture to the requested size, looking up the atlas only when the caller passed no
 * texture.
 */
#include "widgets/Spacer.h"

#include "Assets.h"

namespace sprites {

std::shared_ptr<Spacer> Spacer::create(float width, float height, engine::TexturePtr texture) {
    if (!texture) texture = Assets::getAtlas()->getTexture("Spacer");
    auto spacer = std::shared_ptr<Spacer>(new Spacer(std::move(texture)));
    spacer->setWidth(width);
    spacer->setHeight(height);
    return spacer;
}

Spacer::Spacer(engine::TexturePtr texture) : engine::Image(std::move(texture)) {}

}  // namespace sprites
