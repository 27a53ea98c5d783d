#pragma once
#include <cmath>

#include "engine/filters/FilterContext.h"
#include "engine/filters/FilterEffect.h"

namespace engine {

// Separable Gaussian blur passes shared by the blur and shadow filters: up to 13 taps a pass
// (7 texture reads, using linear filtering between pairs), more passes for wide blurs.
class GaussianBlur {
  public:
    // Blur amounts of the filters' API are in these units of sigma.
    static constexpr float kSigmaPerBlur = 3;

    GaussianBlur();
    // Blurs `src` (left unchanged) by `sigmaX`/`sigmaY` target units; returns the result, which
    // is `src` itself when there is nothing to blur. Uses up to two scratch textures of `ctx`.
    RenderTexture* apply(FilterContext& ctx, RenderTexture* src, float sigmaX, float sigmaY);
    // The room a blur of that sigma spreads into.
    static float reach(float sigma) { return sigma > 0 ? std::ceil(3 * sigma) + 1 : 0; }

  private:
    RenderTexture* direction(FilterContext& ctx, RenderTexture* src, float sigmaTexels, bool x);
    FilterEffect effect_;
    RenderTexture* scratch_[2] = {nullptr, nullptr};
    int next_ = 0;
};

}  // namespace engine
