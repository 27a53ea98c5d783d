#pragma once
#include <memory>

#include "engine/filters/FilterEffect.h"
#include "engine/filters/FragmentFilter.h"

namespace engine {

// The look of a worn video tape: lines that jitter sideways, a band of noise rolling down,
// colour fringes, scan lines and grain. It moves with the filter clock, so it draws its pass
// every frame, straight into the object's place (the object itself is rendered again only when
// it changes).
class VideoTapeFilter : public FragmentFilter {
  public:
    static std::shared_ptr<VideoTapeFilter> create(float strength = 1, float resolution = 1) {
        return std::shared_ptr<VideoTapeFilter>(new VideoTapeFilter(strength, resolution));
    }
    // 0 shows the object unchanged, 1 the full effect.
    float strength() const { return strength_; }
    void setStrength(float s);

  protected:
    VideoTapeFilter(float strength, float resolution);
    bool isAnimated() const override { return strength_ > 0; }
    RenderTexture* process(FilterContext& ctx) override;
    Effect* passInPlace(FilterContext& ctx, RenderTexture*& drawn) override;

  private:
    void setUp(FilterContext& ctx);
    float strength_;
    FilterEffect effect_;
};

}  // namespace engine
