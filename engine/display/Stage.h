#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine {

// The top of the display list: a fixed logical size, a background colour and the juggler that
// animates everything on it.
class Stage : public DisplayObjectContainer {
public:
    static std::shared_ptr<Stage> create(float width = 960, float height = 540);
    ~Stage() override;

    float stageWidth() const { return width_; }
    float stageHeight() const { return height_; }
    void setStageSize(float w, float h);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb; }
    float frameRate() const { return frameRate_; }
    void setFrameRate(float fps) { frameRate_ = fps; }

    Juggler& juggler() { return juggler_; }

    // One frame's logic: ENTER_FRAME to every listener on the stage, then the juggler.
    void advanceTime(double seconds);
    // Clears with the stage colour and draws the whole tree.
    void renderFrame(Painter& painter);
    // The painter that draws this stage (the last one that rendered it, or the one set), for
    // objects that draw into pictures of their own; nullptr before any.
    Painter* painter() const { return painter_; }
    void setPainter(Painter* painter) { painter_ = painter; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    // Touches that hit nothing land on the stage itself.
    DisplayObject* hitTest(Point local) override;

    // The stage of the running app (or test harness); nullptr when none exists.
    static Stage* current() { return current_; }

private:
    Stage(float w, float h);
    float width_, height_;
    std::uint32_t color_ = 0xFFFFFF;
    float frameRate_ = 60;
    Painter* painter_ = nullptr;
    Juggler juggler_;
    std::vector<std::pair<DisplayObject*, DisplayObjectPtr>> frameListeners_;
    static Stage* current_;
};

using StagePtr = std::shared_ptr<Stage>;

// The juggler of the current stage: what the product animates with. Using it without a stage
// is a program error (std::logic_error).
Juggler& juggler();

}  // namespace engine
