// Every particle configuration the product ships, each in its own cell; a touch moves the
// emitter of the cell it lands in.
#include <stdexcept>
#include <string>
#include <vector>

#include "DemoPages.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

// Lays out twelve particle systems in a grid of clipped cells, built from a table that pairs each
// configuration with a picture. Both files come from the data embedded in the program, and a
// missing one stops the page from being built. Every system is started and, when there is a stage,
// handed to its juggler, which also restarts the short bursts. Touch listeners and the restart
// timer hold the systems weakly, so neither keeps them alive.
struct Effect {
    const char* config;
    const char* picture;
    float seconds;  // bursts emit briefly and come again; 0 emits for ever
};

constexpr Effect kEffects[] = {
    {"sunColorful", "sun_particle", 0},
    {"sunOneColor", "sun_particle", 0},
    {"sun", "sun_particle", 0},
    {"balloons", "balloonTexture", 0},
    {"colorfulSpiral", "colorfulSpiral", 0},
    {"colorFireFlies", "bubbleTexture", 0},
    {"flyingStars", "Star", 0},
    {"particleBlueHole", "texture", 0},
    {"particleGreenHole", "texture", 0},
    {"drugs", "drugs_particle", 0.33f},
    {"explosion", "texture", 0.66f},
    {"smokeswirle", "smoke", 0.33f},
};

// The span only views the embedded bytes and copies nothing. A missing file throws with its name,
// such as "particles/smoke.png: not built into the program", rather than leaving an empty cell.
std::span<const std::uint8_t> embedded(const std::string& name) {
    auto file = engine::EmbeddedFiles::find(name);
    if (!file) throw std::runtime_error(name + ": not built into the program");
    return *file;
}

std::shared_ptr<engine::DisplayObject> makeParticles() {
    using namespace engine;
    auto page = Sprite::create();
    auto bg = Quad::create(960, 540, 0x1B2140);
    page->addChild(bg);
    constexpr float cellW = 240, cellH = 180;
    // Null when no stage exists. The page is still built then, but its systems are not added to a
    // juggler and the bursts are not repeated.
    Juggler* juggler = Stage::current() ? &Stage::current()->juggler() : nullptr;
    std::vector<std::pair<std::weak_ptr<ParticleSystem>, float>> bursts;
    // The count must match the table. Four columns of 240 and three rows of 180 fill 960 by 540;
    // entry 6 lands in column 2, row 1, at 480, 180.
    for (int i = 0; i < 12; ++i) {
        const Effect& e = kEffects[i];
        auto cell = Sprite::create();
        cell->setPosition((i % 4) * cellW, (i / 4) * cellH);
        cell->setClipRect(Rect{0, 0, cellW, cellH});
        // Adding the row number shifts the pattern by one on each row, giving a chequerboard:
        // entry 0 is even, and entry 4 below it gives 4 + 1, which is odd.
        auto frame = Quad::create(cellW - 4, cellH - 4, (i + i / 4) % 2 ? 0x232B52 : 0x2A335F);
        frame->setPosition(2, 2);
        cell->addChild(frame);

        std::string pex = std::string("particles/") + e.config + ".pex";
        std::string png = std::string("particles/") + e.picture + ".png";
        auto bytes = embedded(png);
        auto texture = Texture::fromPngMemory(bytes.data(), bytes.size(), 1, png);
        auto xml = embedded(pex);
        auto ps = ParticleSystem::fromXml(
            std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()), texture, pex);
        ps->setEmitterPosition(cellW / 2, cellH / 2);
        ps->setScale(0.7f);
        // The scaled emitter sits at 120 * 0.7 = 84 across, and the offset of 36 brings it back to
        // 120. Down the cell it is 63 + 27 = 90. The 0.3 is 1 minus the scale, so change both
        // together.
        ps->setPosition(cellW / 2 * 0.3f, cellH / 2 * 0.3f);  // the emitter stays centred
        ps->setName(e.config);
        if (e.seconds > 0) {
            ps->start(e.seconds);
            bursts.emplace_back(ps, e.seconds);
        } else {
            ps->start();
        }
        if (juggler) juggler->add(ps);
        cell->addChild(ps);

        auto label = text::TextField::create(cellW, 24, e.config, "Verdana", 14, 0xFFFFFF);
        label->setTouchable(false);
        label->setY(cellH - 26);
        cell->addChild(label);
        page->addChild(cell);

        std::weak_ptr<ParticleSystem> weak = ps;
        std::weak_ptr<Sprite> weakCell = cell;
        cell->addEventListener(Event::TOUCH, [weak, weakCell, burst = e.seconds](Event& ev) {
            auto p = weak.lock();
            auto c = weakCell.lock();
            if (!p || !c) return;
            auto& te = static_cast<TouchEvent&>(ev);
            auto touches = te.getTouches(c.get());
            if (touches.empty()) return;
            // Asking for the location in the system's own space takes its offset and scale into
            // account, so the emitter lands under the finger.
            Point at = touches.front()->getLocation(p.get());
            p->setEmitterPosition(at.x, at.y);
            // Only a new touch starts a burst; later phases just move the emitter. Endless effects
            // have a burst of 0 and are never restarted here.
            if (burst > 0 && touches.front()->phase == TouchPhase::Began) p->start(burst);
        });
    }
    // Bursts come again every two seconds.
    if (juggler)
        juggler->repeatCall(*page, 2.0, [bursts] {
            for (auto& [weak, seconds] : bursts)
                if (auto p = weak.lock()) p->start(seconds);
        });
    return page;
}

}  // namespace
DEMO_PAGE(makeParticles, "particles");
}  // namespace demo
