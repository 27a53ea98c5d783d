// Renders a page of 50 text fields and 30 controls offscreen and reports the frame rate and
// how much text work unchanged fields cost per frame (glyph rasterisations and layouts: 0).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/display/Stage.h"
#include "engine/render/Painter.h"
#include "engine/testing/Harness.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumericStepper.h"
#include "engine/ui/PickerList.h"
#include "engine/ui/Radio.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/ToggleSwitch.h"

using namespace engine;

// The fields and controls are built once, a first render fills whatever caches they need, and the
// counters are then read before and after the timed loop, so work done by that first render
// doesn't count against the per-frame figures.
int main(int argc, char** argv) {
    // atoi gives 0 for text that isn't a number, and max lifts that or a negative count to 1, so
    // the later divisions by frames can't divide by zero.
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    // This comes before the harness is built, and a driver already named in the environment is
    // kept.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    testing::Harness h(testing::Harness::Painting::Gl);
    Stage& stage = h.stage();
    for (int i = 0; i < 50; ++i) {
        auto f =
            text::TextField::create(180, 40, "Field " + std::to_string(i) + " <b>bold</b> text",
                                    i % 2 ? "Verdana" : "NoSuchFont", 14 + i % 5);
        // Field 49 lands at x = 10 + 4 * 190 = 770 and y = 10 + 9 * 30 = 280, so its 40 units end
        // at 320, where the controls begin.
        f->setPosition(10 + (i % 5) * 190.f, 10 + (i / 5) * 30.f);
        stage.addChild(f);
    }
    for (int i = 0; i < 30; ++i) {
        DisplayObjectPtr c;
        switch (i % 6) {
            case 0:
                c = ui::Button::create("Go " + std::to_string(i));
                break;
            case 1:
                c = ui::ToggleSwitch::create(i % 4 == 1);
                break;
            case 2:
                c = ui::Slider::create(0, 10, 1, i % 10, 150);
                break;
            case 3:
                c = ui::NumericStepper::create(0, 100, 1, i);
                break;
            case 4:
                c = ui::Radio::create("Radio " + std::to_string(i));
                break;
            default:
                c = ui::PickerList::create({"One", "Two"}, "Pick", 150);
                break;
        }
        c->setPosition(10 + (i % 6) * 158.f, 320 + (i / 6) * 44.f);
        stage.addChild(c);
    }
    auto& painter = h.painter();
    // Resetting first makes the count read after a call cover a single frame.
    auto renderOnce = [&] {
        painter.resetDrawCalls();
        stage.renderFrame(painter);
        painter.endFrame();
    };
    renderOnce();      // first frame: layouts and glyphs
    h.renderPixels();  // wait for the GPU once
    auto& reg = text::FontRegistry::instance();
    auto raster0 = reg.rasterisations();
    auto layout0 = text::TextLayout::layoutCount();
    auto t0 = std::chrono::steady_clock::now();
    int drawCalls = 0;
    for (int i = 0; i < frames; ++i) {
        h.frames(1);
        renderOnce();
        // Overwritten on each pass, so the report gives the last frame's draw calls, not an
        // average.
        drawCalls = painter.drawCalls();
    }
    h.renderPixels();  // include the GPU's work
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double raster = double(reg.rasterisations() - raster0) / frames;
    double layouts = double(text::TextLayout::layoutCount() - layout0) / frames;
    std::printf("text-bench: %d frames, %.1f fps (%.3f ms/frame), %d draw calls/frame\n", frames,
                frames / secs, secs * 1000 / frames, drawCalls);
    std::printf(
        "text-bench: per frame for unchanged fields: %.3f glyph rasterisations, %.3f layouts\n",
        raster, layouts);
    // One stray layout in 600 frames gives about 0.0017, which is enough for exit code 1; the
    // frame rate and draw calls don't affect the result.
    return raster == 0 && layouts == 0 ? 0 : 1;
}
