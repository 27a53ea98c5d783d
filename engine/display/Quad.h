#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/render/Vertex.h"

namespace engine {

// A coloured rectangle; each corner may have its own colour (gradients).
class Quad : public DisplayObject {
public:
    static std::shared_ptr<Quad> create(float width, float height, std::uint32_t rgb = 0xFFFFFF) {
        return std::shared_ptr<Quad>(new Quad(width, height, rgb));
    }

    // The colour of every corner (the first corner's when they differ).
    std::uint32_t color() const { return colors_[0]; }
    void setColor(std::uint32_t rgb);
    // A tint tween moves the colour of every corner.
    Color tweenColor() override {
        return {[this] { return color(); }, [this](std::uint32_t c) { setColor(c); }};
    }
    // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    std::uint32_t vertexColor(int corner) const { return colors_.at(corner); }
    void setVertexColor(int corner, std::uint32_t rgb);
    float vertexAlpha(int corner) const { return alphas_.at(corner); }
    void setVertexAlpha(int corner, float alpha);

    // The unscaled size.
    float quadWidth() const { return w_; }
    float quadHeight() const { return h_; }
    void setQuadSize(float w, float h);

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;
    std::optional<std::uint32_t> displayColor() const override { return colors_[0]; }

    // The four corners in local space, ready for a painter or a mesh batch.
    virtual void writeVertices(Vertex out[4]) const;
    virtual const class Texture* quadTexture() const { return nullptr; }
    virtual bool quadSmoothing() const { return true; }

protected:
    Quad(float w, float h, std::uint32_t rgb);
    // An axis-aligned quad of opaque colours (and an opaque, untrimmed texture) over all of it.
    bool coversOpaquely(const Matrix& toTarget, const Rect& area, int depth) const override;
    // The rectangle of the drawn geometry in local space.
    virtual Rect localRect() const { return {0, 0, w_, h_}; }
    float w_, h_;
    std::array<std::uint32_t, 4> colors_;
    std::array<float, 4> alphas_{1, 1, 1, 1};
};

using QuadPtr = std::shared_ptr<Quad>;

}  // namespace engine
