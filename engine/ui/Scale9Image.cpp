/*
 * Builds nine textured quads from a picture and its middle rectangle and draws them in one call.
 * Size and texture changes go through rebuild, which recomputes all 36 vertices; a colour change
 * only rewrites their colour.
 */
#include "engine/ui/Scale9Image.h"

#include <stdexcept>

#include "engine/render/Painter.h"

namespace engine::ui {

std::shared_ptr<Scale9Image> Scale9Image::create(TexturePtr texture, Rect grid) {
    return std::shared_ptr<Scale9Image>(new Scale9Image(std::move(texture), grid));
}

Scale9Image::Scale9Image(TexturePtr texture, Rect grid) {
    if (!texture) throw std::logic_error("Scale9Image: the texture is null");
    // The size must be set before setTexture, whose rebuild reads it. Later texture changes keep
    // the current size.
    w_ = texture->width();
    h_ = texture->height();
    setTexture(std::move(texture), grid);
}

void Scale9Image::setTexture(TexturePtr texture, Rect grid) {
    if (!texture) throw std::logic_error("Scale9Image: the texture is null");
    texture_ = std::move(texture);
    grid_ = grid;
    rebuild();
}

void Scale9Image::setSize(float w, float h) {
    w_ = std::max(0.f, w);
    h_ = std::max(0.f, h);
    rebuild();
}

void Scale9Image::setColor(std::uint32_t rgb) {
    color_ = rgb;
    for (auto& v : vertices_) v.rgb = rgb;
    setRequiresRedraw();
}

void Scale9Image::rebuild() {
    float tw = texture_->width(), th = texture_->height();
    float uv[8];
    texture_->cornerUVs(uv);  // skins are never rotated in the theme atlas
    float u0 = uv[0], v0 = uv[1], u1 = uv[6], v1 = uv[7];
    // Column and row edges in the picture and on screen; caps shrink when there is no room.
    float left = grid_.x, right = tw - grid_.right(), top = grid_.y, bottom = th - grid_.bottom();
    // Caps of 10 and 10 in a width of 12 give sx = 0.6: each becomes 6 wide and the middle column
    // has no width, so the edges never cross.
    float sx = left + right > w_ ? w_ / (left + right) : 1;
    float sy = top + bottom > h_ ? h_ / (top + bottom) : 1;
    float xs[4] = {0, left * sx, w_ - right * sx, w_};
    float ys[4] = {0, top * sy, h_ - bottom * sy, h_};
    // Texture edges do not use sx or sy, so tight caps are squeezed rather than cropped.
    float us[4] = {u0, u0 + (u1 - u0) * left / tw, u0 + (u1 - u0) * grid_.right() / tw, u1};
    float vs[4] = {v0, v0 + (v1 - v0) * top / th, v0 + (v1 - v0) * grid_.bottom() / th, v1};
    int q = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c, ++q)
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the left or right edge of the cell and bit 1 the top or bottom,
                // giving top left, top right, bottom left, bottom right.
                Vertex& v = vertices_[q * 4 + k];
                v.x = xs[c + (k & 1)];
                v.y = ys[r + (k >> 1)];
                v.u = us[c + (k & 1)];
                v.v = vs[r + (k >> 1)];
                v.rgb = color_;
                v.alpha = 1;
            }
    setRequiresRedraw();
}

Rect Scale9Image::getBounds(const DisplayObject* targetSpace) const {
    // Computed from the size alone, without reading the vertices.
    return getTransformationMatrix(targetSpace).transformRect({0, 0, w_, h_});
}

void Scale9Image::render(Painter& painter) {
    painter.drawQuads(vertices_, 9, texture_.get());
}

}  // namespace engine::ui
