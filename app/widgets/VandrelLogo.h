#pragma once
#include <array>
#include <memory>

#include "engine/anim/DelayedCallHandle.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class Tween;
class TouchEvent;
}  // namespace engine

namespace sprites {

class VDImage;

// The maker's logo: the maker mark and the family mark with four small tinted balloons that
// sway beside them. Shift and a touch on a mark replays its fly-in.
class VandrelLogo : public engine::Sprite {
  public:
    static constexpr float BALLOONALPHA = 0.7f;
    static constexpr const char* DDROP = "DDROP";
    static constexpr int BALLOONS = 4;
    // Rest places in the logo's own space; the replay brings the balloons back here.
    static constexpr std::array<float, BALLOONS> BALLOON_X = {-175, -200, 175, 200};
    static constexpr std::array<float, BALLOONS> BALLOON_DEG = {-15, -13, 15, 13};
    static constexpr double SWAY_SECONDS = 2;

    static std::shared_ptr<VandrelLogo> create();
    ~VandrelLogo() override;

    void startBalloons();
    // The balloons stay at whatever angle they have.
    void stopBalloons();
    // The drop sound at the menu volume, only while the logo is on the stage.
    void playKinletsSound();
    // The hidden fly-in (shift and a touch on a mark).
    void replay();

    void dispose() override;

    VDImage* balloon(int i) const { return balloons_.at(i).get(); }
    VDImage* makerMark() const { return maker_.get(); }
    VDImage* familyMark() const { return family_.get(); }
    bool isSwaying() const;

  protected:
    VandrelLogo();

  private:
    void build();
    void sway(int i);
    void onTouch(engine::TouchEvent& e);

    std::array<std::shared_ptr<VDImage>, BALLOONS> balloons_;
    std::shared_ptr<VDImage> maker_, family_;
    // +1 or -1: the sign of the last sway target of each balloon.
    std::array<int, BALLOONS> swayTarget_ = {1, 1, -1, -1};
    std::array<std::weak_ptr<engine::Tween>, BALLOONS> sways_;
    engine::DelayedCallHandle dropSound_;
    bool onStage_ = false;
};

using VandrelLogoPtr = std::shared_ptr<VandrelLogo>;

}  // namespace sprites
