// A custom hit test: a round button reacts only inside its circle, never in the corners of its
// square picture.
#include <cmath>

#include "DemoPages.h"
#include "engine/ui/Button.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

// A picture button whose touchable area is the disc inside its square.
class RoundButton : public engine::ui::Button {
public:
    static std::shared_ptr<RoundButton> create(engine::TexturePtr texture) {
        auto b = std::shared_ptr<RoundButton>(new RoundButton(std::move(texture)));
        b->setUp();
        return b;
    }
    engine::DisplayObject* hitTest(engine::Point local) override {
        if (!visible() || !touchable()) return nullptr;
        const float r = upState()->width() / 2;
        const float dx = local.x - r, dy = local.y - r;
        return dx * dx + dy * dy <= r * r ? this : nullptr;
    }

private:
    explicit RoundButton(engine::TexturePtr texture)
        : engine::ui::Button(std::move(texture), {}, nullptr, nullptr, nullptr) {}
};

std::shared_ptr<engine::DisplayObject> makeHitTest() {
    using namespace engine;
    auto page = makePageFrame("Custom hit-test: only the disc reacts", 0x2A4A2A, 0x0C180C);
    auto disc = drawDiscTexture(240, "demo-round", [](float dx, float dy, float d, std::uint8_t* p) {
        bool inside = d < 119;
        p[0] = inside ? 240 : 80;
        p[1] = inside ? 90 : 80;
        p[2] = inside ? 90 : 80;
        (void)dx;
        (void)dy;
        p[3] = inside ? 255 : 90;  // the corners show, but do not react
    });
    auto button = RoundButton::create(disc);
    button->setName("");
    button->setPosition(360, 150);
    page->addChild(button);
    auto status = text::TextField::create(600, 40, "Touch the disc, then a grey corner", "Verdana", 22,
                                          0xFFFFFF);
    status->setPosition(180, 430);
    page->addChild(status);
    std::weak_ptr<text::TextField> weak = status;
    int hits = 0;
    button->addEventListener(Event::TRIGGERED, [weak, hits](Event& e) mutable {
        e.stopPropagation();
        if (auto s = weak.lock()) s->setText("Hits inside the disc: " + std::to_string(++hits));
    });
    return page;
}

}  // namespace

DEMO_PAGE(makeHitTest, "hittest");

}  // namespace demo
