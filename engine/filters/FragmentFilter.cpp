#include "engine/filters/FragmentFilter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/DisplayObjectContainer.h"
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
    resultIntact_ = false;
    std::erase_if(pool_, [&](const std::shared_ptr<RenderTexture>& t) {
        return t != pool_.front() && t.get() != output_;
    });
}

void FragmentFilter::release() {
    resultIntact_ = false;
    shown_.clear();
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

Rect FragmentFilter::record(const DisplayObject& o, const Matrix& toTarget,
                            std::vector<Shown>& out) {
    const std::size_t at = out.size();
    out.push_back({&o,
                   o.lastChange(),
                   o.transformationMatrix(),
                   o.alpha(),
                   o.visible(),
                   o.blendMode(),
                   at > 0 && o.filter(),
                   {},
                   1});
    // Drawn as DisplayObject::renderChild draws it: hidden ones show nothing below.
    if (!o.visible() || o.alpha() <= 0 || o.scaleX() == 0 || o.scaleY() == 0) return {};
    Rect bounds = toTarget.transformRect(o.getBounds(&o));
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) {
            const DisplayObject& child = *c->getChildAt(i);
            Matrix m = child.transformationMatrix();
            m.append(toTarget);
            const Rect b = record(child, m, out);
            if (!b.isEmpty()) bounds = bounds.isEmpty() ? b : bounds.united(b);
        }
    if (at > 0 && o.filter() && !bounds.isEmpty()) {
        bounds = o.filter()->extendBounds(bounds);
        // A coarse picture reaches a texel or two further, rounded out and smoothed.
        if (const auto* f = dynamic_cast<const FragmentFilter*>(o.filter().get())) {
            const float texel = 2 / f->resolution();
            bounds = {bounds.x - texel, bounds.y - texel, bounds.width + 2 * texel,
                      bounds.height + 2 * texel};
        }
    }
    out[at].bounds = bounds;
    out[at].size = out.size() - at;
    return bounds;
}

namespace {

// At most this many separate areas; more are joined, the pair that costs least to join first.
constexpr std::size_t kMaxAreas = 4;
// Areas closer than this (units of the target) are joined: one pass over both costs less than
// two passes each paying for the blur's reach around it.
constexpr float kJoinGap = 24;

float area(const Rect& r) {
    return r.width * r.height;
}

// Joins rectangles that overlap or nearly touch, then the cheapest pairs until few are left.
void joinAreas(std::vector<Rect>& areas) {
    auto near = [](const Rect& a, const Rect& b) {
        return a.x - kJoinGap <= b.right() && b.x - kJoinGap <= a.right() &&
               a.y - kJoinGap <= b.bottom() && b.y - kJoinGap <= a.bottom();
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < areas.size() && !joined; ++j)
                if (near(areas[i], areas[j])) {
                    areas[i] = areas[i].united(areas[j]);
                    areas.erase(areas.begin() + std::ptrdiff_t(j));
                    joined = true;
                }
    }
    while (areas.size() > kMaxAreas) {
        std::size_t bi = 0, bj = 1;
        float best = -1;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const float extra =
                    area(areas[i].united(areas[j])) - area(areas[i]) - area(areas[j]);
                if (best < 0 || extra < best) best = extra, bi = i, bj = j;
            }
        areas[bi] = areas[bi].united(areas[bj]);
        areas.erase(areas.begin() + std::ptrdiff_t(bj));
        joinAreas(areas);
    }
}

}  // namespace

std::optional<std::vector<Rect>> FragmentFilter::changedArea(const std::vector<Shown>& before,
                                                             const std::vector<Shown>& now) {
    if (before.empty() || before.size() != now.size()) return std::nullopt;
    std::vector<Rect> areas;
    auto add = [&](const Rect& r) {
        if (!r.isEmpty()) areas.push_back(r);
    };
    bool tree = true;
    // Compares node i of both; true when something below it (or it) changed.
    auto compare = [&](auto& self, std::size_t i) -> bool {
        const Shown &b = before[i], &n = now[i];
        if (b.object != n.object || b.size != n.size) {
            tree = false;
            return true;
        }
        const bool placed = b.placement.a == n.placement.a && b.placement.b == n.placement.b &&
                            b.placement.c == n.placement.c && b.placement.d == n.placement.d &&
                            b.placement.tx == n.placement.tx && b.placement.ty == n.placement.ty &&
                            b.alpha == n.alpha && b.visible == n.visible &&
                            b.blendMode == n.blendMode;
        if (i > 0 && !placed) {
            add(b.bounds);
            add(n.bounds);
            return true;
        }
        if (b.change == n.change) return false;
        // A filter below spreads any change of its own over all it covers.
        if (n.filtered) {
            add(b.bounds);
            add(n.bounds);
            return true;
        }
        bool below = false;
        for (std::size_t c = i + 1; c < i + n.size && tree; c += now[c].size)
            below |= self(self, c);
        // Nothing below changed: the node's own drawing did.
        if (!below) {
            add(b.bounds);
            add(n.bounds);
        }
        return true;
    };
    compare(compare, 0);
    if (!tree) return std::nullopt;
    joinAreas(areas);
    return areas;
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
    // Moving by a pixel or more since the last draw: a slide, where a picture drawn a fraction of
    // a pixel off its grid cannot be told from one drawn afresh.
    const bool fast = std::abs(m.tx - lastTx_) * scale >= 1 || std::abs(m.ty - lastTy_) * scale >= 1;
    lastTx_ = m.tx;
    lastTy_ = m.ty;
    const bool pictureKept = output_ && painter_ == &painter && poolScale_ == scale &&
                             pictureGeneration_ == RootTexture::contextGeneration() && sameLinear &&
                             (sameTranslation || (!clipped && !pictureClipped_));
    const bool pictureValid = pictureKept && pictureChange_ == object.lastChange();
    // The picture or the settings change in this draw (not only a result drawn in place last
    // time, which a still object gets again as a texture of its own).
    const bool changing = !pictureValid || dirty_;

    // A change inside a kept picture: find where, and draw only that part. The picture holds
    // the object where it was drawn first; while it slides (see `fast`) its changes are drawn
    // where the picture holds it too, and the whole is shifted along. Slower, a changed
    // picture is drawn afresh.
    Matrix held = m;
    held.tx = pictureMatrix_.tx;
    held.ty = pictureMatrix_.ty;
    Rect heldRegion = region;
    heldRegion.x += pictureMatrix_.tx - m.tx;
    heldRegion.y += pictureMatrix_.ty - m.ty;
    const float hx0 = std::floor(heldRegion.x * scale) / scale;
    const float hy0 = std::floor(heldRegion.y * scale) / scale;
    const int heldW = std::max(1, int(std::ceil(heldRegion.right() * scale - hx0 * scale - 1e-3f)));
    const int heldH = std::max(1, int(std::ceil(heldRegion.bottom() * scale - hy0 * scale - 1e-3f)));
    // The changed parts, in units of the picture from its top-left; empty when none shows.
    std::optional<std::vector<Rect>> changed;
    // The picture serves while it holds all the object would be drawn over now: bounds that
    // shrink (a sun's particles dying out at its edge) keep it, on the same texel grid.
    const float px0 = pictureRect_.x * scale, py0 = pictureRect_.y * scale;
    const bool holds = hx0 * scale >= px0 - 1e-3f && hy0 * scale >= py0 - 1e-3f &&
                       hx0 * scale + heldW <= px0 + pictureRect_.width * scale + 1e-3f &&
                       hy0 * scale + heldH <= py0 + pictureRect_.height * scale + 1e-3f;
    if (pictureKept && !pictureValid && (sameTranslation || fast) && !shown_.empty() && holds) {
        shownNow_.clear();
        record(object, held, shownNow_);
        if (auto areas = changedArea(shown_, shownNow_)) {
            std::vector<Rect> parts;
            float total = 0;
            for (Rect a : *areas) {
                // Whole pixels, a pixel more for smoothing at the edges, within the picture.
                const float l = std::floor(a.x * scale - 1) / scale,
                            t = std::floor(a.y * scale - 1) / scale;
                const float r = std::ceil(a.right() * scale + 1) / scale;
                const float b = std::ceil(a.bottom() * scale + 1) / scale;
                a = Rect{l, t, r - l, b - t}.intersection(pictureRect_);
                if (a.isEmpty()) continue;
                total += a.width * a.height;
                parts.push_back({a.x - pictureRect_.x, a.y - pictureRect_.y, a.width, a.height});
            }
            // Most of the picture changed: drawing it whole costs no more.
            if (total < 0.5f * pictureRect_.width * pictureRect_.height) changed = std::move(parts);
        }
    }

    if (changed && !changed->empty()) {
        painter.pushRenderTarget(pool_[0].get(), false);
        for (const Rect& part : *changed) {
            painter.pushClipRect(part);
            painter.pushState();
            RenderState& st = painter.state();
            st.matrix = Matrix{};
            st.alpha = 1;
            st.blendMode = BlendMode::None;
            const float l = part.x, t = part.y, r = part.right(), b = part.bottom();
            const Vertex empty[4] = {
                {l, t, 0, 0, 0, 0}, {r, t, 0, 0, 0, 0}, {l, b, 0, 0, 0, 0}, {r, b, 0, 0, 0, 0}};
            painter.drawQuads(empty, 1, nullptr);
            st.matrix = held;
            st.matrix.translate(-pictureRect_.x, -pictureRect_.y);
            st.blendMode = BlendMode::Normal;
            object.render(painter);
            painter.popState();
            painter.popClipRect();
        }
        painter.popRenderTarget();
        ++renderCount_;
        ++partialCount_;
        pictureChange_ = object.lastChange();
        shown_.clear();
        record(object, held, shown_);
    } else if (changed) {
        // What changed shows nowhere in the picture (hidden, or clipped away).
        pictureChange_ = object.lastChange();
        std::swap(shown_, shownNow_);
    } else if (!pictureValid) {
        // A picture the GL context took with it, of an object that did not change since, is
        // made again where it was made and drawn moved along as before: made anew where the
        // object is now, it would sample the object's textures at another fraction of a pixel,
        // and a picture drawn small (a card at a fifth of its texels) would look different.
        const bool remade = output_ && painter_ == &painter && poolScale_ == scale &&
                            pictureGeneration_ != RootTexture::contextGeneration() && sameLinear &&
                            (sameTranslation || (!clipped && !pictureClipped_)) &&
                            pictureChange_ == object.lastChange() && holds;
        const Matrix placement = remade ? pictureMatrix_ : m;
        const Rect rect = remade ? pictureRect_ : Rect{x0, y0, pixelsW / scale, pixelsH / scale};
        prepareTextures(painter, scale, remade ? int(std::lround(rect.width * scale)) : pixelsW,
                        remade ? int(std::lround(rect.height * scale)) : pixelsH);
        RenderTexture* picture = pool_[0].get();
        painter.pushRenderTarget(picture, true);
        painter.pushState();
        RenderState& st = painter.state();
        st.matrix = placement;
        st.matrix.translate(-rect.x, -rect.y);
        st.alpha = 1;
        st.blendMode = BlendMode::Normal;
        object.render(painter);
        painter.popState();
        painter.popRenderTarget();
        ++renderCount_;
        // Read after drawing: an object may settle its own state while it draws.
        pictureChange_ = object.lastChange();
        pictureGeneration_ = RootTexture::contextGeneration();
        output_ = nullptr;
        shown_.clear();
        record(object, placement, shown_);
        if (!remade) {
            pictureMatrix_ = m;
            pictureRect_ = rect;
            pictureClipped_ = clipped;
        }
    }

    const bool patch = changed && !changed->empty() && output_ && resultIntact_ && !dirty_ &&
                       !isAnimated() && processesChangedArea();
    if (changed && !changed->empty() && !patch) output_ = nullptr;
    Effect* inPlace = nullptr;
    bool ran = false;
    if (!output_ || dirty_ || isAnimated() || patch || drawnInPlace_) {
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
        ctx_.changed_ = patch ? std::optional<Rect>(changed->front()) : std::nullopt;
        ctx_.previous_ = output_;
        // Changed again since the last draw changed it: likely to change at the next one too.
        const bool streak = changing && ranLastDraw_ && !patch;
        RenderTexture* drawn = pool_[0].get();
        inPlace = isAnimated() || streak ? passInPlace(ctx_, drawn) : nullptr;
        drawnInPlace_ = inPlace != nullptr;
        if (inPlace) {
            // The pass is the draw below: what it reads stands for the result.
            output_ = drawn;
            resultIntact_ = false;
        } else {
            RenderTexture* const previous = output_;
            output_ = process(ctx_);
            // The other changed parts, each over the result of the one before (a run that
            // could not patch has drawn it all already).
            for (std::size_t i = 1; patch && output_ == previous && i < changed->size(); ++i) {
                ctx_.handedOut_ = 0;
                ctx_.changed_ = (*changed)[i];
                output_ = process(ctx_);
            }
            resultIntact_ = true;
        }
        if (inPlace && !isAnimated()) ++inPlaceCount_;
        ++processCount_;
        painter.countFilterPass();
        dirty_ = false;
        stillDraws_ = 0;
        ran = true;
    } else if (++stillDraws_ == kStillDrawsBeforeRelease) {
        // The passes have not run for a while: their scratch textures only take memory.
        releaseScratch();
    }
    ranLastDraw_ = ran;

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
    painter.drawQuads(quad, 1, output_, true, inPlace);
    painter.popState();
}

}  // namespace engine
