#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace engine::ui {

// Draws the theme's pictures procedurally: shapes given as signed distance functions (in
// points, negative inside) filled with a vertical gradient, a thick clean outline, a glossy
// highlight and a soft drop shadow, anti-aliased, into straight-alpha pixels.
class SkinPainter {
  public:
    using Shape = std::function<float(float x, float y)>;
    struct Style {
        std::uint32_t top = 0xFFFFFF, bottom = 0xDDDDDD;  // gradient over `bounds`
        Rect bounds;
        float alpha = 1;
        std::uint32_t outline = 0x000000;
        float outlineWidth = 0;
        float gloss = 0;  // 0..1: white highlight over the upper half
        float shadowAlpha = 0, shadowBlur = 4, shadowDx = 0, shadowDy = 3;
    };

    // A canvas of width x height points at `scale` pixels per point.
    SkinPainter(float width, float height, float scale);
    void fill(const Shape& shape, const Style& style);
    PixelData take() { return std::move(pixels_); }
    float scale() const { return scale_; }

    static float roundedBox(float x, float y, const Rect& r, float radius);
    static float circle(float x, float y, float cx, float cy, float radius);
    // Convex or concave polygon, exact distance.
    static float polygon(float x, float y, const std::vector<Point>& points);

  private:
    void blend(int px, int py, std::uint32_t rgb, float a);
    PixelData pixels_;
    float scale_;
};

}  // namespace engine::ui
