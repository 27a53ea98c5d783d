#pragma once
#include <memory>

#include "engine/core/EventDispatcher.h"

namespace engine {
class DisplayObject;
class DisplacementMapFilter;
}  // namespace engine

namespace sprites::bubbles {

// The slow ripple of the water behind the bubbles: a seamless noise map slides down over the
// background picture and displaces it, mostly sideways. Everything it made goes with the
// picture, or earlier with release().
class WaterMovement {
  public:
    static constexpr float kSpeed = 20;  // units of map travel per second
    static constexpr float kScaleX = 40, kScaleY = 5;
    static constexpr float kResolution = 0.5f;

    WaterMovement() = default;
    ~WaterMovement();
    WaterMovement(const WaterMovement&) = delete;
    WaterMovement& operator=(const WaterMovement&) = delete;

    // Starts the ripple on the picture; a second start while it runs changes nothing.
    void start(const std::shared_ptr<engine::DisplayObject>& background);
    // Starts it `delay` seconds from now, unless it runs by then; `owner` (the scene that holds
    // this movement) going first cancels it.
    void startAfter(const engine::EventDispatcher& owner, double delay,
                    const std::shared_ptr<engine::DisplayObject>& background);
    bool isRunning() const;
    // Takes the filter off and stops the per-frame step.
    void release();
    // How far the map has travelled within one picture height.
    float offset() const { return offset_; }
    // Pixels per stage unit of the screen the stage is shown on (1 without a window).
    static float contentScale();

  private:
    void step(double seconds);

    std::weak_ptr<engine::DisplayObject> background_;
    std::weak_ptr<engine::DisplacementMapFilter> filter_;
    engine::EventDispatcher::ListenerId listener_ = 0;
    float offset_ = 0, height_ = 0, pixelsPerUnit_ = 1;
};

}  // namespace sprites::bubbles
