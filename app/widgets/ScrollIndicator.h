#pragma once
#include <array>
#include <memory>

#include "engine/anim/DelayedCallHandle.h"
#include "engine/display/DisplayObjectContainer.h"
#include "widgets/VDImage.h"

namespace engine {
class Tween;
class TouchEvent;
}  // namespace engine

namespace sprites {

// Three stacked chevrons that light up from the bottom one to the top one, go dark together,
// and start again: the hint that a window can be scrolled.
class ScrollIndicator : public engine::Sprite {
  public:
    static constexpr double DELAY = 0.66;

    static std::shared_ptr<ScrollIndicator> create();

    // Restarts the cycle from dark and shows the indicator.
    void start();
    // Ends the cycle and hides the indicator.
    void stop();

    // Top to bottom.
    const engine::Image& arrow(int index) const { return *arrows_.at(index); }

  protected:
    ScrollIndicator() = default;

  private:
    void init();
    void waitThenCycle();
    void light(int index);
    void onTouch(engine::TouchEvent& event);

    std::array<std::shared_ptr<VDImage>, 3> arrows_;
    engine::DelayedCallHandle wait_;
    std::shared_ptr<engine::Tween> tween_;
    engine::EventDispatcher::ListenerId touchListener_ = 0;
};

}  // namespace sprites
