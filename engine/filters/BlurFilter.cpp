/*
 * Blurs a picture by handing it to GaussianBlur with a separate sigma for each axis. Blur sizes
 * are clamped to zero or more on every way in, so the sigmas derived from them are not negative.
 */
#include "engine/filters/BlurFilter.h"

#include <algorithm>

namespace engine {

BlurFilter::BlurFilter(float blurX, float blurY, float resolution)
    : FragmentFilter(resolution), blurX_(std::max(0.f, blurX)), blurY_(std::max(0.f, blurY)) {}

void BlurFilter::setBlurX(float b) {
    blurX_ = std::max(0.f, b);
    setRequiresRedraw();
}

void BlurFilter::setBlurY(float b) {
    blurY_ = std::max(0.f, b);
    setRequiresRedraw();
}

// Uses the same sigmas as process(), so the margin matches the spread of the blur; the horizontal
// reach goes to the first pair of sides, the vertical to the second.
FilterPadding BlurFilter::padding() const {
    float x = GaussianBlur::reach(blurX_ * GaussianBlur::kSigmaPerBlur);
    float y = GaussianBlur::reach(blurY_ * GaussianBlur::kSigmaPerBlur);
    return {x, x, y, y};
}

RenderTexture* BlurFilter::process(FilterContext& ctx) {
    return blur_.apply(ctx, ctx.input(), blurX_ * GaussianBlur::kSigmaPerBlur,
                       blurY_ * GaussianBlur::kSigmaPerBlur);
}

}  // namespace engine
