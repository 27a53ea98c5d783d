#include "activities/WaterMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/filters/DisplacementMapFilter.h"
#include "engine/filters/PerlinNoise.h"
#include "engine/host/App.h"
#include "engine/render/Viewport.h"

namespace sprites::bubbles {

namespace {
constexpr int kMaxSide = 2048;
constexpr std::uint32_t kSeed = 5;

// The noise twice, one above the other, so the map can slide a whole height without a seam.
engine::PixelData waterMap(int pw, int ph, float c) {
    const auto noise = engine::PerlinNoise::bitmap(pw, ph, 200 * c, 20 * c, 2, kSeed, true);
    const int mw = std::min(pw, kMaxSide), mh = std::min(2 * ph, kMaxSide);
    engine::PixelData map(mw, mh);
    for (int y = 0; y < mh; ++y) {
        const auto* src = &noise.rgba[static_cast<std::size_t>((y % ph) * pw) * 4];
        std::copy(src, src + static_cast<std::size_t>(mw) * 4,
                  &map.rgba[static_cast<std::size_t>(y * mw) * 4]);
    }
    return map;
}
}  // namespace

WaterMovement::~WaterMovement() {
    release();
}

float WaterMovement::contentScale() {
    auto* app = engine::App::current();
    return app ? app->viewport().scale() : 1.f;
}

bool WaterMovement::isRunning() const {
    auto bg = background_.lock();
    return bg && !bg->isDisposed() && listener_ != 0;
}

void WaterMovement::start(const std::shared_ptr<engine::DisplayObject>& background) {
    if (!background || isRunning()) return;
    release();
    const float c = std::max(contentScale(), 0.01f);
    const float w = background->width(), h = background->height();
    const int pw = std::max(1, static_cast<int>(std::lround(w * c)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * c)));
    const int mw = std::min(pw, kMaxSide), mh = std::min(2 * ph, kMaxSide);
    // Made again from the noise after a lost context rather than held beside its GPU copy.
    auto texture = engine::Texture::fromSource(
        mw, mh, [pw, ph, c] { return waterMap(pw, ph, c); }, c, "water map", waterMap(pw, ph, c));
    height_ = h;
    offset_ = 0;
    pixelsPerUnit_ = c;
    auto filter = engine::DisplacementMapFilter::create(
        texture, engine::DisplacementMapFilter::Channel::Red,
        engine::DisplacementMapFilter::Channel::Red, kScaleX, kScaleY, {0, -height_}, kResolution);
    background->setFilter(filter);
    filter_ = filter;
    background_ = background;
    listener_ = background->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event& e) {
        step(static_cast<engine::EnterFrameEvent&>(e).passedTime());
    });
}

void WaterMovement::startAfter(const engine::EventDispatcher& owner, double delay,
                               const std::shared_ptr<engine::DisplayObject>& background) {
    if (isRunning()) return;
    std::weak_ptr<engine::DisplayObject> weak = background;
    // The call belongs to the owner, which holds this object: it never outlives either.
    engine::juggler().delayedCall(owner, delay, [this, weak] {
        auto bg = weak.lock();
        if (bg && !bg->isDisposed() && !isRunning()) start(bg);
    });
}

void WaterMovement::step(double seconds) {
    auto filter = filter_.lock();
    if (!filter) return;
    if (offset_ > height_)
        offset_ -= height_;
    else
        offset_ += static_cast<float>(kSpeed * seconds);
    // The map moves on the screen a whole pixel at a time: between those steps the filter
    // shows the picture it already made instead of displacing the whole stage again.
    const float y = offset_ - height_;
    if (std::abs(y - filter->mapPoint().y) * pixelsPerUnit_ >= 1) filter->setMapPoint({0, y});
}

void WaterMovement::release() {
    auto bg = background_.lock();
    if (bg && !bg->isDisposed()) {
        if (listener_) bg->removeEventListener(engine::Event::ENTER_FRAME, listener_);
        if (bg->filter() == filter_.lock()) bg->setFilter(nullptr);
    }
    listener_ = 0;
    background_.reset();
    filter_.reset();
}

}  // namespace sprites::bubbles
