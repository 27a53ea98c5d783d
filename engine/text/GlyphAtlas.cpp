/*
 * Packs glyph coverage into square pages and hands each page out as a texture. Adding a glyph
 * copies its bytes into the newest page, or into a fresh one when that is full, and marks the page
 * dirty. The texture is rebuilt only when the page is next asked for, so many additions can share
 * one upload.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace engine::text {

namespace {
constexpr int kPadding = 2;  // keeps bilinear sampling from picking up neighbours
}

GlyphAtlas::GlyphAtlas(int pageSize, float scale) : pageSize_(pageSize), scale_(scale) {}

// On a 1024 page the first glyph lands at 2,2, and one 20 wide moves the next to x 24. A failed
// call may already have closed the shelf.
bool GlyphAtlas::place(Page& page, int w, int h, int& x, int& y) {
    if (page.shelfX + w + kPadding > pageSize_) {
        page.shelfY += page.shelfHeight + kPadding;
        page.shelfX = kPadding;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h + kPadding > pageSize_) return false;
    x = page.shelfX;
    y = page.shelfY;
    page.shelfX += w + kPadding;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

GlyphAtlas::Slot GlyphAtlas::add(int width, int height, const std::uint8_t* alpha) {
    Slot slot;
    // With room for padding on both sides checked here, the second place() on an empty page cannot
    // fail, so its result is ignored.
    if (width <= 0 || height <= 0 || width > pageSize_ - 2 * kPadding ||
        height > pageSize_ - 2 * kPadding)
        return slot;
    int x = 0, y = 0;
    if (pages_.empty() || !place(pages_.back(), width, height, x, y)) {
        Page p;
        p.alpha = std::make_shared<std::vector<std::uint8_t>>(
            static_cast<std::size_t>(pageSize_) * pageSize_, 0);
        p.shelfX = p.shelfY = kPadding;
        pages_.push_back(std::move(p));
        place(pages_.back(), width, height, x, y);
    }
    Page& page = pages_.back();
    for (int row = 0; row < height; ++row) {
        std::uint8_t* dst = &(*page.alpha)[static_cast<std::size_t>(y + row) * pageSize_ + x];
        const std::uint8_t* src = alpha + static_cast<std::size_t>(row) * width;
        std::copy(src, src + width, dst);
    }
    page.dirty = true;
    slot.page = static_cast<int>(pages_.size()) - 1;
    slot.x = x;
    slot.y = y;
    slot.width = width;
    slot.height = height;
    return slot;
}

bool GlyphAtlas::isDirty(int page) const {
    const Page& p = pages_.at(page);
    return p.dirty || !p.texture;
}

const TexturePtr& GlyphAtlas::pageTexture(int page) {
    Page& p = pages_.at(page);
    if (p.dirty || !p.texture) {
        int size = pageSize_;
        // After a lost context the page comes back with whatever it holds by then.
        p.texture = Texture::fromSource(
            size, size,
            [alpha = p.alpha, size] {
                // The closure shares the coverage bytes, so a later reload also includes glyphs
                // added since.
                PixelData px(size, size, 0x00FFFFFF);
                for (std::size_t i = 0; i < alpha->size(); ++i) px.rgba[i * 4 + 3] = (*alpha)[i];
                return px;
            },
            scale_, "glyph atlas " + std::to_string(page));
        // The atlas lives as long as its font: no screen drawing text, no GL copy.
        p.texture->root().setReleasedWhenUnused(true);
        p.dirty = false;
        ++uploads_;
    }
    return p.texture;
}

}  // namespace engine::text
