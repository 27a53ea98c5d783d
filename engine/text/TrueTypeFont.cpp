/*
 * Opens a font from a file, owned bytes or static bytes, and answers for its glyphs, metrics,
 * shaping and bitmaps. FreeType and HarfBuzz each keep their own view of the same bytes, which
 * therefore have to stay in place as long as the font exists. The factories set the byte view
 * first and then call open, which creates the handles that the other methods use without checking.
 * Shaping and rasterising change state held in those handles, so calls on one font must not
 * overlap.
 */
#include "engine/text/TrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine::text {

// Faces keep the library alive, so it outlives every face whatever the order of destruction.
struct TrueTypeFont::Library {
    FT_Library ft = nullptr;
    Library() {
        if (FT_Init_FreeType(&ft) != 0) throw std::runtime_error("FreeType: cannot initialise");
    }
    ~Library() { FT_Done_FreeType(ft); }
    static std::shared_ptr<Library> get() {
        // A weak pointer lets FreeType shut down with the last font that holds it; the next font
        // to open starts it again.
        static std::weak_ptr<Library> shared;
        auto lib = shared.lock();
        if (!lib) {
            lib = std::make_shared<Library>();
            shared = lib;
        }
        return lib;
    }
};

namespace {
// Ids start at 1, which keeps the member's default of 0 for a font that has not been opened.
std::atomic<std::uint32_t> nextFontId{1};
FT_Face ftFace(void* p) {
    return static_cast<FT_Face>(p);
}
}  // namespace

std::shared_ptr<TrueTypeFont> TrueTypeFont::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font file " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return fromMemory(std::move(bytes), path);
}

// The view is taken after the move, from the vector's final storage. Changing `bytes_` later would
// leave both libraries reading freed memory.
std::shared_ptr<TrueTypeFont> TrueTypeFont::fromMemory(std::vector<std::uint8_t> bytes,
                                                       const std::string& name) {
    auto f = std::shared_ptr<TrueTypeFont>(new TrueTypeFont());
    f->bytes_ = std::move(bytes);
    f->data_ = f->bytes_;
    f->open(name);
    return f;
}

// `bytes_` stays empty here, so the caller's memory has to outlive the font.
std::shared_ptr<TrueTypeFont> TrueTypeFont::fromStaticMemory(std::span<const std::uint8_t> bytes,
                                                             const std::string& name) {
    auto f = std::shared_ptr<TrueTypeFont>(new TrueTypeFont());
    f->data_ = bytes;
    f->open(name);
    return f;
}

void TrueTypeFont::open(const std::string& name) {
    name_ = name;
    library_ = Library::get();
    FT_Face face = nullptr;
    if (data_.empty() || FT_New_Memory_Face(library_->ft, data_.data(),
                                            static_cast<FT_Long>(data_.size()), 0, &face) != 0)
        throw std::runtime_error("not a usable font: " + name);
    // Stored before the next check, so that the destructor releases the face if that check throws.
    face_ = face;
    if (!FT_IS_SCALABLE(face)) throw std::runtime_error("not a scalable font: " + name);
    // Makes glyph lookups take Unicode code points, as hasGlyph expects.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    // HarfBuzz reads the bytes in place and gets no release callback, because the font keeps them.
    // The face takes its own reference to the blob, so ours can be dropped right after.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(data_.data()),
                                     static_cast<unsigned>(data_.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hbFace_ = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    hbFont_ = hb_font_create(static_cast<hb_face_t*>(hbFace_));
    buffer_ = hb_buffer_create();
    id_ = nextFontId++;
}

// The null checks cover an open that threw halfway. The FreeType face goes in the body, before the
// members are destroyed, so `library_` is still held at that point.
TrueTypeFont::~TrueTypeFont() {
    if (buffer_) hb_buffer_destroy(static_cast<hb_buffer_t*>(buffer_));
    if (hbFont_) hb_font_destroy(static_cast<hb_font_t*>(hbFont_));
    if (hbFace_) hb_face_destroy(static_cast<hb_face_t*>(hbFace_));
    if (face_) FT_Done_Face(ftFace(face_));
}

bool TrueTypeFont::hasGlyph(char32_t cp) const {
    // Index 0 is the font's missing-glyph shape.
    return FT_Get_Char_Index(ftFace(face_), cp) != 0;
}

// Scales font units to `size`. With 1000 units per em, ascender 800, descender -200 and height
// 1200, size 20 gives 16, 4 and a line gap of 4. The gap is clamped at 0 for fonts whose height is
// less than ascender plus descender.
TrueTypeFont::Metrics TrueTypeFont::metrics(float size) const {
    FT_Face face = ftFace(face_);
    float k = size / static_cast<float>(face->units_per_EM);
    Metrics m;
    m.ascender = face->ascender * k;
    m.descender = -face->descender * k;
    m.lineGap = std::max(0.f, face->height * k - m.ascender - m.descender);
    return m;
}

// Appends to `out` without clearing it, so runs can be collected in one list. Ligatures and marks
// mean the number of glyphs can differ from `count`; `cluster` leads back to the index within
// `cps`.
void TrueTypeFont::shape(const char32_t* cps, std::size_t count, float size,
                         std::vector<ShapedGlyph>& out, bool kerning) {
    auto* font = static_cast<hb_font_t*>(hbFont_);
    auto* buf = static_cast<hb_buffer_t*>(buffer_);
    // 1/64 units keep HarfBuzz's integer positions precise.
    int scale = static_cast<int>(std::lround(size * 64));
    hb_font_set_scale(font, scale, scale);
    hb_buffer_clear_contents(buf);
    hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(cps), static_cast<int>(count),
                        0, static_cast<int>(count));
    // Clearing the buffer also dropped the last run's script and direction, so they are worked out
    // afresh from this text.
    hb_buffer_guess_segment_properties(buf);
    // Value 0 switches the feature off, and the range 0 to ~0u covers the whole run.
    hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, 0, ~0u};
    hb_shape(font, buf, kerning ? nullptr : &noKerning, kerning ? 0 : 1);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    // After shaping, `codepoint` holds a glyph index and no longer a character.
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, pos[i].x_advance / 64.f,
                       pos[i].x_offset / 64.f, pos[i].y_offset / 64.f});
}

// Any FreeType failure returns an empty bitmap instead of throwing.
TrueTypeFont::Bitmap TrueTypeFont::rasterise(std::uint32_t glyph, float pixelSize, bool embolden) {
    FT_Face face = ftFace(face_);
    Bitmap bm;
    // At 72 dpi a point equals a pixel, so the size is passed as pixels in 1/64 units.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72) !=
        0)
        return bm;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return bm;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return bm;
    // Has to happen before rendering, while the glyph is still an outline. The strength equals the
    // extra advance: at size 48 that is 2 pixels, or 128 units.
    if (embolden)
        FT_Outline_Embolden(&slot->outline,
                            static_cast<FT_Pos>(std::lround(emboldenAdvance(pixelSize) * 64)));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return bm;
    const FT_Bitmap& src = slot->bitmap;
    bm.width = static_cast<int>(src.width);
    bm.height = static_cast<int>(src.rows);
    bm.left = slot->bitmap_left;
    bm.top = slot->bitmap_top;
    bm.alpha.resize(static_cast<std::size_t>(bm.width) * bm.height);
    for (int y = 0; y < bm.height; ++y) {
        // FreeType's rows can be padded, so they are stepped by pitch, while `alpha` is packed at
        // exactly `width` bytes a row.
        const unsigned char* row = src.buffer + static_cast<std::ptrdiff_t>(y) * src.pitch;
        for (int x = 0; x < bm.width; ++x) {
            // One-bit rows keep the leftmost pixel in the top bit: x = 10 is byte 1, shifted right
            // by 5.
            std::uint8_t a = src.pixel_mode == FT_PIXEL_MODE_MONO
                                 ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                                 : row[x];
            bm.alpha[static_cast<std::size_t>(y) * bm.width + x] = a;
        }
    }
    return bm;
}

}  // namespace engine::text
