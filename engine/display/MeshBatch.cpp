/*
 * Collects the corners of many quads, already transformed, into one vertex list that is drawn with
 * a single painter call. Quads are copied in as they are added, so later changes to a source quad
 * do not show.
 */
#include "engine/display/MeshBatch.h"

#include <stdexcept>

#include "engine/display/Image.h"
#include "engine/render/Painter.h"

namespace engine {

// The alpha argument multiplies each corner's alpha. Both texture checks come before any vertex is
// stored, so a refused quad leaves the batch unchanged.
void MeshBatch::addQuad(const Quad& quad, const Matrix* matrix, float alpha) {
    const Texture* tex = quad.quadTexture();
    if (tex) {
        if (!texture_) {
            // The quad exposes only a raw texture pointer; the cast reaches the image's shared
            // one, so the batch keeps the texture alive.
            if (auto* img = dynamic_cast<const Image*>(&quad)) texture_ = img->texture();
            smoothing_ = quad.quadSmoothing();
        } else if (&texture_->root() != &tex->root()) {
            throw std::logic_error("MeshBatch: every quad must use the same texture");
        }
    } else if (texture_) {
        throw std::logic_error("MeshBatch: a coloured quad cannot join a textured batch");
    }
    Matrix m = matrix ? *matrix : quad.transformationMatrix();
    Vertex v[4];
    quad.writeVertices(v);
    for (auto& vx : v) {
        Point p = m.transform(vx.x, vx.y);
        vx.x = p.x;
        vx.y = p.y;
        vx.alpha *= alpha;
        vertices_.push_back(vx);
    }
    setRequiresRedraw();
}

void MeshBatch::clear() {
    vertices_.clear();
    // Dropping the texture lets the next textured quad choose a new one.
    texture_.reset();
    setRequiresRedraw();
}

Rect MeshBatch::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = getTransformationMatrix(targetSpace);
    if (vertices_.empty()) {
        Point p = m.transform(0, 0);
        return {p.x, p.y, 0, 0};
    }
    Point p0 = m.transform(vertices_[0].x, vertices_[0].y);
    float l = p0.x, t = p0.y, r = p0.x, b = p0.y;
    for (auto& v : vertices_) {
        Point p = m.transform(v.x, v.y);
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

void MeshBatch::render(Painter& painter) {
    if (vertices_.empty()) return;
    // Vertices are added four at a time, so the division is exact.
    painter.drawQuads(vertices_.data(), vertices_.size() / 4, texture_.get(), smoothing_);
}

}  // namespace engine
