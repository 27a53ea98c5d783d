#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/display/Image.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Painter;
}

namespace sprites {

// The painting of Ten Finger Paint: a picture that keeps every dab drawn into it until it is
// erased or cleared. It keeps what it needs to paint itself again when the GPU forgets it (a
// lost GL context): a copy of the picture in memory and the strokes made since that copy.
class PaintCanvas : public engine::Image {
  public:
    // One print of the brush: its centre, its turn, its tint.
    struct Dab {
        float x = 0, y = 0;
        float rotation = 0;
        std::uint32_t color = 0xFFFFFF;
    };

    // `width` x `height` units at `scale` pixels a unit, drawn by `painter`.
    static std::shared_ptr<PaintCanvas> create(engine::Painter& painter, float width, float height,
                                               float scale = 1);
    ~PaintCanvas() override;

    // Prints the brush (centred, tinted, turned) at every dab, all in one drawing pass. With
    // `erase` each print takes paint away instead and leaves the canvas clear there.
    void paint(const engine::TexturePtr& brush, bool erase, std::span<const Dab> dabs);
    // Draws an object into the painting, as it lies in the canvas's space; from then on it is
    // paint like any other.
    void drawObject(const engine::DisplayObjectPtr& object);
    // Wipes the painting.
    void clear();

    // The painting as straight-alpha pixels (`scale` pixels a unit).
    engine::PixelData readPixels();
    // The same with colours premultiplied by alpha, as the GPU holds them: the quicker read,
    // for a reader that converts them elsewhere (engine::unpremultiply).
    engine::PixelData readPremultipliedPixels();
    // Whether drawing into the painting was asked of the GPU since the canvas last went on the
    // screen. Reading the pixels back then waits for that drawing; once the frame that showed
    // the canvas is finished, a read costs only the copy.
    bool isDrawingPending() const { return drawingPending_; }
    // The pixel under a point of the canvas in pixels read from it (0 outside).
    std::uint32_t pixelAt(const engine::PixelData& pixels, float x, float y) const;
    float contentScale() const { return scale_; }
    engine::RenderTexture& surface() const { return *surface_; }
    std::weak_ptr<engine::RenderTexture> surfaceRef() const { return surface_; }

    // Copies the painting into memory and forgets the strokes the copy now holds.
    void keepCopy();
    // Strokes kept since the last copy; past the limit a copy is taken.
    std::size_t keptStrokes() const { return journal_.size(); }
    static constexpr std::size_t kStrokeLimit = 40000;
    bool hasCopy() const { return !copy_.empty(); }
    // Times the painting was painted again after the GPU lost it.
    int restores() const { return restores_; }

    void render(engine::Painter& painter) override;
    void dispose() override;

  protected:
    PaintCanvas(engine::RenderTexturePtr surface, float scale);

  private:
    struct Stroke {
        enum Kind : std::uint8_t { Print, Object } kind;
        bool erase;
        std::uint16_t index;  // into brushes_ or objects_
        Dab dab;
    };
    void init();
    // Paints the canvas again when its GPU picture was lost with the context.
    void restoreIfLost();
    void print(const engine::Texture& brush, bool erase, const Dab& dab);
    std::uint16_t brushIndex(const engine::TexturePtr& brush);

    engine::RenderTexturePtr surface_;
    float scale_;
    std::uint64_t generation_ = 0;
    engine::ImagePtr stamp_;
    std::vector<engine::TexturePtr> brushes_;
    std::vector<std::pair<engine::DisplayObjectPtr, engine::Matrix>> objects_;
    std::vector<Stroke> journal_;
    engine::PixelData copy_;
    int restores_ = 0;
    bool restoring_ = false;
    bool drawingPending_ = true;
};

using PaintCanvasPtr = std::shared_ptr<PaintCanvas>;

}  // namespace sprites
