#pragma once
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/filters/FilterContext.h"
#include "engine/filters/FilterEffect.h"

namespace engine {

// Separable Gaussian blur passes shared by the blur and shadow filters: up to 14 taps a pass
// (7 texture reads, linear filtering weighing each pair of neighbours), more passes for wide
// blurs. A narrow blur reads only as far as its kernel weighs anything (5 reads for a sigma of
// 1.5 pixels). The last pass of a direction can also shift the picture by any amount, which
// then costs no pass of its own.
class GaussianBlur {
  public:
    // Blur amounts of the filters' API are in these units of sigma.
    static constexpr float kSigmaPerBlur = 3;
    static constexpr int kMaxReads = 7;

    // One pass along a direction: `reads` texture reads at `offsets` texels from the pixel
    // (fractions fall between two texels), each weighing `weights`.
    struct Pass {
        int reads = 1;
        float offsets[kMaxReads] = {};
        float weights[kMaxReads] = {1};
    };
    // The passes of one direction for a blur of `sigma` texels whose result is moved by
    // `shift` texels; `passes` 0 when there is nothing to blur or move.
    struct Kernel {
        int passes = 0;
        Pass each, last;
    };
    static Kernel kernel(float sigma, float shift = 0);
    // GLSL that sums a pass's reads around `p` of `sampler` into `sum` (swizzle `channels`);
    // needs the uniforms declared by uniformSource.
    static std::string sumSource(int reads, const char* sampler, const char* channels);
    static const char* uniformSource();
    // Uploads a pass to an effect built from sumSource; (stepU, stepV) is one texel along the
    // direction.
    static void setPass(FilterEffect& effect, const Pass& p, float stepU, float stepV);

    GaussianBlur();
    ~GaussianBlur();
    // Blurs `src` (left unchanged) by `sigmaX`/`sigmaY` target units and moves it by
    // (`dx`, `dy`) units; returns the result, which is `src` itself when there is nothing to do.
    // Uses up to two scratch textures of `ctx`. With `leaveLastY` the last vertical pass is not
    // run: lastY() says what it would be, for a caller that folds it into a pass of its own.
    // With `within` (units of the region), only that part of the result is drawn.
    RenderTexture* apply(FilterContext& ctx, RenderTexture* src, float sigmaX, float sigmaY,
                         float dx = 0, float dy = 0, bool leaveLastY = false,
                         const std::optional<Rect>& within = std::nullopt);
    const Pass& lastY() const { return lastY_; }
    // The same over the top-left `part` of the region (a fraction of each side), with sigmas and
    // moves in texels: for a picture drawn smaller into the scratch textures. Each pass empties
    // the rest of its texture, or draws only `within` (units of the whole region).
    RenderTexture* applyPart(FilterContext& ctx, RenderTexture* src, float part, float sigmaX,
                             float sigmaY, float dx, float dy,
                             const std::optional<Rect>& within = std::nullopt);
    // The room a blur of that sigma spreads into.
    static float reach(float sigma) { return sigma > 0 ? std::ceil(3 * sigma) + 1 : 0; }

  private:
    RenderTexture* direction(FilterContext& ctx, RenderTexture* src, const Kernel& k, bool x,
                             bool leaveLast, const std::optional<Rect>& within, float part = 1);
    FilterEffect& effect(int reads);
    std::unique_ptr<FilterEffect> effects_[kMaxReads];  // by reads, built when first needed
    RenderTexture* scratch_[2] = {nullptr, nullptr};
    int next_ = 0;
    Pass lastY_;
};

}  // namespace engine
