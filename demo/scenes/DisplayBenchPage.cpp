// A display benchmark: turning pictures of one texture, more or fewer with the buttons, and the
// frame time the device needs for them.
#include <cmath>
#include <numbers>

#include "DemoPages.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

std::shared_ptr<engine::DisplayObject> makeDisplayBench() {
    using namespace engine;
    auto page = makePageFrame("Display benchmark", 0x1E3C5A, 0x0A141E);
    auto tex = drawDiscTexture(32, "demo-bench", [](float dx, float, float d, std::uint8_t* p) {
        // The two halves differ in colour so that the turning can be seen on a round picture.
        p[0] = dx < 0 ? 255 : 80;
        p[1] = 200;
        p[2] = dx < 0 ? 80 : 255;
        p[3] = static_cast<std::uint8_t>(std::clamp(15.5f - d, 0.f, 1.f) * 255);
    });
    auto layer = Sprite::create();
    layer->setTouchable(false);
    page->addChild(layer);
    auto readout = text::TextField::create(500, 30, "", "Verdana", 20, 0xFFFFFF, true);
    readout->setPosition(230, 490);
    page->addChild(readout);
    std::weak_ptr<Sprite> weakLayer = layer;
    // One function both grows and shrinks the layer: a positive n runs only the first loop, a
    // negative one only the second. It keeps no count of its own; the layer's child list is the
    // count.
    auto add = [weakLayer, tex](int n) {
        auto l = weakLayer.lock();
        if (!l) return;
        for (int i = 0; i < n; ++i) {
            auto img = Image::create(tex);
            img->alignPivot();
            // The margins fit a 32 pixel picture turning about its middle: for random values from
            // 0 to 1 the centre stays between x = 16 and 944, half a picture from each side of the
            // stage.
            img->setPosition(16 + static_cast<float>(Random::next()) * 928,
                             70 + static_cast<float>(Random::next()) * 400);
            l->addChild(img);
        }
        // Counts down from 0 to n, taking the last child each time, and stops early once the layer
        // is empty.
        for (int i = 0; i > n && l->numChildren() > 0; --i) l->removeChildAt(l->numChildren() - 1, true);
    };
    add(500);
    const struct {
        const char* label;
        int amount;
        float x;
    } buttons[] = {{"-500", -500, 20}, {"+500", 500, 840}};
    auto face = drawDiscTexture(90, "demo-bench-button", [](float, float, float d, std::uint8_t* p) {
        p[0] = 60;
        p[1] = 120;
        p[2] = 200;
        p[3] = static_cast<std::uint8_t>(std::clamp(44.5f - d, 0.f, 1.f) * 255);
    });
    for (const auto& b : buttons) {
        auto button = ui::Button::withPictures(face, b.label);
        button->setFontSize(22);
        button->setFontColor(0xFFFFFF);
        button->setPosition(b.x, 440);
        // Copied out because the listener outlives the local array that b refers to.
        int amount = b.amount;
        button->addEventListener(Event::TRIGGERED, [add, amount](Event& e) {
            e.stopPropagation();
            add(amount);
        });
        page->addChild(button);
    }
    std::weak_ptr<text::TextField> weakReadout = readout;
    // Shared so that the average lasts from frame to frame; starting at 1/60 s, the readout begins
    // near 16.7 ms instead of climbing from zero.
    auto average = std::make_shared<double>(1.0 / 60);
    layer->addEventListener(Event::ENTER_FRAME, [weakLayer, weakReadout, average](Event& e) {
        auto l = weakLayer.lock();
        auto r = weakReadout.lock();
        if (!l || !r) return;
        // Each frame counts for a twentieth of the average, which steadies the readout: one frame
        // of 33.3 ms after a steady 16.7 ms moves it only to about 17.5 ms.
        const double dt = static_cast<EnterFrameEvent&>(e).passedTime();
        *average = *average * 0.95 + dt * 0.05;
        // A quarter turn a second whatever the load, so a slow device turns in larger steps, not
        // more slowly.
        const float turn = std::numbers::pi_v<float> / 2 * static_cast<float>(dt);
        for (auto& c : l->children()) c->setRotation(c->rotation() + turn);
        char text[96];
        std::snprintf(text, sizeof text, "%d pictures, %.1f ms a frame", l->numChildren(), *average * 1000);
        r->setText(text);
    });
    return page;
}

}  // namespace

DEMO_PAGE(makeDisplayBench, "displaybench");

}  // namespace demo
