// A frame animation: a picture that steps through a row of frames at a steady rate, like a
// flip book, next to the same frames shown side by side.
#include <cmath>
#include <numbers>
#include <vector>

#include "DemoPages.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

constexpr int kFrames = 12;

// Frame i: a sun whose rays have turned by i twelfths of a turn between two rays.
engine::TexturePtr sunFrame(int i) {
    const float phase = static_cast<float>(i) / kFrames;
    return drawDiscTexture(128, "demo-sun-frame", [phase](float dx, float dy, float d, std::uint8_t* p) {
        const float angle = std::atan2(dy, dx) / (2 * std::numbers::pi_v<float>) * 8 + phase;
        const bool ray = d > 34 && d < 60 && std::fabs(angle - std::round(angle)) < 0.18f;
        const bool core = d < 32;
        p[0] = 255;
        p[1] = core ? 210 : 160;
        p[2] = 40;
        p[3] = (core || ray) ? 255 : 0;
    });
}

std::shared_ptr<engine::DisplayObject> makeMovieClip() {
    using namespace engine;
    auto page = makePageFrame("Movie clip: twelve frames a second", 0x3C78B4, 0x9CC8E8);
    std::vector<TexturePtr> frames;
    for (int i = 0; i < kFrames; ++i) frames.push_back(sunFrame(i));
    for (int i = 0; i < kFrames; ++i) {
        auto still = Image::create(frames[static_cast<std::size_t>(i)]);
        still->setScale(0.55f);
        still->setPosition(20 + i * 77.f, 400);
        page->addChild(still);
    }
    auto clip = Image::create(frames[0]);
    clip->alignPivot();
    clip->setScale(2);
    clip->setPosition(480, 220);
    page->addChild(clip);
    auto label = text::TextField::create(300, 30, "frame 1", "Verdana", 20, 0xFFFFFF);
    label->setPosition(330, 350);
    page->addChild(label);
    std::weak_ptr<Image> weakClip = clip;
    std::weak_ptr<text::TextField> weakLabel = label;
    auto current = std::make_shared<int>(0);
    juggler().repeatCall(*clip, 1.0 / 12, [weakClip, weakLabel, frames, current] {
        auto c = weakClip.lock();
        if (!c) return;
        *current = (*current + 1) % kFrames;
        c->setTexture(frames[static_cast<std::size_t>(*current)]);
        if (auto l = weakLabel.lock()) l->setText("frame " + std::to_string(*current + 1));
    });
    return page;
}

}  // namespace

DEMO_PAGE(makeMovieClip, "movieclip");

}  // namespace demo
