/*
 * Keeps fonts under case-insensitive names and answers three questions for text drawing: which
 * faces a name stands for, which face has a given character, and where a glyph's picture lies in
 * the atlas. Names that are not registered fall back to the device font, and from there to a face
 * of the system. System faces and glyph pictures are loaded on first need and then kept. Changes
 * to the registered fonts, the device font name or the raster scale end in changed(), which moves
 * the generation on and drops the fallback list.
 */
#include "engine/text/FontRegistry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine::text {
namespace {

const char* const kSystemSans[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};
const char* const kSystemSansBold[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};

// Faces of the system for what the app's own fonts lack, each where Debian puts it: wider
// alphabets, symbols and mathematics, then emoji (drawn in one colour, as all our text is).
const char* const kSystemFallbacks[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf",
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
    "/usr/share/fonts/TTF/Symbola.ttf",
};

// Returns the first face that loads. The error_code form of exists() keeps an unreadable path from
// throwing, and a file that exists but fails to load is logged before the next path is tried. Null
// means none worked.
TrueTypeFontPtr loadFirst(const char* const* paths, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        std::error_code ec;
        if (!std::filesystem::exists(paths[i], ec)) continue;
        try {
            return TrueTypeFont::fromFile(paths[i]);
        } catch (const std::exception& e) {
            Log::warning(e.what());
        }
    }
    return nullptr;
}

}  // namespace

FontRegistry& FontRegistry::instance() {
    static FontRegistry registry;
    return registry;
}

FontRegistry::FontRegistry() : atlas_(std::make_unique<GlyphAtlas>(1024, 2.f)) {}

// Lowers the case byte by byte, so "Arial" and "ARIAL" share one entry. The cast to unsigned char
// is needed because tolower is undefined for negative values, which bytes of UTF-8 text can be.
std::string FontRegistry::key(const std::string& name) {
    std::string k = name;
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

// The fallback list holds raw pointers into the entries, so it must be rebuilt once an entry may
// have been replaced or erased.
void FontRegistry::changed() {
    ++generation_;
    fallbacksValid_ = false;
}

void FontRegistry::registerTrueType(const std::string& name, const std::string& path, bool bold) {
    registerTrueType(name, TrueTypeFont::fromFile(path), bold);
}

void FontRegistry::registerTrueType(const std::string& name, std::vector<std::uint8_t> bytes,
                                    bool bold) {
    registerTrueType(name, TrueTypeFont::fromMemory(std::move(bytes), name), bold);
}

void FontRegistry::registerTrueType(const std::string& name, TrueTypeFontPtr face, bool bold) {
    if (name.empty() || !face)
        throw std::logic_error("FontRegistry: a font needs a name and a face");
    // Regular and bold are registered by separate calls under one name, so the other weight is
    // left in place. Only a bitmap font of that name is dropped, since an entry is either bitmap
    // or TrueType.
    Entry& e = fonts_[key(name)];
    e.bitmap.reset();
    e.name = name;
    (bold ? e.bold : e.regular) = std::move(face);
    changed();
}

std::string FontRegistry::registerBitmapFont(const std::string& name, const std::string& fnt,
                                             const std::vector<TexturePtr>& pages) {
    return registerBitmapFont(name,
                              BitmapFont::parse(fnt, name.empty() ? "bitmap font" : name, pages));
}

std::string FontRegistry::registerBitmapFont(const std::string& name, BitmapFontPtr font) {
    if (!font) throw std::logic_error("FontRegistry: a font needs a name and a face");
    // An empty name takes the face name from the font itself; the name actually used is returned
    // so that the caller can look the font up.
    std::string n = name.empty() ? font->face() : name;
    if (n.empty()) throw std::logic_error("FontRegistry: a font needs a name and a face");
    Entry& e = fonts_[key(n)];
    // Clears both TrueType weights too, because resolve() would otherwise have two kinds of font
    // to choose from.
    e = Entry{};
    e.bitmap = std::move(font);
    e.name = n;
    changed();
    return n;
}

std::string FontRegistry::registerBitmapFontFile(const std::string& path, const std::string& name,
                                                 float scale) {
    return registerBitmapFont(name, BitmapFont::fromFile(path, scale));
}

void FontRegistry::unregister(const std::string& name) {
    if (fonts_.erase(key(name))) changed();
}

bool FontRegistry::has(const std::string& name) const {
    return fonts_.count(key(name)) > 0;
}

bool FontRegistry::isBitmapFont(const std::string& name) const {
    auto it = fonts_.find(key(name));
    return it != fonts_.end() && it->second.bitmap;
}

std::vector<std::string> FontRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [k, e] : fonts_) out.push_back(e.name);
    std::sort(out.begin(), out.end());
    return out;
}

void FontRegistry::setDeviceFontName(const std::string& name) {
    deviceFontName_ = name;
    changed();
}

FontRegistry::Entry* FontRegistry::find(const std::string& name) {
    auto it = fonts_.find(key(name));
    return it == fonts_.end() ? nullptr : &it->second;
}

FontRegistry::Entry& FontRegistry::deviceEntry() {
    // A bitmap font under the device name does not qualify: the device font must have a TrueType
    // face.
    if (Entry* e = find(deviceFontName_); e && (e->regular || e->bold)) return *e;
    if (!systemDeviceTried_) {
        // Set before loading, so a system without these files is searched and warned about once,
        // not at each lookup.
        systemDeviceTried_ = true;
        systemDevice_.regular = loadFirst(kSystemSans, std::size(kSystemSans));
        systemDevice_.bold = loadFirst(kSystemSansBold, std::size(kSystemSansBold));
        if (!systemDevice_.regular)
            Log::warning(std::string("no device font: ") + kSystemSans[0] +
                         " is missing (fonts-dejavu-core)");
    }
    return systemDevice_;
}

FontRegistry::Resolved FontRegistry::resolve(const std::string& name) {
    Entry* e = find(name);
    if (!e) {
        // insert() reports true only the first time, which limits the warning to one per name. The
        // device font name itself stays silent, as having no entry for it is an ordinary case.
        if (warned_.insert(key(name)).second && key(name) != key(deviceFontName_)) {
            ++warnings_;
            Log::warning("unknown font \"" + name + "\", using the device font");
        }
        e = &deviceEntry();
    }
    Resolved r;
    if (e->bitmap) {
        r.bitmap = e->bitmap.get();
        return r;
    }
    // A font with only a bold face serves it for regular text as well. The reverse is not filled
    // in: `bold` stays null when there is no bold face.
    r.regular = e->regular ? e->regular.get() : e->bold.get();
    r.bold = e->bold.get();
    // Reached when the entry has no face at all. Both pointers can still be null afterwards if no
    // system font loaded.
    if (!r.regular) {
        Entry& d = deviceEntry();
        r.regular = d.regular.get();
        r.bold = d.bold.get();
    }
    return r;
}

const std::vector<TrueTypeFont*>& FontRegistry::fallbackFaces() {
    if (!fallbacksValid_) {
        fallbacks_.clear();
        Entry& d = deviceEntry();
        if (d.regular) fallbacks_.push_back(d.regular.get());
        deviceEntry();
        if (systemDevice_.regular && systemDevice_.regular.get() != d.regular.get())
            fallbacks_.push_back(systemDevice_.regular.get());
        // The other TrueType faces may cover what the device font lacks.
        for (auto& [k, e] : fonts_)
            if (e.regular && std::find(fallbacks_.begin(), fallbacks_.end(), e.regular.get()) ==
                                 fallbacks_.end())
                fallbacks_.push_back(e.regular.get());
        fallbacksValid_ = true;
    }
    return fallbacks_;
}

// Tries the device font and the registered faces before the system's extra ones, which are loaded
// only when a character is first missing from all of those. Null means no face has it.
TrueTypeFont* FontRegistry::faceFor(char32_t cp) {
    for (TrueTypeFont* f : fallbackFaces())
        if (f->hasGlyph(cp)) return f;
    if (!systemFallbacksTried_) {
        systemFallbacksTried_ = true;
        for (const char* path : kSystemFallbacks)
            if (auto face = loadFirst(&path, 1)) systemFallbacks_.push_back(std::move(face));
    }
    for (const auto& f : systemFallbacks_)
        if (f->hasGlyph(cp)) return f.get();
    return nullptr;
}

const FontRegistry::Glyph& FontRegistry::glyph(TrueTypeFont& face, std::uint32_t glyphId,
                                               float pixelSize, bool embolden) {
    // Sizes are rounded to 1/64 pixel so that nearly equal ones share a picture: 12.3 * 64 = 787.2
    // becomes 787, and the glyph is drawn at 787 / 64, about 12.297. The clamp keeps the value
    // within the 16 bits the key gives it and above zero.
    auto px64 =
        static_cast<std::uint64_t>(std::clamp<long>(std::lround(pixelSize * 64), 1, 0xFFFF));
    // Packs the face id from bit 48, the embolden flag in bit 47, the size from bit 24 and the
    // glyph id in the low 24 bits. The masks keep one part from spilling into the next.
    std::uint64_t k = (std::uint64_t(face.id() & 0x7FFF) << 48) | (std::uint64_t(embolden) << 47) |
                      (px64 << 24) | (glyphId & 0xFFFFFF);
    auto it = glyphs_.find(k);
    if (it != glyphs_.end()) return it->second;
    TrueTypeFont::Bitmap bm = face.rasterise(glyphId, px64 / 64.f, embolden);
    ++rasterisations_;
    Glyph g;
    g.left = static_cast<float>(bm.left);
    g.top = static_cast<float>(bm.top);
    // A glyph without ink, such as a space, takes no atlas room but is still cached, so it is not
    // rasterised again.
    if (!bm.alpha.empty()) g.slot = atlas_->add(bm.width, bm.height, bm.alpha.data());
    return glyphs_.emplace(k, g).first->second;
}

void FontRegistry::setRasterScale(float scale) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(scale > 0)) throw std::logic_error("FontRegistry: the raster scale must be positive");
    atlas_ = std::make_unique<GlyphAtlas>(1024, scale);
    // Cached glyphs hold slots of the atlas just replaced, so they must go with it; glyph() draws
    // them anew on demand.
    glyphs_.clear();
    changed();
}

}  // namespace engine::text
