#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::text {

// A font of pictures in the BMFont format (text or XML .fnt) with its page textures. Metrics
// are kept in points: the pages' pixels divided by their scale factor.
class BitmapFont {
  public:
    struct Char {
        TexturePtr texture;  // the glyph's part of its page
        float xOffset = 0, yOffset = 0, xAdvance = 0, width = 0, height = 0;
        int page = 0;
    };

    // `pages` in page-id order. Throws std::runtime_error naming `sourceName` on a corrupt file
    // or a missing page.
    static std::shared_ptr<BitmapFont> parse(const std::string& fnt, const std::string& sourceName,
                                             const std::vector<TexturePtr>& pages);
    // Reads the .fnt and the page pictures beside it; `scale` is the pictures' scale factor.
    static std::shared_ptr<BitmapFont> fromFile(const std::string& path, float scale = 1);
    // The page file names a .fnt names, in page-id order.
    static std::vector<std::string> pageFiles(const std::string& fnt,
                                              const std::string& sourceName);

    const std::string& face() const { return face_; }
    float size() const { return size_; }  // the size the pictures were drawn at
    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }  // baseline below the line top
    const Char* find(char32_t cp) const;
    float kerning(char32_t first, char32_t second) const;
    std::size_t charCount() const { return chars_.size(); }
    const std::vector<TexturePtr>& pages() const { return pages_; }

  private:
    BitmapFont() = default;
    std::string face_;
    float size_ = 0, lineHeight_ = 0, base_ = 0;
    std::unordered_map<char32_t, Char> chars_;
    std::unordered_map<std::uint64_t, float> kernings_;
    std::vector<TexturePtr> pages_;
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;

}  // namespace engine::text
