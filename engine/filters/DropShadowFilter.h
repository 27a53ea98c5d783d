#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
    Effect* passInPlace(FilterContext& ctx, RenderTexture*& drawn) override;
    // The texture reads a shadow drawn in one pass may take over all its pixels: beyond them a
    // pass more (and the wait for its texture) costs less. Reading is cheap beside that wait,
    // which grows with the renderer's threads.
    virtual float onePassReads() const { return 524288; }
    // Pictures of at least this many texels blur their shadow from a coarse copy (see coarse()):
    // a quarter of the texels to read, where the blur's passes cost the most.
    virtual float coarsePixels() const { return 65536; }

  private:
    RenderTexture* run(FilterContext& ctx, bool patch);
    // True for a large picture with a blur wide enough to hide a coarser grid: its shadow is
    // blurred from a copy of half the texels a side and laid under the picture at its own size.
    bool coarse(const FilterContext& ctx) const;
    // That run; with `within` (units of the region), only that part of each texture is drawn.
    RenderTexture* runCoarse(FilterContext& ctx, const std::optional<Rect>& within);
    // The blur, the move and the picture over the shadow in one pass straight from the picture,
    // set up for this run: for a narrow blur (a pass a direction) over few enough `pixels` that
    // reading every texel pair across and down costs less than a pass more. Null otherwise.
    // `inPlace`: drawn straight into the object's place (see finishSource).
    FilterEffect* onePass(FilterContext& ctx, float pixels, bool inPlace);
    // The horizontal passes, and the last vertical one set up to finish from their result.
    FilterEffect* finishFrom(FilterContext& ctx, RenderTexture*& shadow,
                             const std::optional<Rect>& within, bool inPlace);
    void setUp(FilterContext& ctx, FilterEffect& effect, bool inPlace) const;
    // The blur's sigma and the shadow's move, in units of the target; their kernels across and
    // down, in texels of `ctx`.
    float sigma() const { return blur_ * GaussianBlur::kSigmaPerBlur; }
    Point offset() const;
    std::pair<GaussianBlur::Kernel, GaussianBlur::Kernel> kernels(const FilterContext& ctx) const;

    float distance_, angle_;
    std::uint32_t color_;
    float alpha_, blur_;
    GaussianBlur blurPasses_;
    bool coarse_ = false;  // the last run blurred a coarse copy
    std::unique_ptr<FilterEffect> coarseFinish_;
    // The last vertical blur, the tint and the picture over it in one pass, drawn into a texture
    // or in place, by the number of reads of that blur.
    std::unique_ptr<FilterEffect> finish_[2][GaussianBlur::kMaxReads];
    // The one-pass shadows, into a texture or in place, by the reads across and down.
    std::unique_ptr<FilterEffect> onePass_[2][GaussianBlur::kMaxReads][GaussianBlur::kMaxReads];
};

}  // namespace engine
