/*
 * Darkens the input outside a disc in one shader pass. Settings are kept as fractions and become
 * local units only in process(), so the light follows the object's current bounds.
 */
#include "engine/filters/SpotlightFilter.h"

#include <algorithm>

namespace engine {

namespace {

// Brightness is 1 up to the radius and falls to 0 across the rim, eased at both ends. The tiny
// lower limit on the rim width avoids dividing by zero when corona or radius is 0.
const char* kSpotlight = R"(
uniform vec3 uToLocal[2];
uniform vec4 uLight;  // centre x, y (local), lit radius, rim width
void main() {
    vec4 c = texture2D(uTexture, vTexCoords);
    float d = distance(affine(uToLocal, vTexCoords), uLight.xy);
    float lit = clamp((uLight.z + uLight.w - d) / max(uLight.w, 0.0001), 0.0, 1.0);
    lit = lit * lit * (3.0 - 2.0 * lit);
    gl_FragColor = vec4(c.rgb * lit, c.a);
}
)";

}  // namespace

SpotlightFilter::SpotlightFilter(float centerX, float centerY, float radius, float corona,
                                 float resolution)
    : FragmentFilter(resolution),
      centerX_(centerX),
      centerY_(centerY),
      radius_(std::max(0.f, radius)),
      corona_(std::max(0.f, corona)),
      effect_(kSpotlight) {}

void SpotlightFilter::setCenter(float fx, float fy) {
    centerX_ = fx;
    centerY_ = fy;
    setRequiresRedraw();
}

void SpotlightFilter::setRadius(float r) {
    // Clamped before comparing, so a negative value on a radius of 0 causes no redraw.
    r = std::max(0.f, r);
    if (r == radius_) return;
    radius_ = r;
    setRequiresRedraw();
}

void SpotlightFilter::setCorona(float c) {
    corona_ = std::max(0.f, c);
    setRequiresRedraw();
}

RenderTexture* SpotlightFilter::process(FilterContext& ctx) {
    const Rect& b = ctx.localBounds();
    const float r = radius_ * std::max(b.width, b.height);
    FilterContext::setAffine(effect_, "uToLocal", ctx.uvToLocal());
    // Bounds of 200 x 100 with radius 0.25 and corona 4 give a lit radius of 50 and a rim of 50,
    // so darkness starts 100 units from the centre.
    effect_.set("uLight", b.x + centerX_ * b.width, b.y + centerY_ * b.height, r, r * corona_ / 4);
    RenderTexture* out = ctx.acquire();
    ctx.pass(ctx.input(), out, &effect_);
    return out;
}

}  // namespace engine
