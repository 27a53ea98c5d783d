// A render texture: finger strokes are stamped into a picture that keeps them, then shown as
// one image (the way the painting activity keeps a drawing).
#include <map>

#include "DemoPages.h"
#include "engine/display/Image.h"
#include "engine/host/App.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

// Builds a drawing page on which touches stamp a soft brush into an off-screen texture that one
// image displays. The texture needs the running app's painter, so without an app the page holds
// only a note. The brush is never added to the page: the touch listener keeps it, moves and
// colours it for each touch, and draws it into the canvas.
std::shared_ptr<engine::DisplayObject> makeRenderTexture() {
    using namespace engine;
    auto page = makePageFrame("Render texture: draw with your fingers", 0x284030, 0x101810);
    auto* app = App::current();
    if (!app) {
        auto note = text::TextField::create(700, 40, "This page needs a display to draw into.",
                                            "Verdana", 22, 0xFFFFFF);
        note->setPosition(130, 250);
        page->addChild(note);
        return page;
    }
    auto canvas = RenderTexture::create(app->painter(), 900, 440);
    canvas->clear(0x000000, 0);
    auto picture = Image::create(canvas);
    picture->setPosition(30, 70);
    page->addChild(picture);
    auto brushTex = drawDiscTexture(24, "demo-brush", [](float, float, float d, std::uint8_t* p) {
        p[0] = p[1] = p[2] = 255;
        // Opacity falls in a straight line from the centre to the rim at 12: at distance 6 it is
        // 0.5, stored as 127. The clamp keeps the corners, which lie beyond 12, from going
        // negative.
        p[3] = static_cast<std::uint8_t>(std::clamp(1 - d / 12, 0.f, 1.f) * 255);
    });
    auto brush = Image::create(brushTex);
    brush->alignPivot();
    static const std::uint32_t colors[] = {0xFF6060, 0x60FF60, 0x6060FF, 0xFFFF60, 0xFF60FF};
    std::weak_ptr<Image> weakPicture = picture;
    page->addEventListener(Event::TOUCH, [weakPicture, canvas, brush](Event& e) {
        auto pic = weakPicture.lock();
        if (!pic) return;
        auto& touches = static_cast<TouchEvent&>(e);
        canvas->drawBundled([&] {
            for (const Touch* t : touches.getTouches(pic->parent())) {
                if (t->phase != TouchPhase::Began && t->phase != TouchPhase::Moved) continue;
                // The location is in the picture's space, which matches the canvas, so a touch at
                // 130, 170 on the page stamps at 100, 100.
                Point at = t->getLocation(pic.get());
                brush->setPosition(at.x, at.y);
                brush->setColor(colors[static_cast<std::size_t>(t->id) % 5]);
                canvas->draw(*brush);
            }
        });
    });
    return page;
}

}  // namespace

DEMO_PAGE(makeRenderTexture, "rendertexture");

}  // namespace demo
