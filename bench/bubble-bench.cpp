// Frame times of the three bubble games, drawn with the real GL painter at 960 x 540 on the
// real clock, while a finger pops a bubble twice a second:
//   bubble-bench [seconds per case | N frames per case, as "Nf"] [words of the case names]
// A fixed count of frames ("120f") and one case ("Top, heaviest") make a run whose work is the
// same every time, for an instruction count (valgrind --tool=callgrind) on a busy machine.
// Each case first fills its wave or board (the game's own steps, run without drawing), then
// measures every frame: the game's step, the drawing and the wait for the GPU. Run it as a
// small machine would: LP_NUM_THREADS=2 taskset -c 0,1 build-release/bubble-bench
// Beside the times it gives the millions of pixels a frame covers (the second after the timed
// frames, counted without drawing): those of the suns (drawn additively) and all the rest. The
// software rasteriser's frame time follows them.
#include <GLES2/gl2.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/bubbles/Bubble.h"
#include "activities/bubbles/PlimsyBubbleGame.h"
#include "activities/bubbles/PlimsyBubbleMatch.h"
#include "activities/bubbles/PlimsyBubblePop.h"
#include "activities/bubbles/PlimsyBubblePopTop.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/Painter.h"
#include "engine/runtime/FrameQueue.h"
#include "engine/runtime/RecordingSoundSystem.h"
#include "engine/testing/Harness.h"
#include "settings/Settings.h"
#include "utils/SoundManager.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    std::string name;
    std::function<void()> settings;
    std::function<scenes::ScenePtr()> make;
};

// As the screen benchmark takes the heaviest settings: the most and the largest bubbles, every
// effect on.
void heaviest() {
    Settings::bubblesMax(Settings::BUBBLES_MAX);
    Settings::bubbleSizeMax(Settings::BUBBLESIZE_MAX);
    Settings::hasParticleBubbles(true);
    Settings::hasColoredBubbles(true);
    Settings::hasBubbleParticle(true);
    Settings::hasBgMovment(true);
}

// The stage position of some bubble of the scene, for the popping finger.
bool someBubble(engine::DisplayObject& scene, engine::Point& at) {
    auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&scene);
    if (!c) return false;
    std::vector<engine::DisplayObject*> found;
    for (const auto& child : c->children()) {
        auto* b = dynamic_cast<sprites::bubbles::Bubble*>(child.get());
        if (b && b->x() > 20 && b->x() < 940 && b->y() > 20 && b->y() < 520 && !b->isCompleted())
            found.push_back(b);
    }
    if (found.empty()) return false;
    auto* b =
        found[static_cast<std::size_t>(engine::Random::below(static_cast<int>(found.size())))];
    at = {b->x(), b->y()};
    return true;
}

// Draws nothing, but adds up the pixels each batch covers within its target and clip (each
// triangle clipped to that rectangle): what the rasteriser has to shade, whatever the machine's
// load (in the target's units: pixels at 960 x 540). What is drawn additively (the bubbles'
// suns) is counted apart.
class PixelCounter : public engine::NullPainter {
  public:
    double additive = 0, other = 0;

  protected:
    void submit(const Batch& batch) override {
        engine::Rect area{0, 0, targetWidth(), targetHeight()};
        if (batch.clip) area = area.intersection(*batch.clip);
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            const engine::Vertex* v[3] = {&batch.vertices[batch.indices[i]],
                                          &batch.vertices[batch.indices[i + 1]],
                                          &batch.vertices[batch.indices[i + 2]]};
            const double a = clippedArea(v, area);
            const bool added = batch.blendMode == engine::BlendMode::Add ||
                               (v[0]->rgb & engine::Painter::kAdditiveVertex);
            (added ? additive : other) += a;
        }
    }

  private:
    static double clippedArea(const engine::Vertex* const v[3], const engine::Rect& r) {
        std::vector<engine::Point> poly = {{v[0]->x, v[0]->y}, {v[1]->x, v[1]->y}, {v[2]->x, v[2]->y}};
        // One side of the rectangle after another (x >= left, x <= right, y >= top, y <= bottom).
        for (int side = 0; side < 4 && !poly.empty(); ++side) {
            const auto inside = [&](engine::Point p) {
                switch (side) {
                    case 0: return p.x >= r.x;
                    case 1: return p.x <= r.right();
                    case 2: return p.y >= r.y;
                    default: return p.y <= r.bottom();
                }
            };
            const auto cross = [&](engine::Point p, engine::Point q) {
                const float edge = side == 0 ? r.x : side == 1 ? r.right() : side == 2 ? r.y : r.bottom();
                const float t = side < 2 ? (edge - p.x) / (q.x - p.x) : (edge - p.y) / (q.y - p.y);
                return engine::Point{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
            };
            std::vector<engine::Point> out;
            for (std::size_t k = 0; k < poly.size(); ++k) {
                const engine::Point p = poly[k], q = poly[(k + 1) % poly.size()];
                if (inside(p)) out.push_back(p);
                if (inside(p) != inside(q)) out.push_back(cross(p, q));
            }
            poly = std::move(out);
        }
        double twice = 0;
        for (std::size_t k = 0; k < poly.size(); ++k) {
            const engine::Point p = poly[k], q = poly[(k + 1) % poly.size()];
            twice += double(p.x) * q.y - double(q.x) * p.y;
        }
        return std::abs(twice) / 2;
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    const std::string length = argc > 1 ? argv[1] : "10";
    const bool byFrames = !length.empty() && length.back() == 'f';
    const double seconds = byFrames ? 1e9 : std::atof(length.c_str());
    const int frameCount = byFrames ? std::atoi(length.c_str()) : -1;
    const std::string only = argc > 2 ? argv[2] : "";
    // A store of its own: runs side by side (an A/B comparison) never share one.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("bubble-bench-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Settings::open(dir);
    engine::FrameQueue frames;
    engine::RecordingSoundSystem sounds{frames, 32};
    utils::SoundManager::getInstance().useSystem(&sounds);
    engine::Random::seed(3);

    engine::testing::Harness h(engine::testing::Harness::Painting::Gl);
    const auto match36 = [] {
        Settings::bubbleMatchNumber(36);
        Settings::bubbleMatchSize(0.32);
        Settings::hasBubbleParticle(true);
        Settings::hasBgMovment(true);
    };
    const std::vector<Case> cases = {
        {"Bubble Pop, defaults", [] {}, [] { return scenes::PlimsyBubblePop::create(); }},
        {"Bubble Pop Top, defaults", [] {}, [] { return scenes::PlimsyBubblePopTop::create(); }},
        {"Bubble Pop, heaviest", heaviest, [] { return scenes::PlimsyBubblePop::create(); }},
        {"Bubble Pop Top, heaviest", heaviest, [] { return scenes::PlimsyBubblePopTop::create(); }},
        {"Bubble Match, 36 with target and water", match36,
         [] { return scenes::PlimsyBubbleMatch::create(); }},
    };

    std::printf("%-40s %8s %8s %8s %8s %14s\n", "case (960x540, real clock)", "frames", "p50 ms",
                "p95 ms", "max ms", "Mpx suns/rest");
    for (const auto& c : cases) {
        if (c.name.find(only) == std::string::npos) continue;
        Settings::setDefaults();
        Settings::setDefaultCounts();
        // Not the first visit: no introduction.
        Settings::bubblePopCount(5);
        Settings::bubblePopTopCount(5);
        Settings::bubbleMatchCount(5);
        c.settings();
        auto scene = c.make();
        h.stage().addChild(scene);
        // Fill the wave (a bubble every 0.2 s) or lay the board, and let the water start.
        for (int i = 0; i < 45 * 20; ++i) h.stage().advanceTime(0.05);

        std::vector<double> times;
        auto last = Clock::now();
        const auto end = last + std::chrono::duration<double>(seconds);
        int frame = 0;
        engine::Point finger{480, 270};
        while (byFrames ? frame < frameCount : Clock::now() < end) {
            const auto start = Clock::now();
            // Counted frames step the game as a 60 Hz screen would, however long they take.
            const double dt =
                byFrames ? 1.0 / 60
                         : std::max(1.0 / 60, std::chrono::duration<double>(start - last).count());
            last = start;
            // The finger lands on a bubble, and lifts on the next frame.
            if (frame % 30 == 0 && someBubble(*scene, finger))
                h.injectTouch(1, engine::TouchPhase::Began, finger.x, finger.y);
            else if (frame % 30 == 1)
                h.injectTouch(1, engine::TouchPhase::Ended, finger.x, finger.y);
            h.touches().advanceTime(dt);
            h.stage().advanceTime(dt);
            h.stage().renderFrame(h.painter());
            glFinish();
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            ++frame;
        }
        // The pixels a frame covers, over the next second of the game (not timed).
        PixelCounter counter;
        constexpr int kCounted = 60;
        for (int i = 0; i < kCounted; ++i) {
            h.stage().advanceTime(1.0 / 60);
            h.stage().renderFrame(counter);
        }
        std::printf("%-40s %8zu %8.2f %8.2f %8.2f %6.2f/%-6.2f\n", c.name.c_str(), times.size(),
                    percentile(times, 0.5), percentile(times, 0.95), percentile(times, 1),
                    counter.additive / kCounted / 1e6, counter.other / kCounted / 1e6);
        scene->removeFromParent(true);
        h.stage().advanceTime(1.0 / 60);
    }
    utils::SoundManager::getInstance().useSystem(nullptr);
    Settings::close();
    std::filesystem::remove_all(dir);
    return 0;
}
