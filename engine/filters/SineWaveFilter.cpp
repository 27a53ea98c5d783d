/*
 * Shifts each row of the input sideways by a sine of its height, in one shader pass. The setters
 * store the wave's shape, padding() reserves room for its swing, and process() derives the phase
 * from the clock and uploads everything.
 */
#include "engine/filters/SineWaveFilter.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The displacement has no vertical part, so only the first two values of the linear part are
// needed to turn it into texture coordinates.
const char* kWave = R"(
uniform vec3 uToLocal[2];
uniform vec4 uLocalToUv;  // linear part: a, b, c, d
uniform vec4 uWave;       // top, height, waves, amplitude
uniform float uPhase;
void main() {
    vec2 p = affine(uToLocal, vTexCoords);
    float f = (p.y - uWave.x) / max(uWave.y, 1.0);
    float dx = uWave.w * sin(6.2831853 * uWave.z * f + uPhase);
    gl_FragColor = texture2D(uTexture, vTexCoords - vec2(uLocalToUv.x, uLocalToUv.y) * dx);
}
)";

}  // namespace

SineWaveFilter::SineWaveFilter(float frequency, float amplitude, float speed, float resolution)
    : FragmentFilter(resolution),
      frequency_(frequency),
      amplitude_(amplitude),
      speed_(speed),
      effect_(kWave) {}

void SineWaveFilter::setFrequency(float waves) {
    frequency_ = waves;
    setRequiresRedraw();
}

void SineWaveFilter::setAmplitude(float units) {
    if (units == amplitude_) return;
    amplitude_ = units;
    setRequiresRedraw();
}

// The phase is speed times the total time, so a new speed makes the wave jump: at 10 s, going from
// 1 to 2 moves it from 10 to 20 radians.
void SineWaveFilter::setSpeed(float radiansPerSecond) {
    speed_ = radiansPerSecond;
    setRequiresRedraw();
}

FilterPadding SineWaveFilter::padding() const {
    // The sine never exceeds 1, so the amplitude's size, whichever its sign, bounds the shift; 2.3
    // asks for 3 units.
    const float a = std::ceil(std::fabs(amplitude_));
    return {a, a, 0, 0};
}

RenderTexture* SineWaveFilter::process(FilterContext& ctx) {
    if (amplitude_ == 0) return ctx.input();
    const Rect& b = ctx.localBounds();
    FilterContext::setAffine(effect_, "uToLocal", ctx.uvToLocal());
    const Matrix& l = ctx.localToUv();
    effect_.set("uLocalToUv", l.a, l.b, l.c, l.d);
    effect_.set("uWave", b.y, b.height, frequency_, amplitude_);
    // Whole turns are dropped in double before narrowing to float, which keeps the motion smooth
    // at large times.
    const double phase = std::fmod(speed_ * ctx.time(), 2 * std::numbers::pi);
    effect_.set("uPhase", static_cast<float>(phase));
    RenderTexture* out = ctx.acquire();
    ctx.pass(ctx.input(), out, &effect_);
    return out;
}

}  // namespace engine
