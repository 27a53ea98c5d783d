#include "engine/filters/FragmentFilter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/Stage.h"
#include "engine/render/GlPainter.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

constexpr int kMaxPixels = 4096;  // a side of a filter texture
constexpr int kGranule = 64;      // textures grow in steps, so a jittering size keeps them

int roundUp(int v) {
    return (v + kGranule - 1) / kGranule * kGranule;
}

// Pixels per unit of the painter's current target.
float targetPixelScale(Painter& painter) {
    if (RenderTexture* rt = painter.renderTarget()) return rt->scale();
    if (auto* gl = dynamic_cast<GlPainter*>(&painter)) return gl->viewport().scale();
    return 1;
}

}  // namespace

FragmentFilter::FragmentFilter(float resolution) : resolution_(resolution) {
    if (!(resolution > 0)) throw std::logic_error("FragmentFilter: resolution must be positive");
}

FragmentFilter::~FragmentFilter() {
    release();
}

void FragmentFilter::setResolution(float r) {
    if (!(r > 0)) throw std::logic_error("FragmentFilter: resolution must be positive");
    if (r == resolution_) return;
    resolution_ = r;
    output_ = nullptr;  // a new picture at the new size
}

void FragmentFilter::dispose() {
    release();
}

void FragmentFilter::releaseScratch() {
    std::erase_if(pool_, [&](const std::shared_ptr<RenderTexture>& t) {
        return t != pool_.front() && t.get() != output_;
    });
}

void FragmentFilter::release() {
    pool_.clear();
    output_ = nullptr;
    painter_ = nullptr;
    poolPixelsW_ = poolPixelsH_ = 0;
}

Rect FragmentFilter::extendBounds(const Rect& bounds) const {
    FilterPadding p = padding();
    return {bounds.x - p.left, bounds.y - p.top, bounds.width + p.left + p.right,
            bounds.height + p.top + p.bottom};
}

bool FragmentFilter::prepareTextures(Painter& painter, float scale, int pixelsW, int pixelsH) {
    bool fits = painter_ == &painter && poolScale_ == scale && !pool_.empty() &&
                pixelsW <= poolPixelsW_ && pixelsH <= poolPixelsH_ &&
                poolPixelsW_ <= 2 * roundUp(pixelsW) && poolPixelsH_ <= 2 * roundUp(pixelsH);
    if (fits) return false;
    release();
    painter_ = &painter;
    poolScale_ = scale;
    poolPixelsW_ = std::min(roundUp(pixelsW), kMaxPixels);
    poolPixelsH_ = std::min(roundUp(pixelsH), kMaxPixels);
    pool_.push_back(std::make_shared<RenderTexture>(painter, poolPixelsW_ / scale,
                                                    poolPixelsH_ / scale, scale, "filter"));
    return true;
}

namespace {
// Settings tweened every frame keep their scratch textures; a filter that stays still for this
// many draws lets them go.
constexpr int kStillDrawsBeforeRelease = 3;
}  // namespace

void FragmentFilter::renderObject(DisplayObject& object, Painter& painter) {
    const Matrix m = painter.state().matrix;
    const Rect local = object.getBounds(&object);
    if (local.width <= 0 && local.height <= 0) return;

    // The region to render, in target units: the object's bounds, padded, within reach of what
    // the target shows.
    const FilterPadding pad = padding();
    Rect region = m.transformRect(local);
    region = {region.x - pad.left, region.y - pad.top, region.width + pad.left + pad.right,
              region.height + pad.top + pad.bottom};
    RenderTexture* target = painter.renderTarget();
    const float tw = target ? target->width() : painter.stageWidth();
    const float th = target ? target->height() : painter.stageHeight();
    const float reach = std::max({pad.left, pad.right, pad.top, pad.bottom});
    const Rect visible{-reach, -reach, tw + 2 * reach, th + 2 * reach};
    if (!region.intersects(visible)) return;
    // Only what is larger than the target is cut to it; smaller objects keep their whole
    // picture, so one sliding across the edge is still not rendered again.
    const bool clipped = region.width > visible.width || region.height > visible.height;
    if (clipped) region = region.intersection(visible);
    if (region.isEmpty()) return;

    float scale = targetPixelScale(painter) * resolution_;
    const float longest = std::max(region.width, region.height) * scale;
    if (longest > kMaxPixels - 2) scale *= (kMaxPixels - 2) / longest;
    const float x0 = std::floor(region.x * scale) / scale;
    const float y0 = std::floor(region.y * scale) / scale;
    const int pixelsW = std::max(1, int(std::ceil(region.right() * scale - x0 * scale - 1e-3f)));
    const int pixelsH = std::max(1, int(std::ceil(region.bottom() * scale - y0 * scale - 1e-3f)));

    const bool sameLinear = m.a == pictureMatrix_.a && m.b == pictureMatrix_.b &&
                            m.c == pictureMatrix_.c && m.d == pictureMatrix_.d;
    const bool sameTranslation = m.tx == pictureMatrix_.tx && m.ty == pictureMatrix_.ty;
    const bool pictureValid = output_ && painter_ == &painter && poolScale_ == scale &&
                              pictureGeneration_ == RootTexture::contextGeneration() &&
                              pictureChange_ == object.lastChange() && sameLinear &&
                              (sameTranslation || (!clipped && !pictureClipped_));

    if (!pictureValid) {
        prepareTextures(painter, scale, pixelsW, pixelsH);
        RenderTexture* picture = pool_[0].get();
        painter.pushRenderTarget(picture, true);
        painter.pushState();
        RenderState& st = painter.state();
        st.matrix = m;
        st.matrix.translate(-x0, -y0);
        st.alpha = 1;
        st.blendMode = BlendMode::Normal;
        object.render(painter);
        painter.popState();
        painter.popRenderTarget();
        ++renderCount_;
        // Read after drawing: an object may settle its own state while it draws.
        pictureChange_ = object.lastChange();
        pictureGeneration_ = RootTexture::contextGeneration();
        pictureMatrix_ = m;
        pictureRect_ = {x0, y0, pixelsW / scale, pixelsH / scale};
        pictureClipped_ = clipped;
        output_ = nullptr;
    }

    if (!output_ || dirty_ || isAnimated()) {
        const float allocW = pool_[0]->width(), allocH = pool_[0]->height();
        ctx_.painter_ = &painter;
        ctx_.input_ = pool_[0].get();
        ctx_.pool_ = &pool_;
        ctx_.handedOut_ = 0;
        ctx_.width_ = pictureRect_.width;
        ctx_.height_ = pictureRect_.height;
        ctx_.pixelScale_ = poolScale_;
        ctx_.allocWidth_ = allocW;
        ctx_.allocHeight_ = allocH;
        ctx_.uMax_ = pictureRect_.width / allocW;
        ctx_.vMax_ = pictureRect_.height / allocH;
        ctx_.texelU_ = 1.f / poolPixelsW_;
        ctx_.texelV_ = 1.f / poolPixelsH_;
        Matrix uvToLocal{allocW, 0, 0, allocH, pictureRect_.x, pictureRect_.y};
        uvToLocal.append(pictureMatrix_.inverted());
        ctx_.uvToLocal_ = uvToLocal;
        ctx_.localToUv_ = uvToLocal.inverted();
        ctx_.localBounds_ = local;
        Stage* stage = Stage::current();
        ctx_.time_ = time_ ? *time_ : (stage ? stage->juggler().elapsedTime() : 0);
        output_ = process(ctx_);
        ++processCount_;
        painter.countFilterPass();
        dirty_ = false;
        stillDraws_ = 0;
    } else if (++stillDraws_ == kStillDrawsBeforeRelease) {
        // The passes have not run for a while: their scratch textures only take memory.
        releaseScratch();
    }

    // The result, in the object's place (moved along when only the translation changed).
    const float dx = m.tx - pictureMatrix_.tx, dy = m.ty - pictureMatrix_.ty;
    const float l = pictureRect_.x + dx, t = pictureRect_.y + dy;
    const float r = l + pictureRect_.width, b = t + pictureRect_.height;
    const float u = ctx_.uMax_, v = ctx_.vMax_;
    const Vertex quad[4] = {{l, t, 0, 0, 0xFFFFFF, 1},
                            {r, t, u, 0, 0xFFFFFF, 1},
                            {l, b, 0, v, 0xFFFFFF, 1},
                            {r, b, u, v, 0xFFFFFF, 1}};
    painter.pushState();
    painter.state().matrix = Matrix{};
    painter.drawQuads(quad, 1, output_, true);
    painter.popState();
}

}  // namespace engine
