#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

class RenderTexture;

// A shader program with its own uniforms, for filters and special meshes. The GL painter asks
// it to bind itself before drawing a batch with it; batches with different effects never merge.
class Effect {
  public:
    virtual ~Effect() = default;
    // Binds program and uniforms; `mvp` is the column-major 4x4 projection of the target.
    virtual void bind(const float mvp[16], unsigned textureUnit0) = 0;
    // The GL context is gone: forget GL objects without deleting them.
    virtual void contextLost() = 0;
};

// What a display object renders with: the transform to the current target, the combined alpha
// and the blend mode in force.
struct RenderState {
    Matrix matrix;
    float alpha = 1;
    BlendMode blendMode = BlendMode::Normal;
};

// Collects geometry into batches; a batch ends when texture, blend mode, smoothing, effect or
// clip changes, or at flush. A backend draws each finished batch (one draw call) — the null
// painter only counts them, so batching behaves the same with and without a GPU.
class Painter {
  public:
    Painter();
    virtual ~Painter();

    // Starts a frame on the back buffer of `width` x `height` stage units: one identity state,
    // no clip, no render target, draw-call counter at zero.
    virtual void beginFrame(float stageWidth, float stageHeight);
    // Draws what is still batched.
    virtual void endFrame();
    float stageWidth() const { return stageWidth_; }
    float stageHeight() const { return stageHeight_; }

    // Most vertices a batch holds (16-bit indices).
    static constexpr std::size_t kMaxBatchVertices = 65536;
    // The top byte of a batched vertex's colour, unused by colours themselves: set, the vertex
    // is drawn additively within a normal batch (its premultiplied alpha dropped to nought).
    static constexpr std::uint32_t kAdditiveVertex = 0xFF000000;

    void pushState();
    void popState();
    RenderState& state() { return states_.back(); }
    const RenderState& state() const { return states_.back(); }
    // Applies a child's transform, alpha and blend mode to the current state.
    void prependMatrix(const Matrix& m) { state().matrix.prepend(m); }
    void multiplyAlpha(float a) { state().alpha *= a; }
    void setBlendMode(BlendMode m) {
        if (m != BlendMode::Auto) state().blendMode = m;
    }

    // Adds quads (4 vertices each: top-left, top-right, bottom-left, bottom-right) in local
    // coordinates; the painter transforms them by the state's matrix and multiplies alpha.
    void drawQuads(const Vertex* vertices, std::size_t quadCount, const Texture* texture,
                   bool smoothing = true, Effect* effect = nullptr);
    // Adds an indexed triangle list in local coordinates.
    void drawTriangles(const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount, const Texture* texture,
                       bool smoothing = true, Effect* effect = nullptr);
    // Ends the current batch.
    void flush();

    // Clipping in the current target's stage units, intersected with any clip already set.
    void pushClipRect(const Rect& stageRect);
    void popClipRect();
    std::optional<Rect> clipRect() const;
    // The part of the current target that drawing can reach, in its stage units: the whole
    // target, within the clip when one is set.
    Rect visibleArea() const;

    // Redirects drawing into a render texture until popRenderTarget (nesting allowed). The
    // clip stack starts empty inside a target and comes back on pop; the state stack is kept.
    virtual void pushRenderTarget(RenderTexture* target, bool clear, std::uint32_t clearRgb = 0,
                                  float clearAlpha = 0);
    virtual void popRenderTarget();
    RenderTexture* renderTarget() const;

    // Fills the whole current target (the stage's part of the surface for the back buffer).
    virtual void clear(std::uint32_t rgb, float alpha);

    // Draw calls issued since the counter was reset (normally at the start of each frame).
    int drawCalls() const { return drawCalls_; }
    // Filters that ran their passes since the same reset (a still filtered subtree runs none).
    int filterPasses() const { return filterPasses_; }
    void countFilterPass() { ++filterPasses_; }
    void resetDrawCalls() { drawCalls_ = filterPasses_ = 0; }
    virtual bool isNull() const = 0;

    // Reads the back buffer (or current target) as pixels; empty for the null painter.
    virtual PixelData readPixels();
    // The current render target's pixels as the GPU holds them, colours premultiplied by alpha
    // (unpremultiply makes them readPixels'), for a reader that converts them on another thread.
    virtual PixelData readPremultipliedPixels();

    // Surface pixels per stage unit: the scale at which pictures drawn for the stage are sharp.
    virtual float contentScale() const { return 1; }

    // The GL context was lost / exists again.
    virtual void contextLost() {}
    virtual void contextRestored() {}

  protected:
    struct Batch {
        std::vector<Vertex> vertices;  // already in target coordinates, alpha multiplied
        std::vector<std::uint16_t> indices;
        RootTexture* texture = nullptr;
        BlendMode blendMode = BlendMode::Normal;
        bool smoothing = true;
        Effect* effect = nullptr;
        std::optional<Rect> clip;
    };
    // Draws one finished batch.
    virtual void submit(const Batch& batch) = 0;
    // The target changed (frame start, push or pop of a render target): bind it.
    virtual void targetChanged() {}
    // Target size in stage units, for projection.
    float targetWidth() const;
    float targetHeight() const;

  private:
    // Turns "add" into "normal" where the two draw the same, giving the vertex mark to use.
    std::uint32_t additiveAsNormal(BlendMode& mode, const Effect* effect) const;
    static bool coversWhatIsUnder(const RootTexture* root, BlendMode mode, float alpha,
                                  const Effect* effect, const Vertex* vertices, std::size_t count);
    void prepareBatch(RootTexture* tex, BlendMode mode, bool smoothing, Effect* effect,
                      std::size_t newVertices);
    std::vector<RenderState> states_;
    std::vector<Rect> clips_;
    struct TargetEntry {
        RenderTexture* target;
        std::vector<Rect> savedClips;
    };
    std::vector<TargetEntry> targets_;
    float stageWidth_ = 960, stageHeight_ = 540;
    Batch batch_;
    int drawCalls_ = 0;
    int filterPasses_ = 0;
};

// Counts draw calls exactly as the GL painter would and draws nothing.
class NullPainter : public Painter {
  public:
    bool isNull() const override { return true; }

  protected:
    void submit(const Batch&) override {}
};

}  // namespace engine
