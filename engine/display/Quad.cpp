#include "engine/display/Quad.h"

#include <stdexcept>

#include "engine/display/Image.h"
#include "engine/render/Painter.h"

namespace engine {

Quad::Quad(float w, float h, std::uint32_t rgb) : w_(w), h_(h) { colors_.fill(rgb); }

void Quad::setColor(std::uint32_t rgb) {
    colors_.fill(rgb);
    setRequiresRedraw();
}

void Quad::setVertexColor(int corner, std::uint32_t rgb) {
    colors_.at(corner) = rgb;
    setRequiresRedraw();
}

void Quad::setVertexAlpha(int corner, float alpha) {
    alphas_.at(corner) = alpha;
    setRequiresRedraw();
}

void Quad::setQuadSize(float w, float h) {
    w_ = w;
    h_ = h;
    setRequiresRedraw();
}

Rect Quad::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(localRect());
}

void Quad::writeVertices(Vertex out[4]) const {
    const float xs[4] = {0, w_, 0, w_}, ys[4] = {0, 0, h_, h_};
    for (int i = 0; i < 4; ++i) out[i] = Vertex{xs[i], ys[i], 0, 0, colors_[i], alphas_[i]};
}

void Quad::render(Painter& painter) {
    Vertex v[4];
    writeVertices(v);
    painter.drawQuads(v, 1, quadTexture(), quadSmoothing());
}

Image::Image(TexturePtr texture) : Quad(0, 0, 0xFFFFFF), texture_(std::move(texture)) {
    if (!texture_) throw std::logic_error("Image: the texture is null");
    readjustSize();
}

void Image::setTexture(TexturePtr texture) {
    if (!texture) throw std::logic_error("Image: the texture is null");
    texture_ = std::move(texture);
    setRequiresRedraw();
}

void Image::readjustSize() { setQuadSize(texture_->width(), texture_->height()); }

void Image::setSmoothing(bool s) {
    smoothing_ = s;
    setRequiresRedraw();
}

void Image::writeVertices(Vertex out[4]) const {
    // The texture's drawn region inside its (trimmed) frame, stretched to the quad's size.
    Rect dr = texture_->drawRect();
    float sx = texture_->width() > 0 ? w_ / texture_->width() : 0;
    float sy = texture_->height() > 0 ? h_ / texture_->height() : 0;
    float l = dr.x * sx, t = dr.y * sy, r = dr.right() * sx, b = dr.bottom() * sy;
    float uv[8];
    texture_->cornerUVs(uv);
    const float xs[4] = {l, r, l, r}, ys[4] = {t, t, b, b};
    for (int i = 0; i < 4; ++i)
        out[i] = Vertex{xs[i], ys[i], uv[i * 2], uv[i * 2 + 1], colors_[i], alphas_[i]};
}

}  // namespace engine
