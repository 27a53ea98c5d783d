#pragma once
#include <memory>

#include "engine/filters/FilterEffect.h"
#include "engine/filters/FragmentFilter.h"

namespace engine {

// Cuts the object into stripes `lineSize` units wide running at `angle` degrees and slides
// every other stripe one way and the rest the other, by `distance` times the object's width.
// Distance 0 shows the object unchanged.
class LineGlitchFilter : public FragmentFilter {
  public:
    static std::shared_ptr<LineGlitchFilter> create(float lineSize = 6, float angleDegrees = 45,
                                                    float distance = 0.1f, float resolution = 1) {
        return std::shared_ptr<LineGlitchFilter>(
            new LineGlitchFilter(lineSize, angleDegrees, distance, resolution));
    }

    float lineSize() const { return lineSize_; }
    float angle() const { return angle_; }
    float distance() const { return distance_; }
    void setLineSize(float units);
    void setAngle(float degrees);
    void setDistance(float fraction);

  protected:
    LineGlitchFilter(float lineSize, float angle, float distance, float resolution);
    RenderTexture* process(FilterContext& ctx) override;

  private:
    float lineSize_, angle_, distance_;
    FilterEffect effect_;
};

}  // namespace engine
