// Draws many rotating atlas pictures on the 960x540 stage offscreen and reports the frame rate
// and the CPU cost of a frame.
//
//   engine-bench [--sprites N] [--size PX] [--frames N] [--null] [--find60] [--seed N] [--unfinished]
//
// --unfinished times each frame up to its swap only, the way SDL's testsprite2 times its frames,
// for a comparison with it on equal terms (bench/sprites-vs-sdl).

#include <GLES2/gl2.h>
#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlPainter.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/Viewport.h"

using namespace engine;

namespace {

constexpr int kPictures = 60;
constexpr float kStageW = 960, kStageH = 540;
constexpr double kQuarterTurn = M_PI / 2;

struct Options {
    int sprites = 1000;
    int size = 32;
    int frames = 300;
    bool null = false;
    bool find60 = false;
    bool unfinished = false;
    unsigned seed = 1;
};

// 60 rounded shapes (from squares with soft corners to discs) in all hues, packed on a grid
// with a pixel of clear space around each.
TextureAtlasPtr makeAtlas(int size) {
    const int cell = size + 2, columns = 8, rows = (kPictures + columns - 1) / columns;
    PixelData px(columns * cell, rows * cell, 0);
    std::vector<Rect> regions;
    for (int i = 0; i < kPictures; ++i) {
        int ox = (i % columns) * cell + 1, oy = (i / columns) * cell + 1;
        float hue = i / float(kPictures) * 6;
        auto channel = [&](float shift) {
            float k = std::fmod(hue + shift, 6.f);
            return 1 - std::max(0.f, std::min({k, 4 - k, 1.f}));
        };
        float r = channel(5), g = channel(3), b = channel(1);
        float radius = size * (0.15f + 0.35f * float(i % 5) / 4);  // the last of five is a disc
        float half = size / 2.f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Signed distance to a rounded square, for soft edges.
                float qx = std::fabs(x + 0.5f - half) - (half - radius);
                float qy = std::fabs(y + 0.5f - half) - (half - radius);
                float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
                float d = outside + std::min(std::max(qx, qy), 0.f) - radius;
                float a = std::clamp(0.5f - d, 0.f, 1.f);
                float shade = d > -2.5f ? 0.6f : 1.f;  // a darker rim
                auto c = [&](float v) { return std::uint32_t(std::lround(v * shade * 255)); };
                px.setPixel(ox + x, oy + y,
                            (std::uint32_t(std::lround(a * 255)) << 24) | (c(r) << 16) |
                                (c(g) << 8) | c(b));
            }
        }
        regions.push_back({float(ox), float(oy), float(size), float(size)});
    }
    auto atlas =
        std::make_shared<TextureAtlas>(Texture::fromPixels(std::move(px), 1, "bench atlas"));
    for (int i = 0; i < kPictures; ++i)
        atlas->addRegion("shape_" + std::to_string(100 + i), regions[i]);
    return atlas;
}

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Measure {
    double fps = 0, wallMs = 0, cpuMs = 0;
    int drawCalls = 0;
};

class Bench {
  public:
    explicit Bench(const Options& o) : options_(o), random_(o.seed) {
        if (!o.null) {
            GlContext::Options go;
            go.title = "engine-bench";
            go.width = int(kStageW);
            go.height = int(kStageH);
            go.mode = GlContext::WindowMode::Hidden;
            go.vsync = false;
            go.resizable = false;
            gl_ = std::make_unique<GlContext>(go);
            auto gp = std::make_unique<GlPainter>();
            auto size = gl_->drawableSize();
            gp->setViewport(Viewport::showAll(kStageW, kStageH, size.width, size.height));
            painter_ = std::move(gp);
        } else {
            painter_ = std::make_unique<NullPainter>();
        }
        stage_ = Stage::create(kStageW, kStageH);
        stage_->setColor(0x202830);
        layer_ = Sprite::create();
        stage_->addChild(layer_);
        pictures_ = makeAtlas(o.size)->getTextures("shape_");
    }
    ~Bench() {
        stage_->dispose();
        images_.clear();
        stage_.reset();
        painter_.reset();
        gl_.reset();
    }

    void addImages(int n) {
        std::uniform_int_distribution<int> pick(0, int(pictures_.size()) - 1);
        std::uniform_real_distribution<float> x(0, kStageW), y(0, kStageH), turn(-M_PI, M_PI);
        for (int i = 0; i < n; ++i) {
            auto image = Image::create(pictures_[std::size_t(pick(random_))]);
            image->alignPivot();
            image->setPosition(x(random_), y(random_));
            image->setRotation(turn(random_));
            layer_->addChild(image);
            images_.push_back(image);
        }
    }
    void removeImages(int n) {
        for (int i = 0; i < n && !images_.empty(); ++i) {
            images_.back()->removeFromParent(true);
            images_.pop_back();
        }
    }
    int count() const { return int(images_.size()); }

    // Runs `frames` frames; each turns every picture by the real time that passed.
    Measure run(int frames) {
        Measure m;
        auto last = std::chrono::steady_clock::now();
        auto start = last;
        double cpu0 = threadCpuMs();
        for (int f = 0; f < frames; ++f) {
            auto now = std::chrono::steady_clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            step(dt);
        }
        double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        m.wallMs = wall / frames;
        m.cpuMs = (threadCpuMs() - cpu0) / frames;
        m.fps = 1000 / m.wallMs;
        m.drawCalls = painter_->drawCalls();
        return m;
    }

    // The frame cost at the current count: the median of a few frames, so one stall of the
    // shared machine does not end the search.
    double medianFrameMs(int frames) {
        std::vector<double> ms;
        auto last = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            auto t0 = std::chrono::steady_clock::now();
            step(std::chrono::duration<double>(t0 - last).count());
            last = t0;
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
        std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
        return ms[ms.size() / 2];
    }

  private:
    void step(double dt) {
        const float turn = float(dt * kQuarterTurn);
        for (auto& image : images_) image->setRotation(image->rotation() + turn);
        stage_->advanceTime(dt);
        stage_->renderFrame(*painter_);
        // An offscreen swap waits for nothing: the software driver would still be drawing this
        // frame while the next is timed. Finished here, as the app finishes each frame headless.
        if (gl_) {
            if (!options_.unfinished) glFinish();
            gl_->swap();
        }
    }

    Options options_;
    std::mt19937 random_;
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<Painter> painter_;
    StagePtr stage_;
    std::shared_ptr<Sprite> layer_;
    std::vector<TexturePtr> pictures_;
    std::vector<ImagePtr> images_;
};

int parseInt(const char* text, const char* flag) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 10'000'000) {
        std::fprintf(stderr, "engine-bench: %s needs a whole number, not '%s'\n", flag, text);
        std::exit(2);
    }
    return int(v);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "engine-bench: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--sprites")
            o.sprites = parseInt(value(), "--sprites");
        else if (a == "--size")
            o.size = std::max(4, parseInt(value(), "--size"));
        else if (a == "--frames")
            o.frames = std::max(1, parseInt(value(), "--frames"));
        else if (a == "--seed")
            o.seed = unsigned(parseInt(value(), "--seed"));
        else if (a == "--null")
            o.null = true;
        else if (a == "--find60")
            o.find60 = true;
        else if (a == "--unfinished")
            o.unfinished = true;
        else {
            std::fprintf(stderr,
                         "usage: engine-bench [--sprites N] [--size PX] [--frames N] [--null] "
                         "[--find60] [--seed N] [--unfinished]\n");
            return 2;
        }
    }
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        Bench bench(o);
        const char* painterName = o.null ? "null" : "gles2";
        if (o.find60) {
            // Tens at a time while a frame still fits in a 60 Hz refresh (vsync is off). A coarse
            // pass in hundreds first finds the neighbourhood, so the tens start just below it.
            constexpr double budget = 1000.0 / 60;
            bench.addImages(10);
            bench.run(10);  // warm-up: texture upload, shaders
            auto climb = [&](int step) {
                double ms = bench.medianFrameMs(15);
                while (ms <= budget) {
                    bench.addImages(step);
                    ms = bench.medianFrameMs(15);
                }
                return ms;
            };
            climb(500);
            bench.removeImages(std::min(500, bench.count() - 10));
            double ms = climb(10);
            int holds = bench.count() - 10;
            std::printf(
                "painter %s, size %d px: 60 fps holds with %d images (%d: %.2f ms a frame)\n",
                painterName, o.size, holds, bench.count(), ms);
            return 0;
        }
        bench.addImages(o.sprites);
        bench.run(std::min(30, o.frames));  // warm-up
        Measure m = bench.run(o.frames);
        std::printf(
            "painter %s, %d images of %d px, %d frames: %.1f fps, %.3f ms a frame, "
            "%.3f ms CPU a frame, %d draw calls a frame\n",
            painterName, o.sprites, o.size, o.frames, m.fps, m.wallMs, m.cpuMs, m.drawCalls);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
