#include "engine/filters/GaussianBlur.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const char* kBlur = R"(
uniform vec2 uStep;
uniform vec4 uWeights;
uniform vec3 uOffsets;
void main() {
    vec4 c = texture2D(uTexture, vTexCoords) * uWeights.x;
    c += (texture2D(uTexture, vTexCoords + uStep * uOffsets.x) +
          texture2D(uTexture, vTexCoords - uStep * uOffsets.x)) * uWeights.y;
    c += (texture2D(uTexture, vTexCoords + uStep * uOffsets.y) +
          texture2D(uTexture, vTexCoords - uStep * uOffsets.y)) * uWeights.z;
    c += (texture2D(uTexture, vTexCoords + uStep * uOffsets.z) +
          texture2D(uTexture, vTexCoords - uStep * uOffsets.z)) * uWeights.w;
    gl_FragColor = c;
}
)";

constexpr float kMaxSigmaPerPass = 2.5f;
constexpr int kMaxPasses = 6;

}  // namespace

GaussianBlur::GaussianBlur() : effect_(kBlur) {}

RenderTexture* GaussianBlur::direction(FilterContext& ctx, RenderTexture* src, float sigma,
                                       bool x) {
    if (sigma < 0.2f) return src;
    // Variances add up: n passes of sigma/sqrt(n) make one of sigma.
    int passes = std::clamp(int(std::ceil(sigma * sigma / (kMaxSigmaPerPass * kMaxSigmaPerPass))),
                            1, kMaxPasses);
    float s = sigma / std::sqrt(float(passes));
    float g[7];
    float sum = 0;
    for (int k = 0; k < 7; ++k) {
        g[k] = std::exp(-float(k * k) / (2 * s * s));
        sum += k == 0 ? g[k] : 2 * g[k];
    }
    for (float& v : g) v /= sum;
    float w[4] = {g[0], g[1] + g[2], g[3] + g[4], g[5] + g[6]};
    float o[3];
    for (int i = 0; i < 3; ++i) {
        int a = 1 + 2 * i, b = a + 1;
        o[i] = w[i + 1] > 0 ? (a * g[a] + b * g[b]) / w[i + 1] : a;
    }
    effect_.set("uWeights", w[0], w[1], w[2], w[3]);
    effect_.set("uOffsets", o[0], o[1], o[2]);
    effect_.set("uStep", x ? ctx.texelU() : 0, x ? 0 : ctx.texelV());
    for (int p = 0; p < passes; ++p) {
        RenderTexture*& dst = scratch_[next_];
        if (!dst) dst = ctx.acquire();
        next_ ^= 1;
        ctx.pass(src, dst, &effect_);
        src = dst;
    }
    return src;
}

RenderTexture* GaussianBlur::apply(FilterContext& ctx, RenderTexture* src, float sigmaX,
                                   float sigmaY) {
    scratch_[0] = scratch_[1] = nullptr;
    next_ = 0;
    src = direction(ctx, src, sigmaX * ctx.pixelScale(), true);
    src = direction(ctx, src, sigmaY * ctx.pixelScale(), false);
    return src;
}

}  // namespace engine
