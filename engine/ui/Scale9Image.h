#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine::ui {

// A picture stretched in nine parts: the corners keep their size, the edges stretch along
// one axis and the middle along both, so one rounded skin serves every control size. One
// draw call.
class Scale9Image : public DisplayObject {
  public:
    // `grid`: the stretchable middle rectangle, in the texture's points.
    static std::shared_ptr<Scale9Image> create(TexturePtr texture, Rect grid);

    void setTexture(TexturePtr texture, Rect grid);
    const TexturePtr& texture() const { return texture_; }
    void setSize(float w, float h);
    void setWidth(float w) override { setSize(w, h_); }
    void setHeight(float h) override { setSize(w_, h); }
    float imageWidth() const { return w_; }
    float imageHeight() const { return h_; }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;
    std::optional<std::uint32_t> displayColor() const override { return color_; }

  private:
    Scale9Image(TexturePtr texture, Rect grid);
    void rebuild();

    TexturePtr texture_;
    Rect grid_;
    float w_, h_;
    std::uint32_t color_ = 0xFFFFFF;
    Vertex vertices_[36];
};

using Scale9ImagePtr = std::shared_ptr<Scale9Image>;

}  // namespace engine::ui
