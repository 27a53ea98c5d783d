// Every filter of the engine on the same little picture, the animated ones moving.
#include <cmath>
#include <numbers>
#include <string>

#include "DemoPages.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/filters/BlurFilter.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/filters/DisplacementMapFilter.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/filters/LineGlitchFilter.h"
#include "engine/filters/NoiseFilter.h"
#include "engine/filters/SineWaveFilter.h"
#include "engine/filters/SpotlightFilter.h"
#include "engine/filters/VideoTapeFilter.h"
#include "engine/filters/PerlinNoise.h"
#include "engine/text/TextField.h"

namespace demo {
namespace {

using namespace engine;

// A small scene to filter: a striped card with a ball on it.
SpritePtr makePicture(const TexturePtr& ball) {
    // Each call builds a new sprite, since every cell needs its own position and filter, while the
    // ball texture is shared. The stripes start at y = 12, 36, 60, 84 and 108 on the 120-unit
    // card.
    auto pic = Sprite::create();
    auto card = Quad::create(220, 120, 0xFFFFFF);
    card->setVertexColor(0, 0xFF9A3C);
    card->setVertexColor(1, 0xFFD23C);
    card->setVertexColor(2, 0x3CA0FF);
    card->setVertexColor(3, 0x7C5CFF);
    pic->addChild(card);
    for (int i = 0; i < 5; ++i) {
        auto stripe = Quad::create(220, 6, 0xFFFFFF);
        stripe->setAlpha(0.5f);
        stripe->setY(12 + i * 24.f);
        pic->addChild(stripe);
    }
    auto img = Image::create(ball);
    img->setPosition(80, 20);
    pic->addChild(img);
    return pic;
}

// The filters are created first and kept in variables of their own types, because the frame
// listener needs setters that the common base pointer in the table doesn't offer.
std::shared_ptr<DisplayObject> makeFilters() {
    auto page = Sprite::create();
    page->addChild(Quad::create(960, 540, 0xEFF3F8));
    auto ball =
        drawDiscTexture(80, "filters-ball", [](float dx, float dy, float d, std::uint8_t* p) {
            float a = std::clamp(39.5f - d, 0.f, 1.f);
            float shade = 1 - 0.4f * std::clamp((dx + dy) / 80 + 0.4f, 0.f, 1.f);
            p[0] = static_cast<std::uint8_t>(60 * shade);
            p[1] = static_cast<std::uint8_t>(200 * shade);
            p[2] = static_cast<std::uint8_t>(90 * shade);
            p[3] = static_cast<std::uint8_t>(a * 255);
        });

    // Water-like map: stitched noise, twice as high so it can scroll without a seam.
    PixelData noise = PerlinNoise::bitmap(220, 120, 110, 12, 2, 5, true);
    PixelData mapPixels(220, 240);
    // Both copies go in as whole rows, which works because the noise and the map share a width of
    // 220. Row r and row r + 120 of the map are therefore identical.
    std::copy(noise.rgba.begin(), noise.rgba.end(), mapPixels.rgba.begin());
    std::copy(noise.rgba.begin(), noise.rgba.end(), mapPixels.rgba.begin() + noise.rgba.size());
    auto map = Texture::fromPixels(std::move(mapPixels), 1, "filters-water");

    auto blur = BlurFilter::create(1, 1, 0.5f);
    auto shadow = DropShadowFilter::create(12, 0.785f, 0x000000, 0.5f, 1, 0.5f);
    auto tint = ColorMatrixFilter::create();
    auto water = DisplacementMapFilter::create(map, DisplacementMapFilter::Channel::Red,
                                               DisplacementMapFilter::Channel::Red, 40, 5);
    auto spot = SpotlightFilter::create(0.5f, 0.5f, 0.01f, 4);
    auto glitch = LineGlitchFilter::create(6, 45, 0.1f);
    auto tape = VideoTapeFilter::create();
    auto wave = SineWaveFilter::create(15, 10, 22);
    auto noisy = NoiseFilter::create(0.25f);
    std::pair<const char*, std::shared_ptr<DisplayFilter>> cells[] = {
        {"blur", blur},
        {"drop shadow", shadow},
        {"colour matrix tint", tint},
        {"displacement map", water},
        {"spotlight", spot},
        {"line glitch", glitch},
        {"video tape", tape},
        {"sine wave", wave},
        {"noise", noisy},
    };
    // The 9 must match the number of entries in the table. Cells fill three columns: cell 8 lands
    // at x = 50 + 2 * 310 = 670 and y = 22 + 2 * 175 = 372.
    for (int i = 0; i < 9; ++i) {
        auto pic = makePicture(ball);
        pic->setPosition(50 + (i % 3) * 310.f, 22 + (i / 3) * 175.f);
        pic->setFilter(cells[i].second);
        page->addChild(pic);
        auto label = text::TextField::create(220, 22, cells[i].first, "Verdana", 14, 0x22304A);
        label->setPosition(pic->x(), pic->y() + 126);
        label->setTouchable(false);
        // The label is a child of the page, not of the picture, so the filter leaves it readable.
        page->addChild(label);
    }

    double t = 0;
    float offset = 0;
    // The lambda takes copies of t and offset, and mutable lets it advance them from frame to
    // frame. It also shares ownership of the filters it changes, but it doesn't capture the page,
    // which would keep itself alive through its own listener.
    page->addEventListener(Event::ENTER_FRAME, [=](Event& e) mutable {
        double dt = static_cast<EnterFrameEvent&>(e).passedTime();
        t += dt;
        // s swings between 0 and 1 in about 4.8 seconds and drives three filters together: the
        // radius runs from 0.01 to 0.7, the glitch distance from 0 to 0.1 and the wave amplitude
        // from 4 to 20.
        float s = static_cast<float>(0.5 + 0.5 * std::sin(t * 1.3));
        spot->setRadius(0.01f + 0.69f * s);
        glitch->setDistance(0.1f * s);
        wave->setAmplitude(4 + 16 * s);
        // Colour changes build on the matrix already there, so without the reset each frame's hue
        // and tint would pile up on the last one's.
        tint->reset();
        // The hue value climbs from -1 to 1 in 10 seconds and then starts again.
        tint->adjustHue(static_cast<float>(std::fmod(t * 0.2, 2.0)) - 1);
        tint->tint(0xFF4060, 0.5f);
        // Ripples scroll down 20 units a second and wrap without a seam.
        offset += static_cast<float>(20 * dt);
        // Subtracting one copy's height, rather than setting zero, keeps the fraction of a step
        // beyond 120, so the scroll doesn't jerk every 6 seconds.
        if (offset > 120) offset -= 120;
        // The map's top moves from -120 to 0. At either end the same noise rows lie over the
        // picture, and in between the 240-unit map still covers all 120 units of it.
        water->setMapPoint({0, offset - 120});
    });
    return page;
}

}  // namespace
DEMO_PAGE(makeFilters, "filters");
}  // namespace demo
