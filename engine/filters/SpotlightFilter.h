#pragma once
#include <memory>

#include "engine/filters/FilterEffect.h"
#include "engine/filters/FragmentFilter.h"

namespace engine {

// Lights a disc of the object and leaves the rest dark (black, keeping its alpha). The centre is
// given as fractions of the object's bounds, the radius as a fraction of its longer side; the
// rim fades out over radius * corona / 4 beyond the lit disc. Radius 0 leaves everything dark.
class SpotlightFilter : public FragmentFilter {
  public:
    static std::shared_ptr<SpotlightFilter> create(float centerX = 0.5f, float centerY = 0.5f,
                                                   float radius = 0.25f, float corona = 4,
                                                   float resolution = 1) {
        return std::shared_ptr<SpotlightFilter>(
            new SpotlightFilter(centerX, centerY, radius, corona, resolution));
    }

    float centerX() const { return centerX_; }
    float centerY() const { return centerY_; }
    float radius() const { return radius_; }
    float corona() const { return corona_; }
    void setCenter(float fx, float fy);
    void setRadius(float r);
    void setCorona(float c);

  protected:
    SpotlightFilter(float centerX, float centerY, float radius, float corona, float resolution);
    RenderTexture* process(FilterContext& ctx) override;

  private:
    float centerX_, centerY_, radius_, corona_;
    FilterEffect effect_;
};

}  // namespace engine
