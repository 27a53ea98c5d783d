/*
 * Supplies a filter's run with scratch textures and draws its passes, each one quad textured from
 * one RenderTexture into another. The pass methods share one shape: push the target, push a fresh
 * render state, draw, then pop in reverse order. FragmentFilter fills in the pool, sizes and
 * uMax_/vMax_ before a run, and resets the counter that acquire advances.
 */
#include "engine/filters/FilterContext.h"

#include "engine/filters/FilterEffect.h"
#include "engine/render/Painter.h"

namespace engine {

RenderTexture* FilterContext::acquire() {
    // Slot 0 of the pool is the object's picture; scratch textures follow.
    std::size_t slot = 1 + handedOut_++;
    // One push is enough, as slots go out in order and slot 0 exists already: with only the
    // picture there, the first call wants slot 1, equal to the size. A reused texture still holds
    // its old pixels.
    if (slot >= pool_->size())
        pool_->push_back(std::make_shared<RenderTexture>(*painter_, allocWidth_, allocHeight_,
                                                         pixelScale_, "filter pass"));
    return (*pool_)[slot].get();
}

void FilterContext::pass(RenderTexture* src, RenderTexture* dst, Effect* effect, bool clear,
                         float dx, float dy, std::uint32_t rgb, float alpha) {
    painter_->pushRenderTarget(dst, clear);
    painter_->pushState();
    painter_->state() = RenderState{};
    // Only the corners shift, not the texture coordinates, so the picture itself moves within
    // `dst`.
    const float x0 = dx, y0 = dy, x1 = dx + width_, y1 = dy + height_;
    const Vertex v[4] = {{x0, y0, 0, 0, rgb, alpha},
                         {x1, y0, uMax_, 0, rgb, alpha},
                         {x0, y1, 0, vMax_, rgb, alpha},
                         {x1, y1, uMax_, vMax_, rgb, alpha}};
    painter_->drawQuads(v, 1, src, true, effect);
    painter_->popState();
    painter_->popRenderTarget();
}

void FilterContext::passScaled(RenderTexture* src, float srcPart, RenderTexture* dst,
                               float dstPart, Effect* effect, const std::optional<Rect>& within) {
    painter_->pushRenderTarget(dst, !within);
    // The clip is in units of `dst`: an x of 40 with `dstPart` 0.5 becomes 20.
    if (within)
        painter_->pushClipRect({within->x * dstPart, within->y * dstPart, within->width * dstPart,
                                within->height * dstPart});
    painter_->pushState();
    painter_->state() = RenderState{};
    // `dst` was not cleared, so blending would let old pixels show through translucent new ones.
    if (within) painter_->state().blendMode = BlendMode::None;
    const float x1 = width_ * dstPart, y1 = height_ * dstPart;
    const float u = uMax_ * srcPart, v = vMax_ * srcPart;
    const Vertex q[4] = {{0, 0, 0, 0, 0xFFFFFF, 1},
                         {x1, 0, u, 0, 0xFFFFFF, 1},
                         {0, y1, 0, v, 0xFFFFFF, 1},
                         {x1, y1, u, v, 0xFFFFFF, 1}};
    painter_->drawQuads(q, 1, src, true, effect);
    painter_->popState();
    if (within) painter_->popClipRect();
    painter_->popRenderTarget();
}

void FilterContext::passWithin(const Rect& area, RenderTexture* src, RenderTexture* dst,
                               Effect* effect) {
    painter_->pushRenderTarget(dst, false);
    painter_->pushClipRect(area);
    painter_->pushState();
    painter_->state() = RenderState{};
    // Replaces what the area held: the pass's result is the whole truth there.
    painter_->state().blendMode = BlendMode::None;
    // The quad still spans the whole region, so texels map as in a full pass and the clip alone
    // limits it.
    const float x1 = width_, y1 = height_;
    const Vertex v[4] = {{0, 0, 0, 0, 0xFFFFFF, 1},
                         {x1, 0, uMax_, 0, 0xFFFFFF, 1},
                         {0, y1, 0, vMax_, 0xFFFFFF, 1},
                         {x1, y1, uMax_, vMax_, 0xFFFFFF, 1}};
    painter_->drawQuads(v, 1, src, true, effect);
    painter_->popState();
    painter_->popClipRect();
    painter_->popRenderTarget();
}

void FilterContext::setAffine(FilterEffect& effect, const char* name, const Matrix& m) {
    // Reordered into rows, so that x = a * u + c * v + tx is one dot product.
    const float rows[6] = {m.a, m.c, m.tx, m.b, m.d, m.ty};
    effect.setv(name, rows, 3, 2);
}

}  // namespace engine
