#pragma once
#include <memory>
#include <vector>

#include "activities/Activity.h"

namespace engine {
class Image;
}
namespace sprites::bubbles {
class Bubble;
}

namespace scenes {

// The endless bubble games: babies and particle bubbles in soap bubbles, popped by the child
// and coming back for ever. Seen from the side they rise through the water from below the
// bottom edge; seen from above they grow out of the water anywhere and vanish to grow again
// somewhere else. The two views differ only in that.
class PlimsyBubbleGame : public Activity {
  public:
    enum class View { Side, Top };
    static constexpr double kStepSeconds = 0.2;
    static constexpr double kWaterDelay = 1;
    static constexpr double kMaxRiseWait = 10;  // a side bubble waits up to this long to rise

    View view() const { return view_; }
    // The bubbles of the current wave, in the order they were made.
    const std::vector<std::shared_ptr<sprites::bubbles::Bubble>>& bubbles() const {
        return bubbles_;
    }
    // The entry of the kind list the next bubble comes from.
    int kindIndex() const { return kind_; }

  protected:
    explicit PlimsyBubbleGame(View view) : view_(view) {}
    static Setup setupFor(View view);

    void onEnter() override;
    void startWave() override;
    void clearWave() override;
    void onLeave() override;

  private:
    void step();
    void waveComplete();

    View view_;
    std::vector<std::shared_ptr<sprites::bubbles::Bubble>> bubbles_;
    int count_ = 0, kind_ = 0;
};

}  // namespace scenes
