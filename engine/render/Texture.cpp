/*
 * Turns PNG bytes into straight-alpha RGBA buffers and back, and keeps GL textures in step with
 * such pixels. A Texture is a rectangle in points over a shared RootTexture, whose glName()
 * uploads on demand: it fetches the pixels, premultiplies them and stamps the result with the
 * current context generation. Losing the context only raises that generation, so a root finds
 * itself stale at its next use and uploads again. The counters and the set of live roots are
 * shared without a lock, so roots belong on one thread, and GL uploads and deletions need a
 * current context.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

// Static so other parts of the engine may use stb too without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

namespace {

// Starts at 1 so that the 0 in a new texture's contextGeneration_ matches no generation.
std::uint64_t gContextGeneration = 1;
std::uint64_t gNextTextureId = 1;
std::uint64_t gFrame = 1;         // the frame being drawn
// While this is 0 no lastUsedFrame_ lies below it, so the first releaseUnused() frees nothing and
// only sets the mark.
std::uint64_t gReleaseFrame = 0;  // the frame of the last releaseUnused()

// Root textures with a GL object in the current context generation.
// Never destroyed: textures held by statics are released after every other static is gone.
std::set<RootTexture*>& liveTextures() {
    static auto* live = new std::set<RootTexture*>;
    return *live;
}

}  // namespace

// --- PixelData -------------------------------------------------------------------------------

PixelData::PixelData(int w, int h, std::uint32_t argb) : width(w), height(h) {
    // Negative sizes count as 0 here, so the buffer stays empty instead of wrapping round to a
    // huge unsigned size.
    rgba.resize(std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0)) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Bytes lie in memory as R, G, B, A while argb has alpha on top: 0x80FF0000 is stored as
        // 255, 0, 0, 128.
        rgba[i] = std::uint8_t(argb >> 16);
        rgba[i + 1] = std::uint8_t(argb >> 8);
        rgba[i + 2] = std::uint8_t(argb);
        rgba[i + 3] = std::uint8_t(argb >> 24);
    }
}

std::uint32_t PixelData::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Rows follow each other without padding: in a picture 4 wide, pixel (1, 2) starts at byte (2
    // * 4 + 1) * 4 = 36. The size_t cast keeps the product out of int range limits.
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) |
           p[2];
}

void PixelData::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    p[0] = std::uint8_t(argb >> 16);
    p[1] = std::uint8_t(argb >> 8);
    p[2] = std::uint8_t(argb);
    p[3] = std::uint8_t(argb >> 24);
}

PixelData decodePng(const std::uint8_t* data, std::size_t size, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    // stb takes the length as an int, so a larger size is refused before the cast could cut it.
    // The final 4 asks for RGBA whatever channels the file has, which the copy below relies on.
    stbi_uc* decoded = size > std::size_t(INT32_MAX)
                           ? nullptr
                           : stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    if (!decoded) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error("cannot decode image '" + name +
                                 "': " + (why ? why : "not a PNG"));
    }
    PixelData out;
    out.width = w;
    out.height = h;
    // The pixels are copied because stb owns its buffer, which has to go back through
    // stbi_image_free.
    out.rgba.assign(decoded, decoded + std::size_t(w) * h * 4);
    stbi_image_free(decoded);
    return out;
}

PixelData loadPngFile(const std::string& path) {
    // Opened at the end, so tellg() gives the file's size at once; a failed tellg() gives -1,
    // which is raised to 0.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot open image file '" + path + "'");
    // One read of the whole file (a character-by-character copy costs more than the decoding).
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A read that ends short sets the fail bit and is reported here. An empty file passes, and
    // decodePng throws for it.
    if (!in) throw std::runtime_error("cannot read image file '" + path + "'");
    return decodePng(bytes.data(), bytes.size(), path);
}

std::pair<int, int> pngSize(const std::uint8_t* data, std::size_t size, const std::string& name) {
    int w = 0, h = 0, channels = 0;
    // Same int limit as in decodePng; the short-circuit keeps stb from seeing a size that was cut.
    if (size > std::size_t(INT32_MAX) ||
        !stbi_info_from_memory(data, int(size), &w, &h, &channels)) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error("cannot decode image '" + name +
                                 "': " + (why ? why : "not a PNG"));
    }
    return {w, h};
}

namespace {

// The checksum PNG chunks carry, taken a byte at a time from a table built on the first call. The
// inversions on entry and exit cancel between calls, so passing an earlier result as crc continues
// it over more data.
std::uint32_t crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // One step for each bit of the index, lowest first, so that the loop over the data can
            // take eight bits with one lookup.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 13 becomes 0, 0, 0, 13.
void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t((v >> shift) & 0xFF));
}

// Appends length, type, data and checksum. The length counts the data alone, while the checksum
// covers the four type letters too.
void putChunk(std::vector<std::uint8_t>& out, const char* type, const unsigned char* data,
              std::size_t size) {
    putBig32(out, static_cast<std::uint32_t>(size));
    // An index rather than a pointer, since the inserts below may move the vector's storage.
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    putBig32(out, crc32(out.data() + at, size + 4));
}

}  // namespace

// Screenshots are written to be read back at once, most often by a test's script: the rows go
// unfiltered with a short search for repeats, which writes and decodes several times faster
// than the smallest file would (the paintings' encodePng keeps the small files).
bool savePng(const std::string& path, const PixelData& pixels) {
    // False stands for every failure here: empty pixels, too much data, failed compression or a
    // file that cannot be written.
    if (pixels.empty()) return false;
    const std::size_t stride = static_cast<std::size_t>(pixels.width) * 4;
    // Each row gets one extra byte in front for its filter type: a picture 2 wide has a stride of
    // 8 and takes 9 bytes a row.
    std::vector<unsigned char> rows((stride + 1) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        unsigned char* row = &rows[(stride + 1) * static_cast<std::size_t>(y)];
        row[0] = 0;  // no filter
        std::copy_n(&pixels.rgba[stride * static_cast<std::size_t>(y)], stride, row + 1);
    }
    // The compressor takes an int length, so larger pictures are refused before the cast.
    if (rows.size() > std::size_t(INT32_MAX)) return false;
    int deflatedSize = 0;
    unsigned char* deflated = stbi_zlib_compress(rows.data(), int(rows.size()), &deflatedSize, 5);
    if (!deflated) return false;
    auto png = pngOfDeflatedRows(pixels.width, pixels.height, deflated, std::size_t(deflatedSize));
    STBIW_FREE(deflated);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open or write leaves the stream in a failed state, and flushing first brings out
    // errors of data still buffered.
    return static_cast<bool>(file.flush());
}

std::vector<std::uint8_t> pngOfDeflatedRows(int width, int height, const std::uint8_t* deflated,
                                            std::size_t size) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Everything around the deflated data takes 57 bytes: 8 of signature, 25 for IHDR, 12 around
    // IDAT and 12 for IEND. One allocation therefore holds the whole file.
    png.reserve(size + 64);
    std::vector<std::uint8_t> header;
    putBig32(header, static_cast<std::uint32_t>(width));
    putBig32(header, static_cast<std::uint32_t>(height));
    // 8 bits a channel, RGBA, deflate, rows filtered one by one, not interlaced
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", deflated, size);
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

void unpremultiply(PixelData& pixels) {
    std::uint8_t* p = pixels.rgba.data();
    for (std::size_t i = 0, n = pixels.rgba.size(); i < n; i += 4) {
        const unsigned a = p[i + 3];
        // Alpha 0 would divide by zero and has no colour to recover; at 255 the straight and
        // premultiplied colours are equal.
        if (a == 0 || a == 255) continue;
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
        // holds colours brighter than their alpha at 255 instead of letting the byte wrap.
        for (int c = 0; c < 3; ++c)
            p[i + c] = std::uint8_t(std::min(255u, (p[i + c] * 255u + a / 2) / a));
    }
}

std::vector<std::uint8_t> encodePng(const PixelData& pixels) {
    if (pixels.empty()) return {};
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels.rgba.data(), pixels.width * 4,
                                               pixels.width, pixels.height, 4, &length);
    // A failed encoding gives the same empty result as empty pixels, so callers cannot tell the
    // two apart by it.
    if (!png) return {};
    std::vector<std::uint8_t> out(png, png + length);
    STBIW_FREE(png);
    return out;
}

// --- RootTexture -----------------------------------------------------------------------------

RootTexture::RootTexture(PixelData pixels, std::string name, bool keepPixels)
    : width_(pixels.width),
      height_(pixels.height),
      name_(std::move(name)),
      pixels_(std::move(pixels)),
      id_(gNextTextureId++) {
    if (width_ <= 0 || height_ <= 0)
        throw std::logic_error("RootTexture: a texture needs a positive size");
    // Without kept pixels the texture cannot come back after a context loss; it is uploaded
    // once and then only its size is known.
    keepPixels_ = keepPixels;
}

RootTexture::RootTexture(int width, int height, std::string name, PixelSource source,
                         std::optional<PixelData> initial)
    : width_(width),
      height_(height),
      name_(std::move(name)),
      pixels_(std::move(initial)),
      source_(std::move(source)),
      keepPixels_(false),
      id_(gNextTextureId++) {
    if (width_ <= 0 || height_ <= 0)
        throw std::logic_error("RootTexture: a texture needs a positive size");
    // Without a source there would be nothing to upload from once the first pixels are dropped.
    if (!source_) throw std::logic_error("RootTexture: a texture from a source needs the source");
    if (pixels_ && (pixels_->width != width_ || pixels_->height != height_))
        throw std::logic_error("RootTexture: the first pixels differ in size from the texture");
}

RootTexture::RootTexture(int width, int height, std::string name)
    : width_(width),
      height_(height),
      name_(std::move(name)),
      renderTarget_(true),
      id_(gNextTextureId++) {
    if (width_ <= 0 || height_ <= 0)
        throw std::logic_error("RootTexture: a texture needs a positive size");
}

RootTexture::~RootTexture() {
    // Makes no GL call when the object belongs to an earlier context generation or was not
    // created, so such textures can be destroyed without a context.
    releaseGl();
    liveTextures().erase(this);
}

const PixelData* RootTexture::pixels() {
    // Fetched pixels are marked as kept, or the next upload would premultiply them in place and
    // drop them. First pixels still waiting for their upload are returned without that mark, so a
    // pointer to them holds only until the upload.
    if (!pixels_ && source_) {
        pixels_ = source_();
        keepPixels_ = true;
    }
    return pixels_ ? &*pixels_ : nullptr;
}

std::size_t RootTexture::liveGlBytes() {
    std::size_t bytes = 0;
    for (const RootTexture* t : liveTextures())
        if (t->isCurrent()) bytes += std::size_t(t->width_) * std::size_t(t->height_) * 4;
    return bytes;
}

void RootTexture::forEachLive(const std::function<void(const RootTexture&)>& visit) {
    for (const RootTexture* t : liveTextures())
        if (t->isCurrent()) visit(*t);
}

void RootTexture::uploadIfPossible() {
    // Going through glName() also stamps the texture as used in this frame.
    if (!isCurrent() && SDL_GL_GetCurrentContext()) glName();
}

bool RootTexture::isCurrent() const {
    return gl_ != 0 && contextGeneration_ == gContextGeneration;
}

std::uint64_t RootTexture::contextGeneration() {
    return gContextGeneration;
}

void RootTexture::startNewContextGeneration() {
    // No texture is touched here: their stored generation no longer matches, so isCurrent() turns
    // false for all of them at once.
    ++gContextGeneration;
    liveGlTextures_ = 0;  // the old context took its textures with it
}

void RootTexture::finishFrame() {
    ++gFrame;
}

std::size_t RootTexture::releaseUnused() {
    // Collected first, because releaseGl() erases from the set this loop walks and would
    // invalidate its iterator.
    std::vector<RootTexture*> unused;
    for (RootTexture* t : liveTextures())
        if (t->releasedWhenUnused_ && t->isCurrent() && !t->renderTarget_ &&
            (t->source_ || t->pixels_) && t->lastUsedFrame_ < gReleaseFrame)
            unused.push_back(t);
    gReleaseFrame = gFrame;
    std::size_t bytes = 0;
    for (RootTexture* t : unused) {
        bytes += std::size_t(t->width_) * std::size_t(t->height_) * 4;
        t->releaseGl();
    }
    return bytes;
}

unsigned RootTexture::glName() {
    // Stamped even when the object exists already, since releaseUnused() judges by this frame
    // number.
    lastUsedFrame_ = gFrame;
    if (isCurrent()) return gl_;
    // Clears the names left from an old context, so that glFramebuffer() cannot take the old
    // framebuffer for one of the new texture's.
    contextLost();
    upload();
    return gl_;
}

void RootTexture::upload() {
    // The caller may be in the middle of drawing with another texture, so its binding is put back
    // after the upload.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    // Balanced by the decrement in releaseGl(), or by the reset when a new context generation
    // starts.
    ++liveGlTextures_;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Matches the GL_LINEAR set just above, so applySmoothing(true) has nothing to do on a new
    // texture.
    filter_ = 1;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The GPU blends premultiplied colours; sources are straight alpha. Without pixels
    // (render targets, dropped pixels) the texture starts transparent. Pixels that are not
    // kept are premultiplied where they lie, saving a second copy during the upload.
    if (!pixels_ && source_) pixels_ = source_();
    // A source may give another picture than before, such as a file replaced on disk. glTexImage2D
    // reads width_ * height_ * 4 bytes, so a shorter buffer would be read past its end.
    if (pixels_ && (pixels_->width != width_ || pixels_->height != height_ ||
                    pixels_->rgba.size() != std::size_t(width_) * height_ * 4))
        throw std::runtime_error("the picture of texture '" + name_ + "' changed its size");
    // Pixels that are kept must remain straight alpha for pixels() and later uploads, so they are
    // premultiplied into a separate buffer.
    bool inPlace = pixels_ && !keepPixels_;
    std::vector<std::uint8_t> data;
    // The zeros are also what gets uploaded when there are no pixels: a wholly transparent
    // texture.
    if (!inPlace) data.assign(std::size_t(width_) * height_ * 4, 0);
    if (pixels_) {
        const std::uint8_t* src = pixels_->rgba.data();
        std::uint8_t* dst = inPlace ? pixels_->rgba.data() : data.data();
        std::size_t n = pixels_->rgba.size();
        unsigned allAlpha = 255;
        for (std::size_t i = 0; i < n; i += 4) {
            unsigned a = src[i + 3];
            // The AND of all alphas stays 255 only if each one is 255; a single 254 already leaves
            // 254.
            allAlpha &= a;
            // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            // Working in place is fine, as alpha was read beforehand and each colour is read
            // before it is overwritten.
            dst[i] = std::uint8_t((src[i] * a + 127) / 255);
            dst[i + 1] = std::uint8_t((src[i + 1] * a + 127) / 255);
            dst[i + 2] = std::uint8_t((src[i + 2] * a + 127) / 255);
            dst[i + 3] = std::uint8_t(a);
        }
        opaque_ = allAlpha == 255;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 inPlace ? pixels_->rgba.data() : data.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    // Set together with the generation after the pixels have gone up, so isCurrent() stays false
    // while the upload can still throw.
    gl_ = name;
    contextGeneration_ = gContextGeneration;
    liveTextures().insert(this);
    // A texture with a source fetches its pixels again when needed; one built with keepPixels
    // false has now lost them for good.
    if (pixels_ && !keepPixels_) pixels_.reset();
}

unsigned RootTexture::glFramebuffer() {
    // The generation is checked too, because a framebuffer name from a lost context means nothing
    // in the new one.
    if (fbo_ && isCurrent()) return fbo_;
    unsigned tex = glName();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The caller's framebuffer is bound again before the status is judged, so the throw below
    // leaves it in place.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo);
        throw std::runtime_error("cannot draw into texture '" + name_ +
                                 "': framebuffer incomplete");
    }
    fbo_ = fbo;
    return fbo_;
}

// Acts on whatever is bound to GL_TEXTURE_2D, so this texture must be bound first; otherwise
// filter_ would record a change made to another one.
void RootTexture::applySmoothing(bool smoothing) {
    int want = smoothing ? 1 : 0;
    // After contextLost() filter_ is -1, which equals neither wanted value, so the parameters are
    // then set in any case.
    if (filter_ == want) return;
    GLint f = smoothing ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    filter_ = want;
}

void RootTexture::contextLost() {
    gl_ = 0;
    fbo_ = 0;
    filter_ = -1;
}

void RootTexture::releaseGl() {
    // Names from an earlier context are only forgotten: in the new context the same numbers may
    // belong to other objects.
    if (isCurrent()) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (gl_) --liveGlTextures_;
        glDeleteTextures(1, &gl_);
    }
    contextLost();
    liveTextures().erase(this);
}

// --- Texture ---------------------------------------------------------------------------------

Texture::Texture(std::shared_ptr<RootTexture> root, float scale, Rect region,
                 std::optional<Rect> frame, bool rotated)
    : root_(std::move(root)), scale_(scale), region_(region), frame_(frame), rotated_(rotated) {
    if (!root_) throw std::logic_error("Texture: a texture needs a root");
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale_ > 0)) throw std::logic_error("Texture: scale must be positive");
}

std::shared_ptr<Texture> Texture::fromPixels(PixelData pixels, float scale,
                                             const std::string& name) {
    float w = pixels.width / scale, h = pixels.height / scale;
    auto root = std::make_shared<RootTexture>(std::move(pixels), name);
    return std::make_shared<Texture>(std::move(root), scale, Rect{0, 0, w, h}, std::nullopt, false);
}

std::shared_ptr<Texture> Texture::fromSource(int width, int height, RootTexture::PixelSource source,
                                             float scale, const std::string& name,
                                             std::optional<PixelData> initial) {
    auto root =
        std::make_shared<RootTexture>(width, height, name, std::move(source), std::move(initial));
    return std::make_shared<Texture>(
        std::move(root), scale, Rect{0, 0, width / scale, height / scale}, std::nullopt, false);
}

std::shared_ptr<Texture> Texture::fromPngFile(const std::string& path, float scale) {
    PixelData pixels = loadPngFile(path);
    int w = pixels.width, h = pixels.height;
    // The pixels just decoded serve the first upload and are then dropped; the captured path lets
    // later uploads read the file again, so it has to stay in place with the same picture size.
    return fromSource(
        w, h, [path] { return loadPngFile(path); }, scale, path, std::move(pixels));
}

std::shared_ptr<Texture> Texture::fromStaticPng(const std::uint8_t* data, std::size_t size,
                                                float scale, const std::string& name) {
    auto [w, h] = pngSize(data, size, name);
    // The lambda holds the bare pointer, not a copy of the bytes, and may read them at any later
    // upload.
    return fromSource(
        w, h, [data, size, name] { return decodePng(data, size, name); }, scale, name);
}

std::shared_ptr<Texture> Texture::fromPngMemory(const std::uint8_t* data, std::size_t size,
                                                float scale, const std::string& name) {
    // The pixels are decoded now and kept by the root, so the caller may free the bytes
    // afterwards.
    return fromPixels(decodePng(data, size, name), scale, name);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent,
                                              const Rect& region, std::optional<Rect> frame,
                                              bool rotated) {
    if (!parent) throw std::logic_error("Texture: a sub-texture needs a parent");
    if (parent->rotated_)
        throw std::logic_error("Texture: a sub-texture of a rotated texture is not supported");
    // Regions are flattened to the root's points: a child at (10, 5) of a parent at (100, 50) lies
    // at (110, 55). The offset counts from the parent's region, not its frame, and the child
    // shares the root without holding the parent.
    Rect r{parent->region_.x + region.x, parent->region_.y + region.y, region.width, region.height};
    return std::make_shared<Texture>(parent->root_, parent->scale_, r, frame, rotated);
}

void Texture::cornerUVs(float uv[8]) const {
    // The root's size is brought to points, the region's unit. A root 200 x 100 at scale 2 is 100
    // x 50 points, so a region at (10, 5) sized 20 x 10 spans 0.1 to 0.3 both ways.
    float rw = root_->width() / scale_, rh = root_->height() / scale_;
    float u0 = region_.x / rw, v0 = region_.y / rh;
    float u1 = region_.right() / rw, v1 = region_.bottom() / rh;
    if (!rotated_) {
        float c[8] = {u0, v0, u1, v0, u0, v1, u1, v1};
        std::copy(c, c + 8, uv);
    } else {
        // Stored turned a quarter clockwise: the picture's top edge is the region's right edge.
        float c[8] = {u1, v0, u1, v1, u0, v0, u0, v1};
        std::copy(c, c + 8, uv);
    }
}

Rect Texture::drawRect() const {
    // A rotated region is stored on its side, so its height is the displayed width.
    float w = rotated_ ? region_.height : region_.width;
    float h = rotated_ ? region_.width : region_.height;
    // The frame's offset is relative to the region, so its negation places the region in the
    // frame: a frame x of -3 puts the region 3 points from the left.
    if (frame_) return {-frame_->x, -frame_->y, w, h};
    return {0, 0, w, h};
}

std::uint32_t Texture::pixelAt(float x, float y) const {
    // May make a texture with a source decode its picture and keep it from then on; without pixels
    // the answer is 0.
    const PixelData* px = root_->pixels();
    if (!px) return 0;
    Rect d = drawRect();
    float lx = x - d.x, ly = y - d.y;
    // Points in the frame's trimmed margin fall outside the stored region and count as clear.
    if (lx < 0 || ly < 0 || lx >= d.width || ly >= d.height) return 0;
    int ix, iy;
    if (!rotated_) {
        ix = int(std::floor((region_.x + lx) * scale_));
        iy = int(std::floor((region_.y + ly) * scale_));
    } else {
        // Going down the displayed picture moves left in the stored one. Ceil minus one keeps the
        // right edge inside: with the edge at pixel 30, ly 0 gives column 29, where floor would
        // give 30, one past the region.
        ix = int(std::ceil((region_.right() - ly) * scale_)) - 1;
        iy = int(std::floor((region_.y + lx) * scale_));
    }
    return px->pixel(ix, iy);
}

}  // namespace engine

namespace engine {

const Texture::Cover& Texture::cover() const {
    return cover_;
}

// The polygons are stored unchecked, so the caller has to meet the conditions set out for Cover.
// References from cover() show the new polygons afterwards.
void Texture::setCover(Cover polygons) {
    cover_ = std::move(polygons);
}

}  // namespace engine
