/*
 * Adds grey noise to the input in one shader pass, with a seed that is either constant or stepped
 * by the clock.
 */
#include "engine/filters/NoiseFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One random value per whole local unit is added to all three channels. It is scaled by alpha and
// clamped to it, so premultiplied colour stays valid and clear pixels stay clear.
const char* kNoise = R"(
uniform vec3 uToLocal[2];
uniform vec2 uSeed;
uniform float uAmount;
void main() {
    vec4 c = texture2D(uTexture, vTexCoords);
    // Noise fixed to the object's own units, so it does not crawl when the object moves.
    float n = hash(floor(affine(uToLocal, vTexCoords)) + uSeed) - 0.5;
    gl_FragColor = vec4(clamp(c.rgb + n * uAmount * c.a, 0.0, c.a), c.a);
}
)";

}  // namespace

NoiseFilter::NoiseFilter(float amount, bool animated, float resolution)
    : FragmentFilter(resolution),
      amount_(std::max(0.f, amount)),
      animated_(animated),
      effect_(kNoise) {}

void NoiseFilter::setAmount(float a) {
    amount_ = std::max(0.f, a);
    setRequiresRedraw();
}

RenderTexture* NoiseFilter::process(FilterContext& ctx) {
    FilterContext::setAffine(effect_, "uToLocal", ctx.uvToLocal());
    // The seed steps 60 times a second: 2.5 s gives frame 150. Wrapping at 997 keeps the seeds
    // small enough for shader floats.
    float frame = animated_ ? static_cast<float>(std::fmod(std::floor(ctx.time() * 60), 997.0)) : 0;
    effect_.set("uSeed", 17.f + frame * 1.37f, 29.f + frame * 2.11f);
    effect_.set("uAmount", amount_);
    RenderTexture* out = ctx.acquire();
    ctx.pass(ctx.input(), out, &effect_);
    return out;
}

}  // namespace engine
