#pragma once
#include <array>
#include <memory>

#include "shell/Scene.h"

namespace engine {
class ParticleSystem;
namespace text {
class TextField;
}
}  // namespace engine
namespace sprites {
class VDButton;
}

namespace scenes {

// The bubble game chooser: three tilted picture buttons with their labels fly in, bounce into
// place and then float. The buttons carry the names of the games they open.
class PlimsyBubbleSelect : public Scene {
  public:
    static constexpr float TEXTY = 120;    // where the two Bubble Pop labels rest
    static constexpr float BUTTONY = 180;  // where the two Bubble Pop buttons rest
    static constexpr float MATCHY = 400, MATCHTEXTY = 290;

    static std::shared_ptr<PlimsyBubbleSelect> create();

    enum Item { Side = 0, Top = 1, Match = 2 };
    sprites::VDButton& button(Item i) const { return *buttons_[i]; }
    engine::text::TextField& label(Item i) const { return *labels_[i]; }
    // Where each element comes to rest.
    engine::Point buttonRest(Item i) const;
    engine::Point labelRest(Item i) const;
    engine::ParticleSystem* particles() const { return particles_.get(); }
    bool isFloating() const { return floating_; }

  protected:
    PlimsyBubbleSelect() = default;

  private:
    void init();
    void flyIn();
    void startFloating();
    void floatStep();

    std::array<std::shared_ptr<sprites::VDButton>, 3> buttons_;
    std::array<std::shared_ptr<engine::text::TextField>, 3> labels_;
    std::shared_ptr<engine::ParticleSystem> particles_;
    bool floating_ = false;
};

}  // namespace scenes
