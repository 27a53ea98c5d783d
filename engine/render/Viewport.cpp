/*
 * Finds the largest centred rectangle with the stage's proportions that fits the surface, then
 * maps points both ways through it. The conversions use the final rectangle rather than the scale,
 * so they stay consistent after pixel rounding.
 */
#include "engine/render/Viewport.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Viewport Viewport::showAll(float stageWidth, float stageHeight, int surfaceWidth, int surfaceHeight,
                           bool pixelPerfect) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(stageWidth > 0) || !(stageHeight > 0))
        throw std::logic_error("Viewport: the stage needs a positive size");
    Viewport vp;
    vp.stageWidth_ = stageWidth;
    vp.stageHeight_ = stageHeight;
    vp.surfaceWidth_ = std::max(surfaceWidth, 0);
    vp.surfaceHeight_ = std::max(surfaceHeight, 0);
    float sw = float(vp.surfaceWidth_), sh = float(vp.surfaceHeight_);
    // The tighter axis decides: a 400x300 stage on 1000x600 gives min(2.5, 2) = 2, an 800x600
    // rectangle and x = 100.
    float scale = std::min(sw / stageWidth, sh / stageHeight);
    float w = stageWidth * scale, h = stageHeight * scale;
    float x = (sw - w) / 2, y = (sh - h) / 2;
    if (pixelPerfect) {
        if (scale >= 1) {
            scale = std::floor(scale);
            w = stageWidth * scale;
            h = stageHeight * scale;
        } else {
            // Too small for a whole-number scale: keep the fit but on whole pixels.
            w = std::floor(w + 1e-3f);
            // The small addition keeps a product such as 599.9999 from losing a whole pixel.
            h = std::floor(h + 1e-3f);
            scale = std::min(w / stageWidth, h / stageHeight);
        }
        x = std::floor((sw - w) / 2);
        y = std::floor((sh - h) / 2);
    }
    vp.rect_ = {x, y, w, h};
    vp.scale_ = scale;
    return vp;
}

Point Viewport::toStage(Point p) const {
    // A zero-sized surface gives an empty rectangle, which would mean dividing by zero.
    if (rect_.isEmpty()) return {};
    return {(p.x - rect_.x) * stageWidth_ / rect_.width,
            (p.y - rect_.y) * stageHeight_ / rect_.height};
}

Point Viewport::toSurface(Point p) const {
    return {rect_.x + p.x * rect_.width / stageWidth_, rect_.y + p.y * rect_.height / stageHeight_};
}

Rect Viewport::toSurface(const Rect& r) const {
    Point tl = toSurface(Point{r.x, r.y});
    Point br = toSurface(Point{r.right(), r.bottom()});
    return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
}

}  // namespace engine
