#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/testing/ScriptRunner.h"

namespace engine {
class Stage;
class Painter;
class GlContext;
class TouchProcessor;
class DisplayObject;
struct PixelData;
}  // namespace engine

namespace engine::testing {

// A stage for tests: a virtual clock, synthetic touches and keys, a temporary data folder, and a
// painter that is real (an offscreen GL context) or null where pixels don't matter.
class Harness : public ScriptHost {
public:
    enum class Painting { Null, Gl };
    explicit Harness(Painting painting = Painting::Null, float stageWidth = 960, float stageHeight = 540);
    // Gl painting on a surface of its own size in pixels, the stage fitted into it: a check
    // that reads no single pixel draws a small surface in a fraction of the time.
    Harness(Painting painting, float stageWidth, float stageHeight, int surfaceWidth,
            int surfaceHeight);
    ~Harness() override;

    Stage& stage() { return *stage_; }
    Painter& painter() { return *painter_; }
    TouchProcessor& touches() { return *touches_; }
    // A fresh folder, removed with the harness.
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Runs frames of 1/60 s covering `seconds` (at least one for a positive time).
    void advance(double seconds);
    void frames(int n) { runFrames(n); }
    double time() const { return time_; }

    // Touch helpers: each runs one frame after the input.
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void tap(float x, float y, int id = 1);
    void hover(float x, float y);
    void key(bool down, int keyCode, bool shift = false);
    // One wheel step at (x, y), then one frame.
    void wheel(float deltaX, float deltaY, float x, float y);

    // Throws the GL context away and makes a new one, as a mobile system may (Gl painting).
    void loseContext();

    // Renders the stage and reads it back (Gl painting only).
    PixelData renderPixels();
    std::uint32_t pixelAt(const PixelData& pixels, float stageX, float stageY) const;

    // ScriptHost
    Stage& scriptStage() override { return *stage_; }
    void runFrames(int n) override;
    void injectTouch(int id, TouchPhase phase, float x, float y) override;
    void injectKey(bool down, int keyCode) override;
    bool injectWheel(float deltaX, float deltaY, float x, float y) override;
    void injectText(const std::string& text) override;
    bool saveScreenshot(const std::string& path) override;
    double clockTime() const override { return time_; }

private:
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<Painter> painter_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<TouchProcessor> touches_;
    std::filesystem::path dataDir_;
    double time_ = 0;
    bool shift_ = false;
    bool clockWasVirtual_ = false;  // put back when the harness goes
};

}  // namespace engine::testing
