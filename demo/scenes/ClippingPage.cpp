// Clipping: a window that shows only part of a busy picture, sliding across it; what lies
// outside the window is not drawn.
#include <cmath>

#include "DemoPages.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

std::shared_ptr<engine::DisplayObject> makeClipping() {
    using namespace engine;
    auto page = makePageFrame("Clipping", 0x503070, 0x180C24);
    // Two units larger on each side than the 900 x 400 area, placed at 30, 80, in which the window
    // moves.
    auto outline = Quad::create(904, 404, 0xFFFFFF);
    outline->setAlpha(0.15f);
    outline->setPosition(28, 78);
    page->addChild(outline);
    auto clipped = Sprite::create();
    clipped->setPosition(30, 80);
    auto dot = drawDiscTexture(40, "demo-clip-dot", [](float, float, float d, std::uint8_t* p) {
        p[0] = 255;
        p[1] = 220;
        p[2] = 120;
        p[3] = static_cast<std::uint8_t>(std::clamp(19.5f - d, 0.f, 1.f) * 255);
    });
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 22; ++x) {
            auto img = Image::create(dot);
            img->setPosition(x * 41.f, y * 40.f);
            // The colour follows x + y modulo 3, so equal colours run along diagonals and the
            // window's movement is easy to see.
            img->setColor(((x + y) % 3 == 0) ? 0xFF8080 : ((x + y) % 3 == 1) ? 0x80FF80 : 0x8080FF);
            clipped->addChild(img);
        }
    clipped->setClipRect(Rect{0, 0, 300, 200});
    page->addChild(clipped);
    auto caption = text::TextField::create(600, 30, "Only the moving window is drawn", "Verdana", 20,
                                           0xFFFFFF);
    caption->setPosition(180, 495);
    page->addChild(caption);
    std::weak_ptr<Sprite> weak = clipped;
    // The elapsed time lives behind a shared pointer because the lambda isn't mutable: it can't
    // change a captured double, but it can write through the pointer.
    auto time = std::make_shared<double>(0);
    clipped->addEventListener(Event::ENTER_FRAME, [weak, time](Event& e) {
        auto c = weak.lock();
        if (!c) return;
        *time += static_cast<EnterFrameEvent&>(e).passedTime();
        // x swings from 0 to 600 and y from 0 to 200, so the 300 x 200 window reaches the edges of
        // the 900 x 400 area without leaving it. The different speeds, about 9 and 5.7 seconds a
        // cycle, keep the path from being a plain ellipse.
        const float x = 300 + 300 * static_cast<float>(std::sin(*time * 0.7));
        const float y = 100 + 100 * static_cast<float>(std::cos(*time * 1.1));
        c->setClipRect(Rect{x, y, 300, 200});
    });
    return page;
}

}  // namespace

DEMO_PAGE(makeClipping, "clipping");

}  // namespace demo
