/*
 * Blurs and shifts a texture with two runs of one-dimensional passes, horizontal first, then
 * vertical. A sigma and shift in texels become a kernel of paired texture reads, which direction()
 * uploads to a shader built for that number of reads. The passes alternate between two scratch
 * textures whose turn carries over from the horizontal run to the vertical one, so both entry
 * points reset that state before they start. The shift rides on the last pass of each direction.
 */
#include "engine/filters/GaussianBlur.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxSigmaPerPass = 2.5f;
constexpr int kMaxPasses = 6;
// Taps reach this many sigmas: what lies beyond weighs under half a percent, so leaving it out
// moves no pixel by a visible level.
constexpr float kReachSigmas = 2.6f;

// The texels -taps-1 .. taps of a Gaussian of `s`, moved by the fraction `f` (linear
// interpolation between neighbours, as a resampled picture would be), read two at a time.
GaussianBlur::Pass pass(float s, int taps, int whole, float f) {
    GaussianBlur::Pass p;
    float g[16] = {};  // g[k + taps] for k = -taps .. taps
    float sum = 0;
    for (int k = -taps; k <= taps; ++k)
        sum += g[k + taps] = s > 0 ? std::exp(-float(k * k) / (2 * s * s)) : k == 0;
    // Dividing by the sum makes the cut-off kernel weigh 1 in total, so the blur neither darkens
    // nor brightens.
    for (float& v : g) v /= sum;
    auto gauss = [&](int k) { return k < -taps || k > taps ? 0.f : g[k + taps]; };
    // out(y) = (1 - f) B(y - whole) + f B(y - whole - 1): texel j after `whole` weighs c(j).
    auto c = [&](int j) { return (1 - f) * gauss(j) + f * gauss(j + 1); };
    p.reads = 0;
    // Starts one texel before -taps because a fractional shift spreads the kernel that far. The 2
    // * taps + 2 texels make at most taps + 1 reads.
    for (int j = -taps - 1; j <= taps; j += 2) {
        const float a = c(j), b = c(j + 1);
        if (a + b <= 0) continue;
        // One linearly filtered read between two texels returns both in the ratio a : b. With
        // weights 0.1 and 0.3 it sits 0.75 past the first and counts 0.4.
        p.offsets[p.reads] = float(j - whole) + b / (a + b);
        p.weights[p.reads] = a + b;
        ++p.reads;
    }
    return p;
}

}  // namespace

GaussianBlur::Kernel GaussianBlur::kernel(float sigma, float shift) {
    Kernel k;
    // floor keeps f in 0..1 for negative shifts too: -0.25 gives whole -1 and f 0.75.
    const int whole = int(std::floor(shift));
    const float f = shift - float(whole);
    if (sigma < 0.2f) {
        if (std::fabs(shift) < 1e-4f) return k;
        k.passes = 1;
        // With no taps this is a single read at -shift: 2.25 gives weights 0.25 and 0.75, so
        // offset -3 + 0.75 = -2.25.
        k.last = pass(0, 0, whole, f);
        return k;
    }
    // Variances add up: n passes of sigma/sqrt(n) make one of sigma.
    k.passes = std::clamp(int(std::ceil(sigma * sigma / (kMaxSigmaPerPass * kMaxSigmaPerPass))), 1,
                          kMaxPasses);
    const float s = sigma / std::sqrt(float(k.passes));
    // Sigma 3 takes 2 passes of about 2.12, hence 6 taps and 7 reads. The upper limit keeps the
    // reads within the Pass arrays.
    const int taps = std::clamp(int(std::ceil(kReachSigmas * s)), 1, kMaxReads - 1);
    k.each = pass(s, taps, 0, 0);
    k.last = pass(s, taps, whole, f);
    return k;
}

const char* GaussianBlur::uniformSource() {
    // The array sizes must equal kMaxReads, the count setPass uploads.
    return "uniform vec2 uStep;\nuniform float uOffsets[7];\nuniform float uWeights[7];\n";
}

std::string GaussianBlur::sumSource(int reads, const char* sampler, const char* channels) {
    std::string s;
    // The first read assigns and the others add, so `sum` needs no initial value but `reads` must
    // be at least 1.
    for (int i = 0; i < reads; ++i) {
        const std::string n = std::to_string(i);
        s += std::string(i ? "sum += " : "sum = ") + "texture2D(" + sampler +
             ", p + uStep * uOffsets[" + n + "])." + channels + " * uWeights[" + n + "];\n";
    }
    return s;
}

void GaussianBlur::setPass(FilterEffect& effect, const Pass& p, float stepU, float stepV) {
    effect.setv("uOffsets", p.offsets, 1, kMaxReads);
    effect.setv("uWeights", p.weights, 1, kMaxReads);
    effect.set("uStep", stepU, stepV);
}

GaussianBlur::GaussianBlur() = default;
GaussianBlur::~GaussianBlur() = default;

FilterEffect& GaussianBlur::effect(int reads) {
    // The read count is fixed in the shader text, so each count from 1 to kMaxReads has its own
    // effect.
    auto& e = effects_[reads - 1];
    if (!e)
        e = std::make_unique<FilterEffect>(
            std::string(uniformSource()) + "void main() {\nvec2 p = vTexCoords;\nvec4 sum;\n" +
            sumSource(reads, "uTexture", "rgba") + "gl_FragColor = sum;\n}\n");
    return *e;
}

RenderTexture* GaussianBlur::direction(FilterContext& ctx, RenderTexture* src, const Kernel& k,
                                       bool x, bool leaveLast, const std::optional<Rect>& within,
                                       float part) {
    const float su = x ? ctx.texelU() : 0, sv = x ? 0 : ctx.texelV();
    for (int i = 0; i < k.passes; ++i) {
        const bool last = i == k.passes - 1;
        if (last && leaveLast) break;
        const Pass& p = last ? k.last : k.each;
        FilterEffect& e = effect(p.reads);
        setPass(e, p, su, sv);
        RenderTexture*& dst = scratch_[next_];
        if (!dst) dst = ctx.acquire();
        // Flipping the slot makes the next pass write to the texture this one does not, so no pass
        // overwrites its own source.
        next_ ^= 1;
        if (part < 1)
            ctx.passScaled(src, part, dst, part, &e, within);
        else if (within)
            ctx.passWithin(*within, src, dst, &e);
        else
            ctx.pass(src, dst, &e);
        src = dst;
    }
    return src;
}

RenderTexture* GaussianBlur::apply(FilterContext& ctx, RenderTexture* src, float sigmaX,
                                   float sigmaY, float dx, float dy, bool leaveLastY,
                                   const std::optional<Rect>& within) {
    scratch_[0] = scratch_[1] = nullptr;
    next_ = 0;
    const float px = ctx.pixelScale();
    src = direction(ctx, src, kernel(sigmaX * px, dx * px), true, false, within);
    const Kernel y = kernel(sigmaY * px, dy * px);
    // Without vertical passes this is the default Pass, one read of weight 1 at offset 0, which a
    // caller can fold in unchanged.
    lastY_ = y.passes ? y.last : Pass{};
    return direction(ctx, src, y, false, leaveLastY, within);
}

RenderTexture* GaussianBlur::applyPart(FilterContext& ctx, RenderTexture* src, float part,
                                       float sigmaX, float sigmaY, float dx, float dy,
                                       const std::optional<Rect>& within) {
    scratch_[0] = scratch_[1] = nullptr;
    next_ = 0;
    src = direction(ctx, src, kernel(sigmaX, dx), true, false, within, part);
    return direction(ctx, src, kernel(sigmaY, dy), false, false, within, part);
}

}  // namespace engine
