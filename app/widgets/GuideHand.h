#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/anim/DelayedCallHandle.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace engine {
class Tween;
class TouchEvent;
namespace ui {
class Callout;
}
}  // namespace engine

namespace sprites {

// A pointing hand beside the control to use next: it bounces towards the control, slowly
// changes to light colours, and shows a help text about the control when touched.
class GuideHand : public engine::Sprite {
  public:
    static constexpr int RIGHT = 0;  // right of the anchor, moving right and back
    static constexpr int LEFT = 1;   // at the anchor's left edge, moving left and back
    static constexpr int UP = 2;     // below the anchor's right edge, moving down and back
    static constexpr int DOWN = 3;   // at the anchor's right edge, moving up and back
    static constexpr int HANDPOINT = 0;
    static constexpr int HANDPOINTLEFT = 1;
    static constexpr int HANDDRAG2UP = 2;
    static constexpr float LEN = 33;
    static constexpr double DUR = 0.42;

    static std::shared_ptr<GuideHand> create(
        std::shared_ptr<engine::DisplayObject> anchor = nullptr, int direction = RIGHT,
        float scale = 1, int hand = HANDPOINT, bool doTween = true, bool doTweenColor = true);

    // Shown in a callout when the hand is touched; none means touching does nothing.
    std::shared_ptr<engine::DisplayObject> toolTip;

    float shadow() const { return shadow_; }
    // Replaces the hand's drop shadow by one of this distance.
    void setShadow(float distance);

    // Shows `toolTip` in a callout pointing at the anchor (what a touch on the hand does).
    void showToolTip();
    engine::ui::Callout* openToolTip() const { return callout_.lock().get(); }

    int direction() const { return direction_; }
    engine::Point startPosition() const { return start_; }
    const engine::Image& hand() const { return *hand_; }
    bool isBouncing() const { return static_cast<bool>(motion_); }

    // A random light colour: red, green and blue from 0 to 254, drawn again until the Rec. 709
    // luminance is at least 128.
    static std::uint32_t drawLightColor(const std::function<double()>& random);
    static int luminance(std::uint32_t rgb);

  protected:
    GuideHand() = default;

  private:
    void init(std::shared_ptr<engine::DisplayObject> anchor, int direction, float scale, int hand,
              bool doTween, bool doTweenColor);
    void onAdded();
    void stopTweens();
    void bounce();
    void nextColor();
    void onTouch(engine::TouchEvent& event);

    std::shared_ptr<engine::Image> hand_;
    std::weak_ptr<engine::DisplayObject> anchor_;
    int direction_ = RIGHT;
    bool doTween_ = true, doTweenColor_ = true, hasAnchor_ = false;
    engine::Point start_;
    float shadow_ = 0;
    engine::DelayedCallHandle pending_;
    std::shared_ptr<engine::Tween> motion_, color_;
    std::weak_ptr<engine::ui::Callout> callout_;
};

}  // namespace sprites
