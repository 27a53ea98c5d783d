/*
 * Gives a texture its own drawing session on the painter: begin() redirects output into it and
 * end() restores the previous target and state. draw() opens a session per object, unless
 * drawBundled() already holds one open for a whole run of draws, as bundling_ records. Clearing
 * and reading switch the target only when they have to.
 */
#include "engine/render/RenderTexture.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/Painter.h"

namespace engine {

namespace {

int pixelsOf(float points, float scale) {
    if (!(points > 0) || !(scale > 0))
        throw std::logic_error("RenderTexture: size and scale must be positive");
    return std::max(1, int(std::ceil(points * scale - 0.001f)));
}

}  // namespace

RenderTexture::RenderTexture(Painter& painter, float width, float height, float scale,
                             const std::string& name)
    : Texture(std::make_shared<RootTexture>(pixelsOf(width, scale), pixelsOf(height, scale), name),
              scale, Rect{0, 0, width, height}, std::nullopt, false),
      painter_(&painter) {}

std::shared_ptr<RenderTexture> RenderTexture::create(Painter& painter, float width, float height,
                                                     float scale) {
    return std::make_shared<RenderTexture>(painter, width, height, scale);
}

void RenderTexture::begin() {
    painter_->pushRenderTarget(this, false);
    painter_->pushState();
    // The caller's matrix, alpha and blend mode must not leak into the texture.
    painter_->state() = RenderState{};
}

void RenderTexture::end() {
    painter_->popState();
    painter_->popRenderTarget();
}

void RenderTexture::draw(Drawable& object, std::optional<Matrix> matrix, float alpha,
                         BlendMode blendMode) {
    // Leaving before begin() spares a target switch, which would break the painter's batch.
    if (!object.showsAnything()) return;
    if (!bundling_) begin();
    try {
        object.drawWith(*painter_, matrix, alpha, blendMode);
    } catch (...) {
        if (!bundling_) end();
        throw;
    }
    if (!bundling_) end();
}

// A nested call joins the session already open.
void RenderTexture::drawBundled(const std::function<void()>& drawing) {
    if (bundling_) {
        drawing();
        return;
    }
    begin();
    // Set only once begin() has succeeded, so a throw there leaves the flag down.
    bundling_ = true;
    try {
        drawing();
    } catch (...) {
        // The session is closed on failure too, or later drawing would still go into this texture.
        bundling_ = false;
        end();
        throw;
    }
    bundling_ = false;
    end();
}

void RenderTexture::clear(std::uint32_t rgb, float alpha) {
    if (bundling_) {
        painter_->clear(rgb, alpha);
        return;
    }
    painter_->pushRenderTarget(this, true, rgb, alpha);
    painter_->popRenderTarget();
}

PixelData RenderTexture::readPixels() {
    PixelData out = readPremultipliedPixels();
    unpremultiply(out);
    return out;
}

PixelData RenderTexture::readPremultipliedPixels() {
    // Already the target, as inside drawBundled(), so no switch is needed.
    if (painter_->renderTarget() == this) return painter_->readPremultipliedPixels();
    painter_->pushRenderTarget(this, false);
    PixelData out = painter_->readPremultipliedPixels();
    painter_->popRenderTarget();
    return out;
}

}  // namespace engine
