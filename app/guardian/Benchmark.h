#pragma once
#include <memory>
#include <vector>

#include "shell/Scene.h"

namespace engine {
class Image;
namespace text {
class TextField;
}
}  // namespace engine
namespace sprites {
class VDButton;
}

namespace scenes {

// Measures how many spinning pictures the device draws while it keeps its full frame rate:
// batches of ten are added while the rate holds; forty checks in a row below it end the run,
// and the number reached is stored as the result.
class Benchmark : public Scene {
public:
    static std::shared_ptr<Benchmark> create();
    ~Benchmark() override;

    static constexpr int BATCH = 10;
    static constexpr int FAILS_TO_END = 40;
    // The most pictures a run adds: a device (or a virtual clock) that never drops below its
    // rate ends there, well inside the memory of a small tablet.
    static constexpr int CAP = 20000;

    void startRun();
    bool running() const { return started_; }
    int pictures() const { return static_cast<int>(objects_.size()); }
    int failCount() const { return fails_; }
    int waitFrames() const { return waitFrames_; }
    engine::text::TextField* resultText() const { return result_.get(); }
    sprites::VDButton* startButton() const { return startBtn_.get(); }

    void dispose() override;

protected:
    Benchmark() = default;

private:
    void init();
    void onFrame(double seconds);
    void addBatch();
    void complete(bool capped);
    void addInfoButton();

    std::shared_ptr<engine::Sprite> layer_;
    std::vector<std::shared_ptr<engine::Image>> objects_;
    std::shared_ptr<sprites::VDButton> startBtn_, infoBtn_;
    std::shared_ptr<engine::text::TextField> result_;
    int frames_ = 0, fails_ = 0, waitFrames_ = 2;
    double elapsed_ = 0;
    bool started_ = false;
};

}  // namespace scenes
