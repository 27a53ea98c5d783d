#pragma once
#include <memory>

#include "engine/filters/FilterEffect.h"
#include "engine/filters/FragmentFilter.h"

namespace engine {

// Grain over the object: each pixel's colour moves by up to +/- amount / 2 (0..1 scale) of grey
// noise. Still by default; animated, the grain changes every frame.
class NoiseFilter : public FragmentFilter {
  public:
    static std::shared_ptr<NoiseFilter> create(float amount = 0.25f, bool animated = false,
                                               float resolution = 1) {
        return std::shared_ptr<NoiseFilter>(new NoiseFilter(amount, animated, resolution));
    }
    float amount() const { return amount_; }
    void setAmount(float a);
    bool animated() const { return animated_; }
    void setAnimated(bool a) { animated_ = a; }

  protected:
    NoiseFilter(float amount, bool animated, float resolution);
    bool isAnimated() const override { return animated_; }
    RenderTexture* process(FilterContext& ctx) override;

  private:
    float amount_;
    bool animated_;
    FilterEffect effect_;
};

}  // namespace engine
