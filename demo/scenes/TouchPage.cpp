// Multitouch: every finger on the screen gets a ring with its number, and a trail of where it
// has been; the mouse is finger 0.
#include <map>

#include "DemoPages.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

// Gives each pressed finger a coloured ring with its id and drops small dots along its path. One
// touch listener on the page does the work, using a map from touch id to ring that lasts between
// events. A ring is made on the first event of a finger, moved on later ones and removed when the
// finger lifts, and the map's size gives the count shown.
std::shared_ptr<engine::DisplayObject> makeTouch() {
    using namespace engine;
    auto page = makePageFrame("Multitouch: put down every finger", 0x3A2A5C, 0x120A20);
    auto ring = drawDiscTexture(96, "demo-ring", [](float, float, float d, std::uint8_t* p) {
        // The edge is solid near radius 40 and fades outwards: 42 gives 1, 42.5 gives 0.5 and 43
        // gives 0. The inside is filled at a quarter opacity.
        float edge = std::clamp(3.f - std::fabs(d - 40), 0.f, 1.f);
        float fill = std::clamp(38.f - d, 0.f, 1.f) * 0.25f;
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(std::max(edge, fill) * 255);
    });
    auto markers = Sprite::create();
    // Rings appear right under the fingers, so they must not become touch targets themselves.
    markers->setTouchable(false);
    page->addChild(markers);
    auto count = text::TextField::create(400, 30, "fingers down: 0", "Verdana", 20, 0xFFFFFF);
    count->setPosition(280, 490);
    count->setTouchable(false);
    page->addChild(count);
    static const std::uint32_t colors[] = {0xFF5050, 0x50FF50, 0x5090FF, 0xFFFF50, 0xFF50FF,
                                           0x50FFFF, 0xFFA040, 0xA0FF40, 0x40A0FF, 0xFFFFFF};
    struct State {
        std::map<int, std::shared_ptr<Sprite>> marks;
    };
    auto state = std::make_shared<State>();
    std::weak_ptr<Sprite> weakPage = page, weakMarkers = markers;
    std::weak_ptr<text::TextField> weakCount = count;
    // Everything named inside is copied in, so use the weak pointer and not page itself: a shared
    // pointer here would make the page own itself through its listener. The state is shared, so
    // changes last from one event to the next.
    page->addEventListener(Event::TOUCH, [=](Event& e) {
        auto pageNow = weakPage.lock();
        auto layer = weakMarkers.lock();
        auto label = weakCount.lock();
        if (!pageNow || !layer || !label) return;
        for (const Touch* t : static_cast<TouchEvent&>(e).getTouches(pageNow.get())) {
            // Must come before the map lookup, which adds an entry for an unknown id; otherwise a
            // hovering mouse would count as a finger.
            if (t->phase == TouchPhase::Hover) continue;
            // A reference into the map, empty for a new finger, so assigning to it below stores
            // the ring.
            auto& mark = state->marks[t->id];
            if (t->phase == TouchPhase::Ended) {
                if (mark) mark->removeFromParent(true);
                state->marks.erase(t->id);
                continue;
            }
            if (!mark) {
                mark = Sprite::create();
                auto img = Image::create(ring);
                img->alignPivot();
                img->setColor(colors[static_cast<std::size_t>(t->id) % 10]);
                mark->addChild(img);
                auto id = text::TextField::create(60, 30, std::to_string(t->id), "Verdana", 22, 0xFFFFFF, true);
                // Half of 60 by 30, which centres the number on the ring.
                id->setPosition(-30, -15);
                mark->addChild(id);
                layer->addChild(mark);
            }
            mark->setPosition(t->globalX, t->globalY);
            // A dot left behind where the finger moved.
            auto dot = Quad::create(4, 4, colors[static_cast<std::size_t>(t->id) % 10]);
            dot->setPosition(t->globalX - 2, t->globalY - 2);
            dot->setAlpha(0.6f);
            // Index 0 puts the dot behind the rings.
            layer->addChildAt(dot, 0);
            if (layer->numChildren() > 600) layer->removeChildAt(0, true);
        }
        label->setText("fingers down: " + std::to_string(state->marks.size()));
    });
    return page;
}

}  // namespace

DEMO_PAGE(makeTouch, "multitouch");

}  // namespace demo
