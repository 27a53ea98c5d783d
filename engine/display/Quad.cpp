/*
 * Draws plain and textured rectangles from four corner vertices in local space, and tells whether
 * one hides a given area. Quad's drawing and its covering test both take their geometry from the
 * virtual writeVertices, so Image changes both by overriding that one method. Image keeps its
 * size, colours and alphas in the Quad base and adds a texture that is never null. It draws a
 * suitable picture as polygons and falls back to Quad's four corners otherwise. Setters finish
 * with setRequiresRedraw, so a new value reaches the screen.
 */
#include "engine/display/Quad.h"

#include <algorithm>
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

// False is the cautious answer here: a rotated or skewed quad, a translucent corner, or a texture
// that is not opaque or has a frame never counts as covering.
bool Quad::coversOpaquely(const Matrix& m, const Rect& area, int) const {
    if (m.b != 0 || m.c != 0) return false;
    for (int i = 0; i < 4; ++i)
        if (alphas_[i] < 1) return false;
    if (const Texture* t = quadTexture(); t && (!t->root().isOpaque() || t->frame())) return false;
    Vertex v[4];
    writeVertices(v);
    // With no rotation or skew, the opposite corners 0 and 3 give the whole extent. A negative
    // scale swaps them: with m.a = -1, m.tx = 100 and x from 0 to 100, l is 100 and r is 0, hence
    // the min and max in the result.
    const float l = m.a * std::min(v[0].x, v[3].x) + m.tx,
                r = m.a * std::max(v[0].x, v[3].x) + m.tx;
    const float t = m.d * std::min(v[0].y, v[3].y) + m.ty,
                b = m.d * std::max(v[0].y, v[3].y) + m.ty;
    // A hair of slack for the rounding of a picture scaled to fill the stage exactly.
    constexpr float e = 1e-3f;
    return std::min(l, r) <= area.x + e && std::max(l, r) >= area.right() - e &&
           std::min(t, b) <= area.y + e && std::max(t, b) >= area.bottom() - e;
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

void Image::render(Painter& painter) {
    const Texture::Cover& cover = texture_->cover();
    // The polygon path gives every point the colour and alpha of corner 0, so a gradient over the
    // corners has to go through Quad::render.
    bool plain = !cover.empty() && !texture_->rotated();
    for (int i = 1; i < 4 && plain; ++i)
        plain = colors_[i] == colors_[0] && alphas_[i] == alphas_[0];
    constexpr std::size_t kMost = 64;
    std::size_t points = 0;
    for (const auto& poly : cover) points += poly.size();
    if (!plain || points > kMost) {
        Quad::render(painter);
        return;
    }
    // The same mapping as the rectangle's: frame points to the quad's size, and the drawn
    // region's corners to their texture coordinates.
    const Rect dr = texture_->drawRect();
    // An empty texture gives scale 0 instead of a division by zero.
    const float sx = texture_->width() > 0 ? w_ / texture_->width() : 0;
    const float sy = texture_->height() > 0 ? h_ / texture_->height() : 0;
    float uv[8];
    texture_->cornerUVs(uv);
    // Corner 0 (uv[0], uv[1]) and corner 3 (uv[6], uv[7]) are enough because u depends on x alone
    // and v on y alone, which is why rotated textures were turned away above.
    const float du = dr.width > 0 ? (uv[6] - uv[0]) / dr.width : 0;
    const float dv = dr.height > 0 ? (uv[7] - uv[1]) / dr.height : 0;
    Vertex v[kMost];
    std::uint16_t idx[3 * kMost];
    std::size_t n = 0, k = 0;
    for (const auto& poly : cover) {
        const auto first = static_cast<std::uint16_t>(n);
        for (const Point& p : poly) {
            v[n++] = Vertex{p.x * sx, p.y * sy, uv[0] + (p.x - dr.x) * du,
                            uv[1] + (p.y - dr.y) * dv, colors_[0], alphas_[0]};
        }
        // Each polygon becomes a fan around its first point. Five points starting at index 4 give
        // (4,5,6), (4,6,7) and (4,7,8); n points need 3(n - 2) indices, so idx cannot overflow
        // while the points fit in v.
        for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
            idx[k++] = first;
            idx[k++] = static_cast<std::uint16_t>(first + i);
            idx[k++] = static_cast<std::uint16_t>(first + i + 1);
        }
    }
    painter.drawTriangles(v, n, idx, k, texture_.get(), smoothing_);
}

void Image::writeVertices(Vertex out[4]) const {
    // The texture's drawn region inside its (trimmed) frame, stretched to the quad's size.
    Rect dr = texture_->drawRect();
    float sx = texture_->width() > 0 ? w_ / texture_->width() : 0;
    float sy = texture_->height() > 0 ? h_ / texture_->height() : 0;
    // Trimmed margins stay as empty space: a texture 100 wide with a drawn region from 10 to 90,
    // on a quad 200 wide, puts its corners at 20 and 180.
    float l = dr.x * sx, t = dr.y * sy, r = dr.right() * sx, b = dr.bottom() * sy;
    float uv[8];
    texture_->cornerUVs(uv);
    const float xs[4] = {l, r, l, r}, ys[4] = {t, t, b, b};
    for (int i = 0; i < 4; ++i)
        out[i] = Vertex{xs[i], ys[i], uv[i * 2], uv[i * 2 + 1], colors_[i], alphas_[i]};
}

}  // namespace engine
