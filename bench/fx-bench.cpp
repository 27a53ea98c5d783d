// Filters and particles under loads like the product's screens, offscreen:
//   fx-bench [frames]
// (a) a shadow on a still object: how often it is rendered again;
// (b) a main-menu-like load: one full-stage drop shadow over a container of 15 moving pictures,
//     plus one particle system;
// (c) a slide-out-like load: 20 drop-shadowed buttons on a sliding panel, 4 particle systems.
#include <GLES2/gl2.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/testing/Harness.h"

// Heap allocations, to show that steady frames make none. Not counted under the sanitizers,
// which bring their own allocator.
static std::atomic<long> gAllocations{0};
#ifndef __SANITIZE_ADDRESS__
// The array and nothrow forms of new end up here by default, so they are counted too. A request
// for zero bytes asks malloc for one, because malloc(0) may return null, which would be thrown as
// out of memory.
__attribute__((noinline)) void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
// Compilers may call this sized form instead of the plain one. Both must be replaced together so
// that malloc's memory goes back to free; the size is not needed.
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

using namespace engine;

// Draws a filled disc of diameter n whose rim fades over about one pixel: alpha is the distance
// left to the rim, clamped to 0..1. With n = 32, pixel (0, 16) lies 15.51 from the middle, so it
// gets 0.49 of the alpha, and the corners get none.
TexturePtr disc(int n, std::uint32_t argb) {
    PixelData px(n, n, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The half pixel measures from pixel centres, which keeps the disc symmetric for even
            // n.
            float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
            float a = std::clamp(n / 2.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            // Only alpha is scaled; the colour bits stay whole even where the pixel is fully
            // transparent.
            px.setPixel(x, y, (std::uint32_t(a * (argb >> 24)) << 24) | (argb & 0xFFFFFF));
        }
    return Texture::fromPixels(std::move(px));
}

// A warm additive glow of 160 particles, like the menu's sun.
ParticleSystemPtr glow(float x, float y) {
    ParticleConfig c;
    c.maxParticles = 160;
    c.lifespan = 1;
    c.lifespanVariance = 0.4f;
    c.speed = 90;
    c.speedVariance = 40;
    c.emitAngleVariance = 180;
    c.radialAcceleration = -20;
    c.startSize = 48;
    c.startSizeVariance = 16;
    c.endSize = 8;
    c.startColor = {0.9f, 0.6f, 0.5f, 0.9f};
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0.1f};
    c.endColor = {0.8f, 0.4f, 0.7f, 0};
    c.blendFactorSource = 770;
    c.blendFactorDestination = 1;
    // Built on the first call and shared by all later systems.
    static TexturePtr tex = disc(32, 0xFFFFFFFF);
    auto ps = ParticleSystem::create(c, tex);
    ps->setEmitterPosition(x, y);
    ps->start();
    return ps;
}

// Averages per measured frame, with the warm-up left out.
struct Result {
    double ms = 0;
    double drawCalls = 0, allocations = 0;
};

// Plays one load and averages it. In a frame, step moves the objects, the harness advances the
// logic, then the stage is drawn. frames must be at least 1, since the totals are divided by it.
Result run(testing::Harness& h, int frames, const std::function<void(int)>& step) {
    // Warm up: textures, programs, particle pools, filter textures.
    for (int i = 0; i < 30; ++i) {
        step(i);
        h.frames(1);
        h.stage().renderFrame(h.painter());
    }
    // Waits for the GL work queued by the warm-up, so that it is not charged to the measured time.
    glFinish();
    long allocs = gAllocations;
    long calls = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // The index carries on from the warm-up, so moving objects do not jump when timing starts.
        step(30 + i);
        h.frames(1);
        h.stage().renderFrame(h.painter());
        calls += h.painter().drawCalls();
    }
    // Drawing still queued belongs to the measured frames, so it must finish before the clock is
    // read.
    glFinish();
    auto t1 = std::chrono::steady_clock::now();
    Result r;
    r.ms = std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;
    r.drawCalls = double(calls) / frames;
    // A difference from the count taken after the warm-up; under the address sanitizer it stays 0.
    r.allocations = double(gAllocations - allocs) / frames;
    return r;
}

void print(const char* name, const Result& r, const std::string& extra) {
    std::printf("%-34s %7.1f fps  %6.2f ms/frame  %5.1f draw calls  %5.2f allocs/frame  %s\n", name,
                1000 / r.ms, r.ms, r.drawCalls, r.allocations, extra.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    std::printf("fx-bench: %d frames each, 960 x 540 offscreen\n", frames);

    {  // (a) a still object under a shadow
        testing::Harness h(testing::Harness::Painting::Gl);
        auto box = Sprite::create();
        for (int i = 0; i < 15; ++i) {
            // The step brightens red and green without carrying into the next channel: the last
            // quad, i = 14, is 0xBCECC0.
            auto q = Quad::create(120, 80, 0x3060C0 + i * 0x0a0a00);
            q->setPosition(40 + (i % 5) * 180.f, 60 + (i / 5) * 150.f);
            box->addChild(q);
        }
        auto shadow = DropShadowFilter::create(12, 0.785f, 0, 0.5f, 1, 0.5f);
        box->setFilter(shadow);
        h.stage().addChild(box);
        // Nothing moves here, so the filter's counters show how well its rendered result is
        // reused.
        Result r = run(h, frames, [](int) {});
        print("(a) still object, shadow", r,
              "renders " + std::to_string(shadow->renderCount()) + ", passes " +
                  std::to_string(shadow->processCount()) + " in " + std::to_string(frames + 30) +
                  " frames");
    }
    {  // (b) main menu
        testing::Harness h(testing::Harness::Painting::Gl);
        auto menu = Sprite::create();
        auto sun = glow(140, 150);
        // The particles sit inside the filtered container, so they are part of what the shadow has
        // to cover.
        menu->addChild(sun);
        h.stage().juggler().add(sun);
        std::vector<ImagePtr> pics;
        auto tex = disc(200, 0xFFF0C040);
        for (int i = 0; i < 15; ++i) {
            auto img = Image::create(tex);
            img->alignPivot();
            img->setScale(0.5f + 0.05f * i);
            menu->addChild(img);
            pics.push_back(img);
        }
        auto shadow = DropShadowFilter::create(12, 0.785f, 0, 0.5f, 1, 0.5f);
        menu->setFilter(shadow);
        h.stage().addChild(menu);
        // Sixty frames count as one second of motion, whatever the real speed. Adding i to the
        // angle gives the pictures different phases, so they do not move in step.
        Result r = run(h, frames, [&](int f) {
            for (int i = 0; i < 15; ++i) {
                float t = f / 60.f;
                pics[i]->setPosition(100 + (i % 5) * 190 + 12 * std::sin(t * 1.3f + i),
                                     110 + (i / 5) * 160 + 9 * std::cos(t * 1.1f + i));
                pics[i]->setRotation(0.1f * std::sin(t + i));
            }
        });
        print("(b) main menu: shadow + 15 + 1 ps", r,
              "renders/frame " + std::to_string(double(shadow->renderCount()) / (frames + 30)));
    }
    {  // (c) slide-out
        testing::Harness h(testing::Harness::Painting::Gl);
        auto panel = Sprite::create();
        panel->addChild(Quad::create(900, 500, 0xC6AA8D));
        auto tex = disc(64, 0xFF40A0E0);
        std::vector<std::shared_ptr<DropShadowFilter>> shadows;
        for (int i = 0; i < 20; ++i) {
            auto b = Image::create(tex);
            b->setPosition(40 + (i % 5) * 170.f, 40 + (i / 5) * 110.f);
            // One filter per button, so the render counts must be summed at the end.
            auto s = DropShadowFilter::create(8, 0.785f, 0, 0.5f, 1, 0.5f);
            b->setFilter(s);
            shadows.push_back(s);
            panel->addChild(b);
        }
        h.stage().addChild(panel);
        for (int i = 0; i < 4; ++i) {
            auto ps = glow(120 + i * 240.f, 270);
            // Added to the stage after the panel, not to the panel, so the glows stay in place
            // while it slides.
            h.stage().addChild(ps);
            h.stage().juggler().add(ps);
        }
        // x runs from -400 at f = 0 to 0 at f = 60 and back at f = 120; the absolute value makes
        // the next half wave repeat the same path.
        Result r = run(h, frames, [&](int f) {
            // Slides in and out over two seconds.
            panel->setX(-400 + 400 * std::abs(std::sin(f / 120.0f * 3.14159f)));
            panel->setY(20);
        });
        int renders = 0;
        for (auto& s : shadows) renders += s->renderCount();
        // The sum includes the 30 warm-up frames; a total of 20 would mean an average of one
        // render per button.
        print("(c) slide-out: 20 shadows + 4 ps", r,
              "button renders " + std::to_string(renders) + " in " + std::to_string(frames + 30) +
                  " frames");
    }
    return 0;
}
