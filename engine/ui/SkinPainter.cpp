/*
 * Rasterises signed distance shapes into an RGBA canvas. For each pixel centre, fill() paints the
 * shadow first, then works out the body's colour and coverage from the distance, and hands both to
 * blend(), which composites them over what the canvas already holds. Later fill() calls therefore
 * land on top of earlier ones. The static functions supply the distances for common shapes.
 */
#include "engine/ui/SkinPainter.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float channel(std::uint32_t c, int s) {
    return ((c >> s) & 0xFF) / 255.f;
}
std::uint32_t lerpColor(std::uint32_t a, std::uint32_t b, float t) {
    std::uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) {
        float v = channel(a, s) + (channel(b, s) - channel(a, s)) * t;
        out |= static_cast<std::uint32_t>(std::lround(clamp01(v) * 255)) << s;
    }
    return out;
}
}  // namespace

SkinPainter::SkinPainter(float width, float height, float scale)
    : pixels_(static_cast<int>(std::ceil(width * scale)),
              static_cast<int>(std::ceil(height * scale)), 0),
      scale_(scale) {}

// Source-over on straight alpha: the colours are weighted by their alphas, then divided by the
// resulting alpha `oa`. White at 0.5 over black at 0.5 gives oa 0.75 and a channel of 0.5 / 0.75,
// stored as 170. px and py must lie inside the canvas.
void SkinPainter::blend(int px, int py, std::uint32_t rgb, float a) {
    if (a <= 0) return;
    std::uint8_t* p = &pixels_.rgba[(static_cast<std::size_t>(py) * pixels_.width + px) * 4];
    float da = p[3] / 255.f;
    float oa = a + da * (1 - a);
    if (oa <= 0) return;
    const int shifts[3] = {16, 8, 0};
    for (int i = 0; i < 3; ++i) {
        float src = channel(rgb, shifts[i]), dst = p[i] / 255.f;
        float v = (src * a + dst * da * (1 - a)) / oa;
        p[i] = static_cast<std::uint8_t>(std::lround(clamp01(v) * 255));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(clamp01(oa) * 255));
}

void SkinPainter::fill(const Shape& shape, const Style& st) {
    const float px = 1 / scale_;  // one pixel in points
    for (int py = 0; py < pixels_.height; ++py)
        for (int pxi = 0; pxi < pixels_.width; ++pxi) {
            float x = (pxi + 0.5f) * px, y = (py + 0.5f) * px;
            if (st.shadowAlpha > 0) {
                float ds = shape(x - st.shadowDx, y - st.shadowDy);
                // Full strength at shadowBlur inside the edge, half on it, zero at shadowBlur
                // outside; the squaring below turns that half into a quarter. shadowBlur is a
                // divisor, so a shadow needs it above 0.
                float a =
                    st.shadowAlpha * (1 - clamp01((ds + st.shadowBlur) / (2 * st.shadowBlur)));
                blend(pxi, py, 0x000000, a * a / std::max(st.shadowAlpha, 1e-3f));
            }
            float d = shape(x, y);
            float cover = clamp01(0.5f - d / px);
            if (cover <= 0) continue;
            float t = st.bounds.height > 0 ? clamp01((y - st.bounds.y) / st.bounds.height) : 0;
            std::uint32_t c = lerpColor(st.top, st.bottom, t);
            if (st.gloss > 0) {
                float inside = clamp01(-(d + st.outlineWidth + 2) / px);
                // The highlight fades out at t = 1 / 2.1, just above the middle.
                float g = st.gloss * clamp01(1 - t * 2.1f) * inside;
                c = lerpColor(c, 0xFFFFFF, g);
            }
            if (st.outlineWidth > 0) {
                // The outline lies within the shape, its inner edge outlineWidth points in.
                float band = clamp01(0.5f + (d + st.outlineWidth) / px);
                c = lerpColor(c, st.outline, band);
            }
            blend(pxi, py, c, cover * st.alpha);
        }
}

float SkinPainter::roundedBox(float x, float y, const Rect& r, float radius) {
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    radius = std::min({radius, r.width / 2, r.height / 2});
    float qx = std::fabs(x - cx) - (r.width / 2 - radius);
    float qy = std::fabs(y - cy) - (r.height / 2 - radius);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

float SkinPainter::circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

float SkinPainter::polygon(float x, float y, const std::vector<Point>& v) {
    float d = 1e30f, s = 1;
    // Keeps the smallest squared distance to an edge and flips the sign at each edge crossed.
    // Neighbouring points must differ, as the edge length divides.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = x - v[i].x, wy = y - v[i].y;
        float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

}  // namespace engine::ui
