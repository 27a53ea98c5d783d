/*
 * Declares a filter that holds two blur sizes and the GaussianBlur that does the work. Changing a
 * size requests a redraw, and the padding() and process() overrides then read the stored sizes
 * afresh.
 */
#pragma once
#include <memory>

#include "engine/filters/FragmentFilter.h"
#include "engine/filters/GaussianBlur.h"

namespace engine {

// A Gaussian blur; a blur of 1 spreads with a sigma of GaussianBlur::kSigmaPerBlur units.
class BlurFilter : public FragmentFilter {
  public:
    static std::shared_ptr<BlurFilter> create(float blurX = 1, float blurY = 1,
                                              float resolution = 1) {
        // The constructor is protected, so std::make_shared could not reach it; plain new inside
        // the class can.
        return std::shared_ptr<BlurFilter>(new BlurFilter(blurX, blurY, resolution));
    }
    float blurX() const { return blurX_; }
    float blurY() const { return blurY_; }
    void setBlurX(float b);
    void setBlurY(float b);

  protected:
    BlurFilter(float blurX, float blurY, float resolution);
    FilterPadding padding() const override;
    RenderTexture* process(FilterContext& ctx) override;

  private:
    float blurX_, blurY_;
    GaussianBlur blur_;
};

}  // namespace engine
