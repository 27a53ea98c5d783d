/*
 * Turns quads and meshes into transformed vertices and 16-bit indices, gathered in one pending
 * batch that a backend receives through submit(). Both draw methods go through prepareBatch(),
 * which lets new geometry join that batch or flushes it first. Matrix and alpha are worked into
 * the vertices, so changing them costs no flush; a new clip or render target does, because it
 * applies to a whole batch. A frame runs from beginFrame() to endFrame(), with pushes and pops
 * paired in between.
 */
#include "engine/render/Painter.h"

#include <stdexcept>

#include "engine/render/RenderTexture.h"

namespace engine {

Painter::Painter() {
    states_.reserve(32);
    states_.emplace_back();
    clips_.reserve(8);
    targets_.reserve(4);
    batch_.vertices.reserve(4096);
    batch_.indices.reserve(6144);
}

Painter::~Painter() = default;

// Geometry still batched from before is dropped, not drawn. targetChanged() comes last because the
// target stack and stage size it may ask for must already describe the new frame.
void Painter::beginFrame(float stageWidth, float stageHeight) {
    stageWidth_ = stageWidth;
    stageHeight_ = stageHeight;
    states_.resize(1);
    states_[0] = RenderState{};
    clips_.clear();
    targets_.clear();
    batch_.vertices.clear();
    batch_.indices.clear();
    drawCalls_ = 0;
    targetChanged();
}

void Painter::endFrame() {
    flush();
    RootTexture::finishFrame();
}

// Growing the stack may move it, so a reference taken from state() must not be used after a push.
void Painter::pushState() {
    RenderState copy = states_.back();
    states_.push_back(copy);
}

// The bottom state cannot be popped, which keeps state() valid at all times.
void Painter::popState() {
    if (states_.size() <= 1) throw std::logic_error("Painter: popState without pushState");
    states_.pop_back();
}

// Must run before the caller takes its base offsets, since a flush here sets them back to zero.
// Settings are compared only while vertices wait; an empty batch simply takes on the new ones. The
// clip is not compared, because the clip methods flush when it changes. Texture and effect are
// held as bare pointers until the batch is flushed.
void Painter::prepareBatch(RootTexture* tex, BlendMode mode, bool smoothing, Effect* effect,
                           std::size_t newVertices) {
    if (!tex) smoothing = true;  // smoothing means nothing without a texture
    if (!batch_.vertices.empty() &&
        (batch_.texture != tex || batch_.blendMode != mode || batch_.smoothing != smoothing ||
         batch_.effect != effect || batch_.vertices.size() + newVertices > kMaxBatchVertices))
        flush();
    if (batch_.vertices.empty()) {
        batch_.texture = tex;
        batch_.blendMode = mode;
        batch_.smoothing = smoothing;
        batch_.effect = effect;
        batch_.clip = clipRect();
    }
}

bool Painter::coversWhatIsUnder(const RootTexture* root, BlendMode mode, float alpha,
                                const Effect* effect, const Vertex* vertices, std::size_t count) {
    // An opaque picture drawn normally at full alpha replaces what lies under it: blending
    // would read every pixel under it back for nothing (a full-stage background costs a
    // software renderer as much again as the picture itself).
    if (mode != BlendMode::Normal || !root || !root->isOpaque() || effect || alpha < 1)
        return false;
    // One translucent corner is enough to need blending, as alpha varies across the quad.
    for (std::size_t i = 0; i < count; ++i)
        if (vertices[i].alpha < 1) return false;
    return true;
}

std::uint32_t Painter::additiveAsNormal(BlendMode& mode, const Effect* effect) const {
    // Premultiplied, "add" is "normal" with a source alpha of nought: the colour goes on top and
    // all that is under it stays. Only the alpha left in the target differs, and the back buffer's
    // is never read; so on the back buffer added geometry joins the normal batch around it (a
    // wave of glowing bubbles is one batch, not one per bubble), the vertices marked to have the
    // shader drop their alpha.
    if (mode != BlendMode::Add || effect || !targets_.empty()) return 0;
    mode = BlendMode::Normal;
    return kAdditiveVertex;
}

// Quads that do not fit are split over several batches. With 65000 vertices waiting and the same
// settings, there is room for 536 / 4 = 134 quads; of 200, those go first, then one that forces
// the flush, then the other 65 beside it in the new batch.
void Painter::drawQuads(const Vertex* vertices, std::size_t quadCount, const Texture* texture,
                        bool smoothing, Effect* effect) {
    RootTexture* root = texture ? &texture->root() : nullptr;
    const RenderState& st = state();
    const Matrix& m = st.matrix;
    const float alpha = st.alpha;
    BlendMode mode = coversWhatIsUnder(root, st.blendMode, alpha, effect, vertices, quadCount * 4)
                         ? BlendMode::None
                         : st.blendMode;
    const std::uint32_t mark = additiveAsNormal(mode, effect);
    while (quadCount > 0) {
        std::size_t room = (kMaxBatchVertices - batch_.vertices.size()) / 4;
        // At least one quad is taken even with no room, so that prepareBatch() sees the overflow
        // and flushes; with n at zero the loop would never end.
        std::size_t n = std::min(quadCount, std::max<std::size_t>(room, 1));
        prepareBatch(root, mode, smoothing, effect, n * 4);
        std::size_t base = batch_.vertices.size();
        batch_.vertices.resize(base + n * 4);
        Vertex* out = batch_.vertices.data() + base;
        for (std::size_t i = 0; i < n * 4; ++i) {
            const Vertex& v = vertices[i];
            // Vertices are stored in target coordinates, which lets objects with different
            // matrices share a batch.
            out[i].x = m.a * v.x + m.c * v.y + m.tx;
            out[i].y = m.b * v.x + m.d * v.y + m.ty;
            out[i].u = v.u;
            out[i].v = v.v;
            // The caller's top byte is cleared first, since a stray value there could be taken for
            // the additive mark.
            out[i].rgb = (v.rgb & 0xFFFFFF) | mark;
            out[i].alpha = v.alpha * alpha;
        }
        std::size_t ib = batch_.indices.size();
        batch_.indices.resize(ib + n * 6);
        std::uint16_t* idx = batch_.indices.data() + ib;
        for (std::size_t q = 0; q < n; ++q) {
            // Two triangles share the top-right to bottom-left diagonal and wind the same way: the
            // quad at base 4 gives 4, 5, 6 and 5, 7, 6. The cast cannot wrap, as base stays below
            // 65536.
            auto b = std::uint16_t(base + q * 4);
            idx[0] = b;
            idx[1] = std::uint16_t(b + 1);
            idx[2] = std::uint16_t(b + 2);
            idx[3] = std::uint16_t(b + 1);
            idx[4] = std::uint16_t(b + 3);
            idx[5] = std::uint16_t(b + 2);
            idx += 6;
        }
        vertices += n * 4;
        quadCount -= n;
    }
}

void Painter::drawTriangles(const Vertex* vertices, std::size_t vertexCount,
                            const std::uint16_t* indices, std::size_t indexCount,
                            const Texture* texture, bool smoothing, Effect* effect) {
    // A mesh is not split as quads are, because its indices may refer to any of its vertices, so
    // it has to fit in one batch whole.
    if (vertexCount > kMaxBatchVertices)
        throw std::logic_error("Painter: too many vertices in one mesh");
    if (vertexCount == 0 || indexCount == 0) return;
    RootTexture* root = texture ? &texture->root() : nullptr;
    const RenderState& st = state();
    const Matrix& m = st.matrix;
    BlendMode mode = st.blendMode;
    const std::uint32_t mark = additiveAsNormal(mode, effect);
    prepareBatch(root, mode, smoothing, effect, vertexCount);
    std::size_t base = batch_.vertices.size();
    batch_.vertices.resize(base + vertexCount);
    Vertex* out = batch_.vertices.data() + base;
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i].x = m.a * v.x + m.c * v.y + m.tx;
        out[i].y = m.b * v.x + m.d * v.y + m.ty;
        out[i].u = v.u;
        out[i].v = v.v;
        out[i].rgb = (v.rgb & 0xFFFFFF) | mark;
        out[i].alpha = v.alpha * st.alpha;
    }
    std::size_t ib = batch_.indices.size();
    batch_.indices.resize(ib + indexCount);
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            // Takes back this mesh's vertices and indices, leaving the geometry batched before it
            // intact and drawable.
            batch_.vertices.resize(base);
            batch_.indices.resize(ib);
            throw std::logic_error("Painter: mesh index out of range");
        }
        batch_.indices[ib + i] = std::uint16_t(base + indices[i]);
    }
}

// With nothing batched this does nothing and counts no draw call. Clearing the vectors keeps their
// capacity for the next batch.
void Painter::flush() {
    if (batch_.vertices.empty()) return;
    // Geometry clipped away entirely costs no draw call.
    if (!batch_.clip || !batch_.clip->isEmpty()) {
        ++drawCalls_;
        submit(batch_);
    }
    batch_.vertices.clear();
    batch_.indices.clear();
}

void Painter::pushClipRect(const Rect& stageRect) {
    Rect next = clips_.empty() ? stageRect : clips_.back().intersection(stageRect);
    // An identical clip is still pushed, to match its pop, but leaves the batch open.
    if (!clips_.empty() && clips_.back() == next) {
        clips_.push_back(next);
        return;
    }
    flush();
    clips_.push_back(next);
}

void Painter::popClipRect() {
    if (clips_.empty()) throw std::logic_error("Painter: popClipRect without pushClipRect");
    // The batch stays open only if the clip underneath equals the one removed. Taking off the last
    // clip flushes, since "no clip" differs from any rectangle.
    if (clips_.size() < 2 || clips_[clips_.size() - 2] != clips_.back()) flush();
    clips_.pop_back();
}

// No value means unclipped, whereas an empty rectangle means that nothing can be drawn.
std::optional<Rect> Painter::clipRect() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

Rect Painter::visibleArea() const {
    Rect area{0, 0, targetWidth(), targetHeight()};
    return clips_.empty() ? area : area.intersection(clips_.back());
}

// The flush must come before the stack changes, or waiting geometry would land in the new target.
// Clearing waits until targetChanged() has run, so that it reaches the new target and not the old
// one.
void Painter::pushRenderTarget(RenderTexture* target, bool clear, std::uint32_t clearRgb,
                               float clearAlpha) {
    if (!target) throw std::logic_error("Painter: pushRenderTarget needs a target");
    flush();
    targets_.push_back({target, std::move(clips_)});
    clips_ = {};
    targetChanged();
    if (clear) this->clear(clearRgb, clearAlpha);
}

void Painter::popRenderTarget() {
    if (targets_.empty())
        throw std::logic_error("Painter: popRenderTarget without pushRenderTarget");
    // Drawn while the render texture is still the target; the saved clips must then be moved out
    // before their entry is destroyed.
    flush();
    clips_ = std::move(targets_.back().savedClips);
    targets_.pop_back();
    targetChanged();
}

RenderTexture* Painter::renderTarget() const {
    return targets_.empty() ? nullptr : targets_.back().target;
}

// Geometry batched earlier is submitted first, so it cannot end up on top of the fill.
void Painter::clear(std::uint32_t, float) {
    flush();
}

// Flushing even without pixels to return keeps the draw-call count in step with a backend that
// reads them.
PixelData Painter::readPixels() {
    flush();
    return {};
}

PixelData Painter::readPremultipliedPixels() {
    flush();
    return {};
}

float Painter::targetWidth() const {
    return targets_.empty() ? stageWidth_ : targets_.back().target->width();
}

float Painter::targetHeight() const {
    return targets_.empty() ? stageHeight_ : targets_.back().target->height();
}

}  // namespace engine
