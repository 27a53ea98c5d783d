#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Pixels in memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows top-down.
struct PixelData {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    PixelData() = default;
    // Every pixel set to `argb` (0xAARRGGBB).
    PixelData(int w, int h, std::uint32_t argb = 0);
    std::uint32_t pixel(int x, int y) const;          // 0xAARRGGBB, 0 outside
    void setPixel(int x, int y, std::uint32_t argb);  // ignored outside
    bool empty() const { return width <= 0 || height <= 0; }
};

// Decodes a PNG; throws std::runtime_error naming `name` when it cannot.
PixelData decodePng(const std::uint8_t* data, std::size_t size, const std::string& name);
PixelData loadPngFile(const std::string& path);
// Width and height from a PNG's header without decoding it; throws like decodePng.
std::pair<int, int> pngSize(const std::uint8_t* data, std::size_t size, const std::string& name);
bool savePng(const std::string& path, const PixelData& pixels);
// Straight alpha from the GPU's premultiplied colours: each divided by its pixel's alpha.
void unpremultiply(PixelData& pixels);
// The PNG file's bytes in memory (empty for empty pixels); safe on any thread.
std::vector<std::uint8_t> encodePng(const PixelData& pixels);
// A PNG file of `width` x `height` RGBA pixels around `deflated`: the zlib stream of its rows,
// each led by its filter's byte. For writers that deflate the rows their own way.
std::vector<std::uint8_t> pngOfDeflatedRows(int width, int height, const std::uint8_t* deflated,
                                            std::size_t size);

// A GPU texture and the pixels it is made from. The GL object is created lazily on first use
// and made again after the GL context was lost: from kept pixels, or, for a texture with a
// source (a picture file, a built-in file), from the source, so that such pictures are not held
// decoded beside their GL copy.
class RootTexture {
  public:
    // Gives the pixels again, as they were; called on the frame thread.
    using PixelSource = std::function<PixelData()>;

    RootTexture(PixelData pixels, std::string name, bool keepPixels = true);
    // A texture whose pixels come from `source` whenever it is uploaded; `initial` (when given)
    // serves the first upload, then goes.
    RootTexture(int width, int height, std::string name, PixelSource source,
                std::optional<PixelData> initial = std::nullopt);
    // A texture with no CPU-side source (render targets); its content is lost with the context.
    RootTexture(int width, int height, std::string name);
    ~RootTexture();
    RootTexture(const RootTexture&) = delete;
    RootTexture& operator=(const RootTexture&) = delete;

    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    const std::string& name() const { return name_; }
    bool isRenderTarget() const { return renderTarget_; }
    // No pixel of the picture lets anything under it show through (every alpha 255); known
    // from its first upload on. Render targets never count as opaque.
    bool isOpaque() const { return opaque_; }
    // The CPU-side pixels; a texture with a source fetches them (and keeps them from then on,
    // as whoever reads pixels tends to read many). Null for render targets and dropped pixels.
    const PixelData* pixels();
    // Whether decoded pixels are held in memory now.
    bool holdsPixels() const { return pixels_.has_value(); }
    bool hasSource() const { return static_cast<bool>(source_); }

    // The GL name, creating or re-creating it when needed; needs a current GL context. Leaves
    // the texture binding as it was.
    unsigned glName();
    unsigned glNameIfCreated() const { return gl_; }
    // Uploads now when a GL context is current (so a source's first pixels can go at once).
    void uploadIfPossible();
    // The GL context is gone: forget the GL object without deleting it.
    void contextLost();
    // Frees the GL object now (needs a current context).
    void releaseGl();

    // Identity for batching.
    std::uint64_t id() const { return id_; }

    // Render targets: the framebuffer object drawing into this texture, made lazily.
    unsigned glFramebuffer();
    // Sets the bound texture's filtering when it differs from what was set last.
    void applySmoothing(bool smoothing);

    // Every GL object belongs to one context generation; losing the context starts a new one,
    // after which each texture rebuilds itself on its next use.
    static std::uint64_t contextGeneration();
    static void startNewContextGeneration();
    // GL textures made in the current context and not yet deleted.
    static int liveGlTextures() { return liveGlTextures_; }

    // Textures a long-lived registry holds for the whole run (font pages, glyph pages) give
    // their GL copies back when no screen draws them: marked so, such a texture is freed by
    // releaseUnused() when it was not used since the call before, and is made again (from its
    // source or kept pixels) when drawn next. A picture shown only through a filter's kept
    // picture thus stays while its screen stays.
    void setReleasedWhenUnused(bool released) { releasedWhenUnused_ = released; }
    bool releasedWhenUnused() const { return releasedWhenUnused_; }
    // Every use of a GL object is stamped with the frame being drawn; the painter ends each
    // frame here.
    static void finishFrame();
    // Frees the marked textures unused since the last call (see above); call after each screen
    // change has settled. Returns the bytes of GL texture memory freed.
    static std::size_t releaseUnused();

    // GL texture memory of the current context: the bytes of every live texture object
    // (4 a pixel), for the memory benchmark's breakdown.
    static std::size_t liveGlBytes();
    // Calls `visit` for every root texture that has a GL object in the current context.
    static void forEachLive(const std::function<void(const RootTexture&)>& visit);

  private:
    static inline int liveGlTextures_ = 0;
    void upload();
    bool isCurrent() const;

    int width_, height_;
    std::string name_;
    std::optional<PixelData> pixels_;
    PixelSource source_;
    bool renderTarget_ = false;
    bool keepPixels_ = true;
    bool opaque_ = false;
    unsigned gl_ = 0;
    unsigned fbo_ = 0;
    int filter_ = -1;  // -1 unknown, 0 nearest, 1 linear
    std::uint64_t id_;
    std::uint64_t contextGeneration_ = 0;
    std::uint64_t lastUsedFrame_ = 0;
    bool releasedWhenUnused_ = false;
};

// A rectangle of a root texture, in points: pixels divided by the scale factor. Trimmed atlas
// pictures carry a frame: their original size and the offset of the kept region within it.
class Texture {
  public:
    // Whole-root textures.
    static std::shared_ptr<Texture> fromPixels(PixelData pixels, float scale = 1,
                                               const std::string& name = "pixels");
    // Decoded now (errors name the file); read from the file again after a lost context.
    static std::shared_ptr<Texture> fromPngFile(const std::string& path, float scale = 1);
    static std::shared_ptr<Texture> fromPngMemory(const std::uint8_t* data, std::size_t size,
                                                  float scale = 1,
                                                  const std::string& name = "memory");
    // A PNG whose bytes live for the whole run (a built-in file): only its header is read now;
    // it is decoded when first drawn and again after a lost context, never held decoded.
    static std::shared_ptr<Texture> fromStaticPng(const std::uint8_t* data, std::size_t size,
                                                  float scale = 1,
                                                  const std::string& name = "built-in");
    // Pixels that `source` can give again: held only until the first upload.
    static std::shared_ptr<Texture> fromSource(int width, int height,
                                               RootTexture::PixelSource source, float scale = 1,
                                               const std::string& name = "source",
                                               std::optional<PixelData> initial = std::nullopt);
    // A part of another texture; `region` in the parent's points, `frame` (optional) is the
    // untrimmed rectangle relative to the region (negative x/y for trimmed margins).
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent,
                                                const Rect& region,
                                                std::optional<Rect> frame = std::nullopt,
                                                bool rotated = false);

    Texture(std::shared_ptr<RootTexture> root, float scale, Rect region, std::optional<Rect> frame,
            bool rotated);

    virtual ~Texture() = default;

    // Size in points, the frame's when there is one.
    float width() const {
        return frame_ ? frame_->width : rotated_ ? region_.height : region_.width;
    }
    float height() const {
        return frame_ ? frame_->height : rotated_ ? region_.width : region_.height;
    }
    float scale() const { return scale_; }
    // In the root's points, as it lies in the root (for rotated pictures: width and height as
    // stored, i.e. swapped against the displayed picture).
    const Rect& region() const { return region_; }
    const std::optional<Rect>& frame() const { return frame_; }
    bool rotated() const { return rotated_; }
    RootTexture& root() const { return *root_; }
    const std::shared_ptr<RootTexture>& rootPtr() const { return root_; }

    // Texture coordinates of the region's corners in the root (0..1), handling rotation:
    // top-left, top-right, bottom-left, bottom-right of the picture as displayed.
    void cornerUVs(float uv[8]) const;
    // Where the region lies inside the frame, in points: what a quad of the frame's size draws.
    Rect drawRect() const;
    // One pixel of the source (0xAARRGGBB), in points of this texture; 0 outside.
    std::uint32_t pixelAt(float x, float y) const;

    // Convex polygons (in the frame's points, none overlapping another) outside which the
    // picture is wholly clear, no smoothed sample included: drawn as these it looks the same as
    // drawn as its rectangle, and fills fewer pixels. Empty: the rectangle.
    using Cover = std::vector<std::vector<Point>>;
    const Cover& cover() const;
    void setCover(Cover polygons);

  private:
    std::shared_ptr<RootTexture> root_;
    float scale_;
    Rect region_;
    std::optional<Rect> frame_;
    bool rotated_;
    Cover cover_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
