#pragma once
#include <memory>

#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

namespace engine {

// A textured quad; its colour tints the texture multiplicatively (white shows it unchanged).
class Image : public Quad {
public:
    static std::shared_ptr<Image> create(TexturePtr texture) {
        return std::shared_ptr<Image>(new Image(std::move(texture)));
    }

    const TexturePtr& texture() const { return texture_; }
    // Keeps the current size; call readjustSize to take the new texture's size.
    void setTexture(TexturePtr texture);
    void readjustSize();
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);

    void writeVertices(Vertex out[4]) const override;
    // A picture with a cover (see Texture) of one colour is drawn as its polygons.
    void render(Painter& painter) override;
    const Texture* quadTexture() const override { return texture_.get(); }
    bool quadSmoothing() const override { return smoothing_; }

protected:
    explicit Image(TexturePtr texture);

private:
    TexturePtr texture_;
    bool smoothing_ = true;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
