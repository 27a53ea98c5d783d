// Animations: one ball per easing, each sliding to the right and back for ever, and a delayed
// call that blinks a lamp every second.
#include "DemoPages.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

std::shared_ptr<engine::DisplayObject> makeAnimations() {
    using namespace engine;
    auto page = makePageFrame("Animations", 0x5C3A1E, 0x22140A);
    auto ball = drawDiscTexture(36, "demo-ball", [](float dx, float dy, float d, std::uint8_t* p) {
        // The shade falls from 1 at the top left to about 0.7 at the bottom right rim, where (dx +
        // dy) / 36 reaches about 0.7 and the added 0.3 brings the clamp to its upper limit.
        float shade = 1 - 0.3f * std::clamp((dx + dy) / 36 + 0.3f, 0.f, 1.f);
        p[0] = static_cast<std::uint8_t>(255 * shade);
        p[1] = static_cast<std::uint8_t>(170 * shade);
        p[2] = static_cast<std::uint8_t>(60 * shade);
        // Alpha is full up to 16.5 pixels from the centre and fades to zero at 17.5, which smooths
        // the rim.
        p[3] = static_cast<std::uint8_t>(std::clamp(17.5f - d, 0.f, 1.f) * 255);
    });
    const char* easings[] = {"linear",       "easeOutQuad",  "easeInOutSine", "easeOutQuart",
                             "easeOutBack",  "easeOutElastic", "easeOutBounce", "easeInBack"};
    float y = 80;
    for (const char* easing : easings) {
        auto label = text::TextField::create(180, 30, easing, "Verdana", 16, 0xFFFFFF);
        label->setHAlign(text::HAlign::Left);
        label->setPosition(20, y);
        page->addChild(label);
        auto img = Image::create(ball);
        img->alignPivot();
        img->setPosition(230, y + 15);
        page->addChild(img);
        auto tween = juggler().tween(img, 2.0, {{"x", 900}}, easing);
        // The count of 0 stands for no end; with reverse on, every second pass runs back from 900
        // to 230, so a full cycle takes 4 seconds.
        tween->setRepeatCount(0);
        tween->setReverse(true);
        y += 52;
    }
    auto lamp = Quad::create(40, 40, 0x40FF40);
    lamp->setPosition(880, 20);
    page->addChild(lamp);
    // The callback holds the lamp weakly, so a pending call can't keep it alive and does nothing
    // once the lamp is gone.
    std::weak_ptr<Quad> weakLamp = lamp;
    juggler().repeatCall(*lamp, 1.0, [weakLamp] {
        if (auto l = weakLamp.lock()) l->setVisible(!l->visible());
    });
    return page;
}

}  // namespace

DEMO_PAGE(makeAnimations, "animations");

}  // namespace demo
