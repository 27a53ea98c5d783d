// Textures: pictures made from pixels, the same texture tinted and scaled, and a picture cut
// from a larger one.
#include "DemoPages.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

// Shows one generated chequered texture drawn several ways: plain, scaled, tinted and cut to a
// region. The pixels are filled in memory as four bytes each, in squares 8 wide, then moved into
// the texture. All images share that one texture, and size and tint are set on the image, so the
// pixels are made only once.
engine::TexturePtr checker(int n) {
    engine::PixelData px;
    px.width = px.height = n;
    px.rgba.resize(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool light = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = light ? 250 : 60;
            p[1] = light ? 210 : 90;
            p[2] = light ? 90 : 170;
            p[3] = 255;
        }
    return engine::Texture::fromPixels(std::move(px), 1, "demo-checker");
}

std::shared_ptr<engine::DisplayObject> makeTextures() {
    auto page = makePageFrame("Textures");
    auto tex = checker(128);
    const struct {
        const char* caption;
        float x, scale;
        std::uint32_t tint;
    } cells[] = {{"as drawn", 90, 1, 0xFFFFFF},
                 {"scaled 1.5", 270, 1.5f, 0xFFFFFF},
                 {"tinted", 480, 1, 0xFF6060},
                 {"tinted", 650, 1, 0x60FF60},
                 {"half", 810, 0.5f, 0x8080FF}};
    for (const auto& c : cells) {
        auto img = engine::Image::create(tex);
        // With the pivot in the middle, scaling grows the picture evenly around its position. At
        // 1.5 it is 192 high and spans 104 to 296, just clear of the caption at 310.
        img->alignPivot();
        img->setScale(c.scale);
        img->setColor(c.tint);
        img->setPosition(c.x, 200);
        page->addChild(img);
        auto label = engine::text::TextField::create(160, 24, c.caption, "Verdana", 16, 0xFFFFFF);
        label->setPosition(c.x - 80, 310);
        page->addChild(label);
    }
    // A region of the big texture, as an atlas hands out its pictures.
    auto part = engine::Texture::fromTexture(tex, engine::Rect{32, 32, 64, 64});
    auto region = engine::Image::create(part);
    region->setScale(2);
    // This image keeps its default pivot, unlike those above. Doubled to 128, it spans 416 to 544
    // across, and the caption starts at 560.
    region->setPosition(416, 360);
    page->addChild(region);
    auto label = engine::text::TextField::create(300, 24, "a region of the same texture", "Verdana", 16,
                                                 0xFFFFFF);
    label->setPosition(560, 420);
    page->addChild(label);
    return page;
}

}  // namespace

DEMO_PAGE(makeTextures, "textures");

}  // namespace demo
