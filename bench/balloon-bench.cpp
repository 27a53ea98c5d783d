// Balloon Pop frame times, drawn offscreen at 960x540 on the real clock:
//   LP_NUM_THREADS=2 taskset -c 0,1 build-release/balloon-bench [seconds-at-defaults] [seconds-at-500]
// (a) the defaults (41 balloons a wave, every second one see-through);
// (b) 500 balloons with see-through balloons and the target effect following a moving finger,
//     timed from the first balloon until the wave is full and a little beyond.
// Frames are paced by the wall clock as a display's vertical sync would pace them (one every
// 1/60 s, or later when one takes longer); each advances the scene by the real time since the
// last, draws, and waits for the GPU. The figures are each frame's own work time.
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "activities/balloons/PlimsyBalloons.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/Painter.h"
#include "engine/runtime/FrameQueue.h"
#include "engine/runtime/RecordingSoundSystem.h"
#include "engine/testing/Harness.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"

namespace {

struct Figures {
    int frames = 0;
    double p50 = 0, p95 = 0, p99 = 0, max = 0;
    std::size_t balloons = 0;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::ceil(p * v.size())) - 1;
    return v[std::min(i, v.size() - 1)];
}

Figures play(engine::testing::Harness& h, double seconds, bool finger) {
    auto scene = scenes::PlimsyBalloons::create();
    h.stage().addChild(scene);
    using clock = std::chrono::steady_clock;
    std::vector<double> ms;
    constexpr double kFrame = 1.0 / 60;
    double dt = kFrame, t = 0;
    if (finger) h.touches().enqueue(1, engine::TouchPhase::Began, 480, 270);
    auto last = clock::now();
    while (t < seconds) {
        const auto t0 = clock::now();
        dt = std::chrono::duration<double>(t0 - last).count();
        if (dt <= 0) dt = kFrame;
        last = t0;
        if (finger)
            h.touches().enqueue(1, engine::TouchPhase::Moved,
                                static_cast<float>(480 + 300 * std::sin(t)),
                                static_cast<float>(270 + 150 * std::cos(t * 1.3)));
        h.touches().advanceTime(dt);
        h.stage().advanceTime(dt);
        h.stage().renderFrame(h.painter());
        glFinish();
        const double took = std::chrono::duration<double>(clock::now() - t0).count();
        ms.push_back(took * 1000);
        t += dt;
        if (took < kFrame) std::this_thread::sleep_until(t0 + std::chrono::duration<double>(kFrame));
    }
    Figures f;
    f.frames = static_cast<int>(ms.size());
    f.p50 = percentile(ms, 0.50);
    f.p95 = percentile(ms, 0.95);
    f.p99 = percentile(ms, 0.99);
    f.max = *std::max_element(ms.begin(), ms.end());
    f.balloons = scene->balloons().size();
    scene->removeFromParent(true);
    h.stage().advanceTime(1.0 / 60);
    return f;
}

void print(const char* what, const Figures& f) {
    std::printf("%-44s frames %5d  p50 %6.2f ms  p95 %6.2f ms  p99 %6.2f ms  max %6.2f ms  (%zu balloons)\n",
                what, f.frames, f.p50, f.p95, f.p99, f.max, f.balloons);
}

}  // namespace

int main(int argc, char** argv) {
    const double defaultsSeconds = argc > 1 ? std::atof(argv[1]) : 20;
    const double manySeconds = argc > 2 ? std::atof(argv[2]) : 55;

    engine::testing::Harness h(engine::testing::Harness::Painting::Gl, 960, 540);
    Settings::open(h.dataDir());
    Settings::setDefaults();
    Settings::setDefaultUsers();
    Settings::setDefaultCounts();
    Settings::balloonPopCount(5);  // not the first visit: no introduction
    Settings::slideOutCount(5);
    engine::FrameQueue frames;
    engine::RecordingSoundSystem sounds(frames, 8);
    utils::SoundManager::getInstance().useSystem(&sounds);

    print("Balloon Pop, defaults", play(h, defaultsSeconds, false));

    Settings::balloonsMax(500);
    Settings::hasTransparentBallons(true);
    Settings::hasBalloonParticle(true);
    print("Balloon Pop, 500, see-through, target effect", play(h, manySeconds, true));

    utils::SoundManager::getInstance().useSystem(nullptr);
    Settings::close();
    return 0;
}
