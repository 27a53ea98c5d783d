#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

namespace engine {

class Painter;

// A texture that can be drawn into. Its content stays until cleared or overdrawn (it is lost,
// coming back transparent, only with the GL context). Drawing goes through the painter it was
// made for; inside drawBundled many draws become few batches.
class RenderTexture : public Texture {
  public:
    // `width` x `height` points, `scale` pixels a point.
    RenderTexture(Painter& painter, float width, float height, float scale = 1,
                  const std::string& name = "render texture");
    static std::shared_ptr<RenderTexture> create(Painter& painter, float width, float height,
                                                 float scale = 1);

    // Draws an object with its own transform, or `matrix` in place of it, the alpha multiplied
    // by `alpha`, and `blendMode` unless Auto (then the object's, else normal).
    void draw(Drawable& object, std::optional<Matrix> matrix = std::nullopt, float alpha = 1,
              BlendMode blendMode = BlendMode::Auto);
    // Runs `drawing` with this texture as the painter's target: every draw() inside, and any
    // geometry given to the painter directly (in this texture's points), batches together.
    void drawBundled(const std::function<void()>& drawing);
    bool isBundling() const { return bundling_; }

    // Fills the whole texture with a colour (transparent by default).
    void clear(std::uint32_t rgb = 0, float alpha = 0);

    // The current content as straight-alpha pixels.
    PixelData readPixels();
    // The same with the colours premultiplied by alpha, as the GPU holds them.
    PixelData readPremultipliedPixels();

    Painter& painter() const { return *painter_; }

  private:
    void begin();
    void end();
    Painter* painter_;
    bool bundling_ = false;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
