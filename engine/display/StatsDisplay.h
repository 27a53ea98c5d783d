#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/Vertex.h"

namespace engine {

// Frames per second, draw calls and resident memory in a small box, drawn with a built-in
// pixel font made of quads (one draw call). The figures refresh twice a second from the
// ENTER_FRAME events it receives on the stage; toggle() shows or hides it.
class StatsDisplay : public DisplayObject {
  public:
    static std::shared_ptr<StatsDisplay> create();

    void toggle() { setVisible(!visible()); }
    // Counts a frame of `seconds`; done by the ENTER_FRAME listener, callable directly.
    void update(double seconds);

    float fps() const { return fps_; }
    // Draw calls of the last frame drawn before the display itself.
    int drawCalls() const { return drawCalls_; }
    float memoryMB() const { return memoryMB_; }
    // The process's resident memory, from /proc/self/statm (0 where there is none).
    static float residentMemoryMB();

    std::string displayText() const override { return text_; }
    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;

    static constexpr float kPixel = 2;  // stage units a font pixel

  private:
    StatsDisplay();
    void compose();
    void layout();

    float fps_ = 0, memoryMB_ = 0;
    int drawCalls_ = 0, lastDrawCalls_ = 0;
    int frames_ = 0;
    double elapsed_ = 0;
    std::string text_;
    std::vector<Vertex> vertices_;  // background first, then the lit font pixels
    float width_ = 0, height_ = 0;
};

}  // namespace engine
