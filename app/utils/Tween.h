#pragma once
#include <memory>

namespace engine {
class Tween;
}

namespace utils {

// A sprite that moves from a start point of its own (a balloon rising from below the screen).
class Tween {
  public:
    virtual ~Tween() = default;

    virtual int xStart() const = 0;
    virtual void setXStart(int x) = 0;
    virtual int yStart() const = 0;
    virtual void setYStart(int y) = 0;

    // Starts the motion and returns its tween.
    virtual std::shared_ptr<engine::Tween> doTween() = 0;
    // Called when the motion ends.
    virtual void onComplete() = 0;
};

}  // namespace utils
