// Ten Finger Paint under its heaviest load, offscreen at 960 x 540 on the wall clock:
//   paint-bench [frames]
// Ten fingers move every frame with the largest brush (size 9) and both sparkle effects on.
// Each frame is timed from the touches to the finished drawing (glFinish): the touch event with
// its prints into the painting, the frame's logic and particles, and drawing the stage.
// Two runs: fingers circling at a child's pace, and fast sweeps that need gap filling.
// The painting is saved as the app saves it (at the latest every few seconds while fingers never
// rest): a frame reads it back, at its start when its own prints are still being drawn, and
// hands it to the writer thread, which encodes and writes it while later frames are drawn. The
// frames that read it and those drawn while the writer works are given apart, with the time
// from the handing over until the file is on the disk.
// As a small machine would run it: LP_NUM_THREADS=2 taskset -c 0,1 build-release/paint-bench
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "activities/paint/TenFingerPaint.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Painter.h"
#include "engine/testing/Harness.h"
#include "settings/Settings.h"
#include "utils/PaintingFiles.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double p50, p95, p99, max, mean;
    int saves = 0, deferred = 0, writing = 0;
    double readMax = 0, writingMax = 0, writingP95 = 0, onDiskMax = 0;
};

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * (v.size() - 1) + 0.5))];
}

// `speed`: how far round its circle a finger goes in a frame (radians).
Figures run(engine::testing::Harness& h, int frames, float speed) {
    auto scene = scenes::TenFingerPaint::create();
    h.stage().addChild(scene);
    auto fingerAt = [&](int f, int frame, float& x, float& y) {
        float a = frame * speed + f * 0.628f;
        float r = 120 + 14 * f;
        x = 480 + r * std::cos(a) * 1.6f;
        y = 270 + r * std::sin(a);
    };
    float x, y;
    for (int f = 0; f < 10; ++f) {
        fingerAt(f, 0, x, y);
        h.injectTouch(f + 1, engine::TouchPhase::Began, x, y);
    }
    std::vector<double> ms, whileWriting;
    ms.reserve(frames);
    auto& files = utils::PaintingFiles::current();
    int saves = 0, deferred = 0;
    double readMax = 0, onDiskMax = 0;
    const int savesAtStart = files.savesDone();
    int savesBefore = savesAtStart;
    std::vector<Clock::time_point> handedOver;
    for (int i = 1; i <= frames + 60; ++i) {
        const bool unsaved = scene->hasUnsavedPaint();
        const bool pending = scene->isSavePending();
        const bool writing = files.isWriting();
        auto t0 = Clock::now();
        for (int f = 0; f < 10; ++f) {
            fingerAt(f, i, x, y);
            h.injectTouch(f + 1, engine::TouchPhase::Moved, x, y);
        }
        h.frames(1);
        h.stage().renderFrame(h.painter());
        glFinish();
        auto t1 = Clock::now();
        const bool read = unsaved && !scene->hasUnsavedPaint() && !scene->isSavePending();
        if (read || (pending && !scene->isSavePending())) handedOver.push_back(t1);
        for (int done = files.savesDone(); savesBefore < done; ++savesBefore)
            if (std::size_t(savesBefore - savesAtStart) < handedOver.size())
                onDiskMax = std::max(onDiskMax,
                                     std::chrono::duration<double, std::milli>(
                                         t1 - handedOver[std::size_t(savesBefore - savesAtStart)])
                                         .count());
        if (i <= 60) continue;
        const double t = std::chrono::duration<double, std::milli>(t1 - t0).count();
        ms.push_back(t);
        if (read || (pending && !scene->isSavePending())) {
            // This frame read the painting back and handed it to the writer.
            ++saves;
            deferred += pending;
            readMax = std::max(readMax, t);
        } else if (writing) {
            whileWriting.push_back(t);
        }
    }
    Figures out{percentile(ms, 0.5), percentile(ms, 0.95), percentile(ms, 0.99),
                *std::max_element(ms.begin(), ms.end()), 0};
    out.saves = saves;
    out.deferred = deferred;
    out.readMax = readMax;
    out.onDiskMax = onDiskMax;
    out.writing = int(whileWriting.size());
    if (!whileWriting.empty()) {
        out.writingMax = *std::max_element(whileWriting.begin(), whileWriting.end());
        out.writingP95 = percentile(whileWriting, 0.95);
    }
    for (double v : ms) out.mean += v / ms.size();
    for (int f = 0; f < 10; ++f) h.injectTouch(f + 1, engine::TouchPhase::Ended, x, y);
    h.frames(1);
    std::printf("  effects: %d + %d particles at the end, a copy of the painting taken: %s\n",
                scene->firstEffect() ? scene->firstEffect()->numParticles() : 0,
                scene->secondEffect() ? scene->secondEffect()->numParticles() : 0,
                scene->canvas().hasCopy() ? "yes" : "no");
    scene->removeFromParent(true);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(60, std::atoi(argv[1])) : 3000;
    engine::testing::Harness h{engine::testing::Harness::Painting::Gl};
    Settings::open(h.dataDir());
    Settings::setDefaults();
    Settings::setDefaultCounts();
    Settings::paintCount(5);  // no introduction over the board
    Settings::brushSize(9);
    Settings::hasPaintParticle(true);
    Settings::hasPaintRandomColors(true);

    std::printf("paint-bench: %d frames a run, 960x540, brush size 9, both sparkle effects on\n",
                frames);
    struct Run {
        const char* name;
        float speed;
    } runs[] = {{"circling fingers (about 20 units a frame)", 0.1f},
                {"fast sweeps (about 90 units a frame, gaps filled)", 0.45f}};
    for (const Run& r : runs) {
        std::printf("%s\n", r.name);
        Figures f = run(h, frames, r.speed);
        std::printf("  frame ms: p50 %.2f  p95 %.2f  p99 %.2f  max %.2f  mean %.2f\n", f.p50, f.p95,
                    f.p99, f.max, f.mean);
        std::printf(
            "  saving: %d saves (%d read at the start of the next frame), the frames "
            "reading the painting max %.2f ms; %d frames while the writer worked: p95 "
            "%.2f  max %.2f ms; on the disk at most %.0f ms after the handing over\n",
            f.saves, f.deferred, f.readMax, f.writing, f.writingP95, f.writingMax, f.onDiskMax);
    }
    utils::PaintingFiles::shutDown();
    Settings::close();
    return 0;
}
