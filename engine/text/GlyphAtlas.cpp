#include "engine/text/GlyphAtlas.h"

namespace engine::text {

namespace {
constexpr int kPadding = 2;  // keeps bilinear sampling from picking up neighbours
}

GlyphAtlas::GlyphAtlas(int pageSize, float scale) : pageSize_(pageSize), scale_(scale) {}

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
    if (width <= 0 || height <= 0 || width > pageSize_ - 2 * kPadding ||
        height > pageSize_ - 2 * kPadding)
        return slot;
    int x = 0, y = 0;
    if (pages_.empty() || !place(pages_.back(), width, height, x, y)) {
        Page p;
        p.pixels = PixelData(pageSize_, pageSize_, 0x00FFFFFF);
        p.shelfX = p.shelfY = kPadding;
        pages_.push_back(std::move(p));
        place(pages_.back(), width, height, x, y);
    }
    Page& page = pages_.back();
    for (int row = 0; row < height; ++row) {
        std::uint8_t* dst =
            &page.pixels.rgba[(static_cast<std::size_t>(y + row) * pageSize_ + x) * 4];
        const std::uint8_t* src = alpha + static_cast<std::size_t>(row) * width;
        for (int col = 0; col < width; ++col) dst[col * 4 + 3] = src[col];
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
        p.texture = Texture::fromPixels(p.pixels, scale_, "glyph atlas " + std::to_string(page));
        p.dirty = false;
        ++uploads_;
    }
    return p.texture;
}

}  // namespace engine::text
