#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/BitmapFont.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TrueTypeFont.h"

namespace engine::text {

// Every font a text field can name, found without regard to case ("Snap" is "snap"), and the
// one glyph atlas all TrueType text is drawn from. An unknown name falls back to the device
// font with one warning per name.
class FontRegistry {
  public:
    static FontRegistry& instance();

    // TrueType faces; `bold` registers the face as the bold variant of the name. Files that
    // cannot be read throw std::runtime_error naming them.
    void registerTrueType(const std::string& name, const std::string& path, bool bold = false);
    void registerTrueType(const std::string& name, std::vector<std::uint8_t> bytes,
                          bool bold = false);
    void registerTrueType(const std::string& name, TrueTypeFontPtr face, bool bold = false);
    // Bitmap fonts: a .fnt (text or XML) with its page textures, or a .fnt file whose pages
    // lie beside it. An empty name takes the font's face name. Returns the name used.
    std::string registerBitmapFont(const std::string& name, const std::string& fnt,
                                   const std::vector<TexturePtr>& pages);
    std::string registerBitmapFont(const std::string& name, BitmapFontPtr font);
    std::string registerBitmapFontFile(const std::string& path, const std::string& name = {},
                                       float scale = 1);
    void unregister(const std::string& name);
    bool has(const std::string& name) const;
    bool isBitmapFont(const std::string& name) const;
    // Registered names as they were given, sorted.
    std::vector<std::string> names() const;

    // The name that stands for the device font ("Verdana"); when nothing is registered under
    // it, DejaVu Sans from the system is used.
    void setDeviceFontName(const std::string& name);
    const std::string& deviceFontName() const { return deviceFontName_; }

    struct Resolved {
        TrueTypeFont* regular = nullptr;  // null only when no face exists at all
        TrueTypeFont* bold = nullptr;     // a real bold face, or null (embolden `regular`)
        const BitmapFont* bitmap = nullptr;
    };
    // Unknown names resolve to the device font and warn once.
    Resolved resolve(const std::string& name);
    // Faces tried, in order, for a character the chosen face lacks.
    const std::vector<TrueTypeFont*>& fallbackFaces();
    // The first face that draws `cp`: the fallback faces, then the system's symbol and emoji
    // faces (read only once a character needs them); null when none has it.
    TrueTypeFont* faceFor(char32_t cp);
    // What stands for a character no face draws, so it never shows as an empty box.
    static constexpr char32_t kReplacementMark = 0xFFFD;

    // The glyph at a pixel size, rasterised on first use.
    struct Glyph {
        GlyphAtlas::Slot slot;
        float left = 0, top = 0;  // pixels from the pen position, up
    };
    const Glyph& glyph(TrueTypeFont& face, std::uint32_t glyphId, float pixelSize, bool embolden);

    GlyphAtlas& atlas() { return *atlas_; }
    // Atlas pixels per stage unit (2: sharp on a 1920-wide surface). Clears the glyph cache.
    void setRasterScale(float scale);
    float rasterScale() const { return atlas_->scale(); }

    // Counters for tests and benchmarks.
    std::uint64_t rasterisations() const { return rasterisations_; }
    std::uint64_t warnings() const { return warnings_; }
    // Changes whenever a font is registered or removed (text fields then lay out again).
    std::uint64_t generation() const { return generation_; }

  private:
    FontRegistry();
    struct Entry {
        TrueTypeFontPtr regular, bold;
        BitmapFontPtr bitmap;
        std::string name;  // as registered
    };
    static std::string key(const std::string& name);
    Entry* find(const std::string& name);
    Entry& deviceEntry();
    void changed();

    std::unordered_map<std::string, Entry> fonts_;
    std::string deviceFontName_ = "Verdana";
    Entry systemDevice_;
    bool systemDeviceTried_ = false;
    std::vector<TrueTypeFont*> fallbacks_;
    bool fallbacksValid_ = false;
    std::vector<TrueTypeFontPtr> systemFallbacks_;
    bool systemFallbacksTried_ = false;
    std::set<std::string> warned_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::uint64_t rasterisations_ = 0, warnings_ = 0, generation_ = 1;
};

}  // namespace engine::text
