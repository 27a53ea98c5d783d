#pragma once
#include <memory>

#include "engine/anim/DelayedCallHandle.h"
#include "shell/Scene.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine
namespace sprites {
class GuideHand;
class PlimsyBabyTitle;
class VandrelLogo;
class VDButton;
}  // namespace sprites

namespace scenes {

// The opening screen: the logo pops in with its drop sound, then the title with its swirl, and
// balloons rise. It cannot be left for the first seconds; then a home button appears, and later
// a guide hand points at it.
class IntroScene : public Scene {
  public:
    static constexpr double LOGO_AT = 1;
    static constexpr double LOGO_SECONDS = 2.2;
    static constexpr double HOME_AT = 8;
    static constexpr double HOME_AT_DEBUG = 0.2;
    static constexpr double HAND_AT_FIRST = 10;
    static constexpr double HAND_AT_LATER = 20;

    static std::shared_ptr<IntroScene> create();
    ~IntroScene() override;

    void dispose() override;

    sprites::PlimsyBabyTitle* title() const { return title_.get(); }
    sprites::VandrelLogo* logo() const { return logo_.get(); }
    sprites::VDButton* soundButton() const { return soundBtn_.get(); }
    sprites::VDButton* homeBtn() const { return homeButton.get(); }
    sprites::GuideHand* guideHand() const { return hand_.get(); }
    // The balloon effect; none while menu particles are off.
    engine::ParticleSystem* particles() const { return particles_.get(); }

  protected:
    IntroScene();

  private:
    void build();
    void popInLogo();
    void addGuideHand();
    void toggleSound();

    std::shared_ptr<engine::Image> background_;
    std::shared_ptr<engine::ParticleSystem> particles_;
    std::shared_ptr<sprites::PlimsyBabyTitle> title_;
    std::shared_ptr<sprites::VDButton> soundBtn_;
    std::shared_ptr<sprites::VandrelLogo> logo_;
    std::shared_ptr<sprites::GuideHand> hand_;
    engine::DelayedCallHandle logoCall_, homeCall_, handCall_;
};

}  // namespace scenes
