/*
 * Paints the box once into a texture and afterwards shows progress only through the bar's
 * horizontal scale. ratio() reads that same scale back, so there is no second value to keep in
 * step.
 */
#include "widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace sprites {

namespace {

// A black rounded rectangle at half opacity, its edge anti-aliased by the coverage of each
// pixel's centre distance.
engine::PixelData roundedBox(int w, int h, float radius) {
    engine::PixelData pixels(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the box shrunk by the radius; only pixels in the corners are
            // away from it in both directions. The radius may be at most half of w and h, because
            // std::clamp needs ordered bounds.
            float cx = std::clamp(px, radius, w - radius);
            float cy = std::clamp(py, radius, h - radius);
            float d = std::hypot(px - cx, py - cy);
            // With a radius of 10, a distance of 9.5 or less gives full coverage (alpha 128), 10
            // gives half (alpha 64) and 10.5 gives none.
            float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            auto a = static_cast<std::uint32_t>(std::lround(0.5f * coverage * 255));
            pixels.setPixel(x, y, a << 24);
        }
    }
    return pixels;
}

}  // namespace

std::shared_ptr<ProgressBar> ProgressBar::create(float width, float height) {
    auto pb = std::shared_ptr<ProgressBar>(new ProgressBar());
    // Serves as margin and corner radius: a height of 20 gives 4, so the bar is 12 high.
    float inset = 0.2f * height;
    int pw = std::max(1, static_cast<int>(std::lround(width * kPixelDensity)));
    int ph = std::max(1, static_cast<int>(std::lround(height * kPixelDensity)));
    auto texture = engine::Texture::fromPixels(roundedBox(pw, ph, inset * kPixelDensity),
                                               kPixelDensity, "ProgressBar background");
    pb->background_ = engine::Image::create(texture);
    pb->background_->setWidth(width);
    pb->background_->setHeight(height);
    pb->addChild(pb->background_);

    pb->bar_ = engine::Quad::create(width - 2 * inset, height - 2 * inset, 0xEEEEEE);
    pb->bar_->setVertexColor(2, 0xAAAAAA);
    pb->bar_->setVertexColor(3, 0xAAAAAA);
    pb->bar_->setPosition(inset, inset);
    pb->bar_->setScaleX(0);
    pb->addChild(pb->bar_);
    return pb;
}

void ProgressBar::setRatio(float value) {
    bar_->setScaleX(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace sprites
