// The first demo page: gradients, a batch of turning pictures, a button and finger markers.
#include <cmath>
#include <map>
#include <numbers>

#include "DemoPages.h"
#include "engine/ui/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"

namespace demo {
namespace {

// A shaded disc, lit from the top left.
engine::TexturePtr discTexture(int n, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The factor falls from 1 at the top left to about 0.65 at the bottom right; the centre gets 1
    // - 0.35 * 0.3 = 0.895. Alpha fades over one pixel at the rim: for n = 48 it is full up to d =
    // 22.5, half at 23 and zero from 23.5.
    return drawDiscTexture(n, "demo-disc", [n, r, g, b](float dx, float dy, float d, std::uint8_t* p) {
        float shade = 1 - 0.35f * std::clamp((dx + dy) / n + 0.3f, 0.f, 1.f);
        p[0] = static_cast<std::uint8_t>(r * shade);
        p[1] = static_cast<std::uint8_t>(g * shade);
        p[2] = static_cast<std::uint8_t>(b * shade);
        p[3] = static_cast<std::uint8_t>(std::clamp(n / 2.f - 0.5f - d, 0.f, 1.f) * 255);
    });
}

std::shared_ptr<engine::DisplayObject> makeBasics() {
    using namespace engine;
    auto page = Sprite::create();
    auto sky = Quad::create(960, 540);
    sky->setVertexColor(0, 0x7EC8F2);
    sky->setVertexColor(1, 0x7EC8F2);
    sky->setVertexColor(2, 0xE8F7FF);
    sky->setVertexColor(3, 0xE8F7FF);
    page->addChild(sky);

    // Turning discs, all from one texture: one draw call.
    auto discs = Sprite::create();
    discs->setName("discs");
    auto tex = discTexture(48, 255, 200, 60);
    for (int i = 0; i < 40; ++i) {
        auto img = Image::create(tex);
        img->alignPivot();
        // Ten columns by four rows: i = 23 is column 3, row 2, at (350, 250).
        img->setPosition(80 + (i % 10) * 90, 90 + (i / 10) * 80);
        static const std::uint32_t tints[] = {0xFFFFFF, 0xFF8080, 0x80FF80, 0x8080FF, 0xFFFF80};
        img->setColor(tints[i % 5]);
        discs->addChild(img);
    }
    page->addChild(discs);
    // The listener belongs to discs itself, so a shared pointer captured in it would keep the
    // sprite alive for good.
    std::weak_ptr<Sprite> weakDiscs = discs;
    discs->addEventListener(Event::ENTER_FRAME, [weakDiscs](Event& e) {
        auto d = weakDiscs.lock();
        if (!d) return;
        float dt = static_cast<float>(static_cast<EnterFrameEvent&>(e).passedTime());
        // Scaling by the passed time gives a quarter turn a second at any frame rate: 1.5 degrees
        // for a frame of 1/60 s.
        for (auto& c : d->children()) c->setRotation(c->rotation() + std::numbers::pi_v<float> / 2 * dt);
    });

    // A button that flips the status lamp.
    auto lamp = Quad::create(60, 60, 0xD03030);
    lamp->setName("status");
    lamp->setPosition(560, 430);
    page->addChild(lamp);
    auto button = ui::Button::withPictures(discTexture(96, 90, 200, 90));
    button->setName("demoButton");
    button->setPosition(420, 410);
    std::weak_ptr<Quad> weakLamp = lamp;
    button->addEventListener(Event::TRIGGERED, [weakLamp](Event& e) {
        e.stopPropagation();
        // The lamp's colour is the only record of its state, so the red here must match the one it
        // is created with.
        if (auto l = weakLamp.lock()) l->setColor(l->color() == 0xD03030 ? 0x30C030 : 0xD03030);
    });
    page->addChild(button);

    // A marker under every finger.
    auto markers = Sprite::create();
    // The markers lie above everything else on the page; untouchable, they leave the touch to the
    // button below.
    markers->setTouchable(false);
    page->addChild(markers);
    auto markerTex = discTexture(64, 255, 255, 255);
    std::weak_ptr<Sprite> weakMarkers = markers;
    std::weak_ptr<Sprite> weakPage = page;
    page->addEventListener(Event::TOUCH, [weakMarkers, weakPage, markerTex](Event& e) {
        auto m = weakMarkers.lock();
        auto p = weakPage.lock();
        if (!m || !p) return;
        auto& te = static_cast<TouchEvent&>(e);
        // Each touch event rebuilds the markers from the touches it reports, so none has to be
        // matched to its finger; a lifted finger's marker is simply not made again.
        m->removeChildren(0, -1, true);
        for (auto* t : te.getTouches(p.get())) {
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Hover) continue;
            auto img = Image::create(markerTex);
            img->alignPivot();
            img->setAlpha(0.6f);
            // The id shifts the colour: 0 gives 0x40A0FF, 1 gives 0x60C0FF.
            img->setColor(0x40A0FF + static_cast<std::uint32_t>(t->id * 0x202000));
            Point at = t->getLocation(p.get());
            img->setPosition(at.x, at.y);
            m->addChild(img);
        }
    });
    return page;
}

}  // namespace
DEMO_PAGE(makeBasics, "basics");
}  // namespace demo
