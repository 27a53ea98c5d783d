#pragma once
#include <cstdint>
#include <string>

#include "engine/render/Painter.h"
#include "engine/render/Viewport.h"

namespace engine {

// Draws batches with OpenGL ES 2.0: premultiplied alpha, one program for textured and one for
// coloured geometry, scissor clipping, render textures through framebuffer objects.
//
// Vertex layout for effects: attribute 0 `aPosition` (vec2, target units), 1 `aTexCoords`
// (vec2), 2 `aColor` (vec4 of normalised bytes holding b, g, r of the straight colour), 3
// `aAlpha` (float). vertexShaderSource() does the usual thing with them; linkProgram() binds
// these locations.
class GlPainter : public Painter {
  public:
    GlPainter();
    ~GlPainter() override;

    // The surface's pixel size and where the stage goes on it.
    void setViewport(const Viewport& viewport);
    const Viewport& viewport() const { return viewport_; }
    float contentScale() const override { return viewport_.scale(); }

    void beginFrame(float stageWidth, float stageHeight) override;
    void clear(std::uint32_t rgb, float alpha) override;
    bool isNull() const override { return false; }
    // Straight-alpha pixels of the current render target, or of the stage's part of the back
    // buffer (opaque).
    PixelData readPixels() override;
    PixelData readPremultipliedPixels() override;

    void contextLost() override;
    void contextRestored() override;

    // The standard vertex shader: passes vTexCoords and a premultiplied vColor on.
    static const char* vertexShaderSource();
    // Compiles and links with the attribute locations above; throws std::runtime_error with the
    // GL log on failure.
    static unsigned linkProgram(const char* vertexSource, const char* fragmentSource);

  protected:
    void submit(const Batch& batch) override;
    void targetChanged() override;

  private:
    void ensureGl();
    void forgetGl();
    void resetCaches();
    void useProgram(unsigned program, int mvpLocation);
    void applyBlend(BlendMode mode);
    void applyScissor(const std::optional<Rect>& clip);

    Viewport viewport_ = Viewport::showAll(960, 540, 960, 540);
    std::uint64_t generation_ = 0;
    unsigned textured_ = 0, coloured_ = 0;
    int texturedMvp_ = -1, colouredMvp_ = -1, texturedSampler_ = -1;
    unsigned vbo_ = 0, ibo_ = 0;

    // Current target, in pixels; back buffer coordinates have their origin at the bottom.
    float mvp_[16] = {};
    std::uint64_t mvpVersion_ = 1;
    std::uint64_t texturedMvpVersion_ = 0, colouredMvpVersion_ = 0;
    Rect targetPixels_;  // where the target's stage units land, GL window coordinates
    float targetScaleX_ = 1, targetScaleY_ = 1;  // pixels per unit
    bool flipY_ = true;  // back buffer: stage y grows downwards, GL y upwards
    int framebufferHeight_ = 0;

    // What is set in GL, to skip redundant calls; reset at each frame start.
    unsigned boundProgram_ = 0;
    unsigned boundTexture_ = 0;
    int blend_ = -1;
    bool scissorOn_ = false;
    int scissor_[4] = {-1, -1, -1, -1};
};

}  // namespace engine
