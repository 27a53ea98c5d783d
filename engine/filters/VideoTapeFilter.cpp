/*
 * Gives the input a worn tape look in one shader: jittered lines, colour fringes, grain and a
 * rolling band of damage. It can run in two ways, as a pass into a new texture through process(),
 * or as an effect handed to the caller by passInPlace(). Both go through setUp(), which must
 * upload the uniforms before the effect is used.
 */
#include "engine/filters/VideoTapeFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The height is always split into 240 lines, whatever the object's size. Red and blue are read on
// either side of green: at width 200 and full strength, 0.6 units away outside the band. Alpha is
// the largest of the three reads, so no fringe is cut off at an edge.
const char* kTape = R"(
uniform vec3 uToLocal[2];
uniform vec4 uBounds;     // local x, y, width, height
uniform vec4 uLocalToUv;  // linear part: a, b, c, d
uniform float uTime;
uniform float uStrength;
vec4 at(vec2 local) {
    return texture2D(uTexture, vTexCoords + vec2(uLocalToUv.x * local.x + uLocalToUv.z * local.y,
                                                 uLocalToUv.y * local.x + uLocalToUv.w * local.y));
}
void main() {
    vec2 p = affine(uToLocal, vTexCoords);
    vec2 f = (p - uBounds.xy) / max(uBounds.zw, vec2(1.0));
    float line = floor(f.y * 240.0);
    float frame = floor(uTime * 24.0);
    // A band of damage rolling down the picture, a little over once every four seconds.
    float band = fract(f.y - uTime * 0.27);
    float inBand = smoothstep(0.0, 0.02, band) * (1.0 - smoothstep(0.02, 0.09, band));
    float jitter = (hash(vec2(line, frame)) - 0.5) * 0.004;
    jitter += sin(f.y * 25.0 + uTime * 4.0) * 0.0015;
    jitter += inBand * (hash(vec2(line * 1.7, frame + 3.0)) - 0.5) * 0.05;
    float shift = jitter * uBounds.z * uStrength;
    float fringe = (0.003 + inBand * 0.008) * uBounds.z * uStrength;
    vec4 g = at(vec2(shift, 0.0));
    vec4 r = at(vec2(shift + fringe, 0.0));
    vec4 b = at(vec2(shift - fringe, 0.0));
    float a = max(g.a, max(r.a, b.a));
    vec3 rgb = vec3(r.r, g.g, b.b);
    float grain = hash(f * vec2(613.0, 467.0) + vec2(frame * 7.31, frame * 3.17)) - 0.5;
    rgb *= 1.0 - uStrength * 0.12 * mod(line, 2.0);
    rgb += grain * 0.16 * uStrength * a;
    rgb = mix(rgb, vec3(grain + 0.5) * a, inBand * 0.55 * uStrength);
    vec4 tape = vec4(clamp(rgb, 0.0, a), a);
    // Partly worn: the picture shows through (at full strength it is not read again).
    if (uStrength < 1.0) tape = mix(texture2D(uTexture, vTexCoords), tape, uStrength);
    gl_FragColor = tape * vColor;
}
)";

}  // namespace

VideoTapeFilter::VideoTapeFilter(float strength, float resolution)
    : FragmentFilter(resolution), strength_(std::max(0.f, strength)), effect_(kTape) {}

void VideoTapeFilter::setStrength(float s) {
    // There is no upper limit: above 1 the distortion keeps growing, and the shader skips mixing
    // in the plain picture.
    strength_ = std::max(0.f, s);
    setRequiresRedraw();
}

RenderTexture* VideoTapeFilter::process(FilterContext& ctx) {
    // The input itself is returned here, without taking a texture.
    if (strength_ == 0) return ctx.input();
    setUp(ctx);
    RenderTexture* out = ctx.acquire();
    ctx.pass(ctx.input(), out, &effect_);
    return out;
}

// Null means there is nothing to apply. Otherwise the effect still belongs to this filter, and its
// uniforms hold until the next setUp().
Effect* VideoTapeFilter::passInPlace(FilterContext& ctx, RenderTexture*& /*drawn*/) {
    if (strength_ == 0) return nullptr;
    setUp(ctx);
    return &effect_;
}

// Time wraps at 1000 s, when the band has rolled exactly 0.27 * 1000 = 270 times, so it does not
// jump there. Changing either number can break that.
void VideoTapeFilter::setUp(FilterContext& ctx) {
    const Rect& b = ctx.localBounds();
    FilterContext::setAffine(effect_, "uToLocal", ctx.uvToLocal());
    const Matrix& l = ctx.localToUv();
    effect_.set("uLocalToUv", l.a, l.b, l.c, l.d);
    effect_.set("uBounds", b.x, b.y, b.width, b.height);
    // Wrapped, so the shader's float precision holds up in long runs.
    effect_.set("uTime", static_cast<float>(std::fmod(ctx.time(), 1000.0)));
    effect_.set("uStrength", strength_);
}

}  // namespace engine
