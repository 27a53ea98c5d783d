#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::text {

// One TrueType / OpenType face: FreeType rasterises, HarfBuzz shapes (kerning, ligatures,
// marks). Sizes are in pixels of the glyph atlas.
class TrueTypeFont {
  public:
    // Throw std::runtime_error naming the file when it is missing or not a font.
    static std::shared_ptr<TrueTypeFont> fromFile(const std::string& path);
    static std::shared_ptr<TrueTypeFont> fromMemory(std::vector<std::uint8_t> bytes,
                                                    const std::string& name);
    // Bytes that live for the whole run (a built-in file): read where they lie, not copied.
    static std::shared_ptr<TrueTypeFont> fromStaticMemory(std::span<const std::uint8_t> bytes,
                                                          const std::string& name);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    const std::string& name() const { return name_; }
    std::uint32_t id() const { return id_; }
    // True when the face is drawn bold by design (no synthetic emboldening needed).
    bool isBold() const { return bold_; }
    bool hasGlyph(char32_t cp) const;

    struct Metrics {
        float ascender = 0, descender = 0, lineGap = 0;  // descender positive (below the line)
    };
    Metrics metrics(float size) const;

    struct ShapedGlyph {
        std::uint32_t glyph;
        std::uint32_t cluster;  // index of the first code point it came from
        float advance, xOffset, yOffset;
    };
    // Shapes one run of one script and direction; positions in the units of `size`.
    void shape(const char32_t* cps, std::size_t count, float size, std::vector<ShapedGlyph>& out,
               bool kerning = true);

    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0;  // from the pen position: right, and up to the top row
        std::vector<std::uint8_t> alpha;
    };
    // `embolden` thickens the outline for a face without a bold variant.
    Bitmap rasterise(std::uint32_t glyph, float pixelSize, bool embolden);
    // Extra advance that synthetic emboldening adds at `size`.
    static float emboldenAdvance(float size) { return size / 24.f; }

  private:
    struct Library;
    TrueTypeFont() = default;
    void open(const std::string& name);

    std::shared_ptr<Library> library_;
    std::vector<std::uint8_t> bytes_;  // owned bytes, when not static
    std::span<const std::uint8_t> data_;
    std::string name_;
    void* face_ = nullptr;    // FT_Face
    void* hbFace_ = nullptr;  // hb_face_t*
    void* hbFont_ = nullptr;  // hb_font_t*
    void* buffer_ = nullptr;  // hb_buffer_t*
    std::uint32_t id_ = 0;
    bool bold_ = false;
};

using TrueTypeFontPtr = std::shared_ptr<TrueTypeFont>;

}  // namespace engine::text
