#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::text {

// Square pages of rasterised glyphs (white, coverage in alpha), packed in shelves. Glyphs are
// only ever added; a page's texture is rebuilt at most once per batch of additions, when a text
// field next asks for it, and texture coordinates stay valid across rebuilds. A page keeps only
// the coverage (a byte a pixel); the white RGBA picture exists just while it is uploaded, and the
// GL copy only while screens draw text from the page.
class GlyphAtlas {
  public:
    // `scale`: atlas pixels per stage unit.
    explicit GlyphAtlas(int pageSize = 1024, float scale = 2);

    struct Slot {
        int page = -1;  // -1: nothing to draw (a space, or a glyph too large)
        int x = 0, y = 0, width = 0, height = 0;
    };
    Slot add(int width, int height, const std::uint8_t* alpha);

    int pageSize() const { return pageSize_; }
    float scale() const { return scale_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Rebuilds a page's texture when glyphs were added since the last call; the old texture is
    // freed, so a painter must flush batches that use it first (see isDirty).
    const TexturePtr& pageTexture(int page);
    bool isDirty(int page) const;
    // Texture versions built so far (every rebuild of a page counts).
    std::uint64_t uploads() const { return uploads_; }

  private:
    struct Page {
        std::shared_ptr<std::vector<std::uint8_t>> alpha;
        TexturePtr texture;
        bool dirty = true;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    bool place(Page& page, int w, int h, int& x, int& y);

    int pageSize_;
    float scale_;
    std::vector<Page> pages_;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine::text
