/*
 * Draws the input through one fragment shader that reads neighbouring stripes from opposite sides,
 * so they look pulled apart. The setters only store values and ask for a redraw; process() turns
 * them into uniforms and runs a single pass.
 */
#include "engine/filters/LineGlitchFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Each output pixel looks back to where its content came from, hence the minus. A shift is a
// difference between two points, so only the linear part of the local-to-uv matrix applies.
const char* kGlitch = R"(
uniform vec3 uToLocal[2];
uniform vec4 uLocalToUv;  // linear part: a, b, c, d
uniform vec4 uGlitch;     // line size, direction x, direction y, shift
void main() {
    vec2 p = affine(uToLocal, vTexCoords);
    vec2 dir = uGlitch.yz;
    float stripe = floor(dot(p, vec2(-dir.y, dir.x)) / uGlitch.x);
    float side = mod(stripe, 2.0) < 1.0 ? 1.0 : -1.0;
    vec2 s = dir * (uGlitch.w * side);
    vec2 uv = vTexCoords - vec2(uLocalToUv.x * s.x + uLocalToUv.z * s.y,
                                uLocalToUv.y * s.x + uLocalToUv.w * s.y);
    gl_FragColor = texture2D(uTexture, uv);
}
)";

}  // namespace

LineGlitchFilter::LineGlitchFilter(float lineSize, float angle, float distance, float resolution)
    : FragmentFilter(resolution),
      lineSize_(std::max(0.5f, lineSize)),
      angle_(angle),
      distance_(distance),
      effect_(kGlitch) {}

void LineGlitchFilter::setLineSize(float units) {
    // The floor of 0.5 keeps the shader's division by the line size away from zero.
    lineSize_ = std::max(0.5f, units);
    setRequiresRedraw();
}

void LineGlitchFilter::setAngle(float degrees) {
    angle_ = degrees;
    setRequiresRedraw();
}

void LineGlitchFilter::setDistance(float fraction) {
    if (fraction == distance_) return;
    distance_ = fraction;
    setRequiresRedraw();
}

RenderTexture* LineGlitchFilter::process(FilterContext& ctx) {
    if (distance_ == 0) return ctx.input();
    const float a = angle_ * std::numbers::pi_v<float> / 180;
    FilterContext::setAffine(effect_, "uToLocal", ctx.uvToLocal());
    const Matrix& l = ctx.localToUv();
    effect_.set("uLocalToUv", l.a, l.b, l.c, l.d);
    // A width of 200 with distance 0.1 gives a shift of 20 units, so neighbouring stripes end up
    // 40 apart.
    effect_.set("uGlitch", lineSize_, std::cos(a), std::sin(a),
                distance_ * ctx.localBounds().width);
    RenderTexture* out = ctx.acquire();
    ctx.pass(ctx.input(), out, &effect_);
    return out;
}

}  // namespace engine
