#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/DelayedCallHandle.h"
#include "engine/core/Geometry.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Texture.h"
#include "utils/Tween.h"

namespace engine {
class Tween;
class TouchEvent;
class ParticleSystem;
}  // namespace engine

namespace sprites {

class VDImage;

// A tinted balloon that sways on its string. Touched in its middle it pops with a bang and a
// burst of coloured sparks; touched at its rim (with nudging on) it is flicked sideways. The
// activity moves it up the screen and hears of its end through `hitCallback`.
class Balloon : public engine::Sprite, public utils::Tween {
  public:
    static constexpr double kSunEmission = 0.33, kExplosionEmission = 0.66;
    static constexpr double kBurstTime = 3;
    static constexpr double kNudgeTime = 0.5;

    // Without a texture the main atlas's "BalloonWhite" is used.
    static std::shared_ptr<Balloon> create(engine::TexturePtr texture = nullptr);
    ~Balloon() override;

    // Scale from the size settings (never below the minimum) and the hit rectangle with it.
    void setRandomSize();

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    bool hasTouch() const { return hasTouch_; }
    void setHasTouch(bool on);
    // Called once, after the burst, when the balloon has left its scene.
    std::function<void()> hitCallback;

    void tweenRotation();
    void startExplosion();
    void endExpolsion();
    void nudgeLeft();
    void nudgeRight();

    // utils::Tween: stored only; nothing moves a balloon through it.
    int xStart() const override { return xStart_; }
    void setXStart(int x) override { xStart_ = x; }
    int yStart() const override { return yStart_; }
    void setYStart(int y) override { yStart_ = y; }
    std::shared_ptr<engine::Tween> doTween() override { return nullptr; }
    void onComplete() override {}

    const std::string& popSound() const { return popSound_; }
    // In the balloon's scaled, unturned frame, from the picture's top-left corner.
    engine::Rect hitRect() const { return hitRect_; }
    int swayTarget() const { return swayTarget_; }
    bool isPopped() const { return popped_; }
    bool isSwaying() const;
    const VDImage& picture() const { return *picture_; }
    engine::ParticleSystem* sunEffect() const { return sun_.get(); }
    engine::ParticleSystem* explosionEffect() const { return explosion_.get(); }

    void dispose() override;

  protected:
    Balloon() = default;

  private:
    void init(engine::TexturePtr texture);
    void onTouch(engine::TouchEvent& e);
    void pop();
    void nudgeTo(float x);
    std::shared_ptr<engine::ParticleSystem> makeEffect(bool sun);
    void stopEffects();

    std::shared_ptr<VDImage> picture_;
    std::uint32_t color_ = 0xFFFFFF;
    bool hasTouch_ = true, popped_ = false;
    std::string popSound_;
    engine::Rect hitRect_;
    int swayTarget_ = 0;
    int xStart_ = 0, yStart_ = 0;
    std::shared_ptr<engine::Tween> sway_, nudge_;
    std::shared_ptr<engine::ParticleSystem> sun_, explosion_;
    engine::DelayedCallHandle endCall_;
};

using BalloonPtr = std::shared_ptr<Balloon>;

}  // namespace sprites
