// Blend modes: the same coloured discs drawn normally, added, multiplied, screened, and an
// eraser cutting holes, over a striped background.
#include "DemoPages.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/BlendMode.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

std::shared_ptr<engine::DisplayObject> makeBlendModes() {
    using namespace engine;
    auto page = makePageFrame("Blend modes", 0x404040, 0x202020);
    for (int i = 0; i < 12; ++i) {
        auto stripe = Quad::create(80, 400, i % 2 ? 0x8090A0 : 0xD0C080);
        stripe->setPosition(i * 80.f, 80);
        page->addChild(stripe);
    }
    auto disc = drawDiscTexture(120, "demo-blend", [](float, float, float d, std::uint8_t* p) {
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(std::clamp(59.5f - d, 0.f, 1.f) * 255);
    });
    const struct {
        BlendMode mode;
        const char* name;
    } modes[] = {{BlendMode::Normal, "normal"},
                 {BlendMode::Add, "add"},
                 {BlendMode::Multiply, "multiply"},
                 {BlendMode::Screen, "screen"},
                 {BlendMode::Erase, "erase"}};
    const std::uint32_t tints[] = {0xFF4040, 0x40FF40, 0x4040FF};
    for (int m = 0; m < 5; ++m) {
        // Each mode in a group of its own, so the eraser only cuts its own group's discs.
        auto group = Sprite::create();
        group->setPosition(30 + m * 185.f, 150);
        auto base = Quad::create(170, 170, 0xFFFFFF);
        base->setAlpha(m == 4 ? 1 : 0);
        group->addChild(base);
        for (int t = 0; t < 3; ++t) {
            auto img = Image::create(disc);
            img->setScale(0.8f);
            img->setColor(tints[t]);
            img->setPosition(t * 25.f, t * 25.f);
            img->setBlendMode(modes[m].mode);
            group->addChild(img);
        }
        page->addChild(group);
        auto label = text::TextField::create(170, 30, modes[m].name, "Verdana", 20, 0xFFFFFF, true);
        label->setPosition(30 + m * 185.f, 340);
        page->addChild(label);
    }
    return page;
}

}  // namespace

DEMO_PAGE(makeBlendModes, "blendmodes");

}  // namespace demo
