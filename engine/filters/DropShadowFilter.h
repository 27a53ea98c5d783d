#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/filters/FilterEffect.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/filters/GaussianBlur.h"

namespace engine {

// A blurred, tinted copy of the object's shape behind it, `distance` units away in the direction
// `angle` (radians, 0 pointing right, growing clockwise on screen: 0.785 is down and right).
class DropShadowFilter : public FragmentFilter {
  public:
    static std::shared_ptr<DropShadowFilter> create(float distance = 4, float angle = 0.785f,
                                                    std::uint32_t color = 0x000000,
                                                    float alpha = 0.5f, float blur = 1,
                                                    float resolution = 0.5f) {
        return std::shared_ptr<DropShadowFilter>(
            new DropShadowFilter(distance, angle, color, alpha, blur, resolution));
    }

    float distance() const { return distance_; }
    float angle() const { return angle_; }
    std::uint32_t color() const { return color_; }
    float alpha() const { return alpha_; }
    float blur() const { return blur_; }
    void setDistance(float d);
    void setAngle(float radians);
    void setColor(std::uint32_t rgb);
    void setAlpha(float a);
    void setBlur(float b);

  protected:
    DropShadowFilter(float distance, float angle, std::uint32_t color, float alpha, float blur,
                     float resolution);
    FilterPadding padding() const override;
    RenderTexture* process(FilterContext& ctx) override;
    bool processesChangedArea() const override { return true; }

  private:
    RenderTexture* run(FilterContext& ctx, bool patch);

    float distance_, angle_;
    std::uint32_t color_;
    float alpha_, blur_;
    GaussianBlur blurPasses_;
    // The last vertical blur, the tint and the picture over it in one pass, by the number of
    // reads of that blur.
    std::unique_ptr<FilterEffect> finish_[GaussianBlur::kMaxReads];
};

}  // namespace engine
