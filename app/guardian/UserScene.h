#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/anim/DelayedCallHandle.h"
#include "shell/Scene.h"

namespace engine {
class LineGlitchFilter;
class ParticleSystem;
namespace ui {
class NumericStepper;
class PickerList;
class TextInput;
}  // namespace ui
}  // namespace engine
namespace sprites {
class GuideHand;
class VDButton;
}  // namespace sprites
namespace scenes::components {
class PopUpTV;
}

namespace scenes {

// The guardian's small profile of the child and of themselves: first name, age, gender and
// favourite activity for each, kept in the store the moment they change. The screen comes in
// with a glitch that settles while stars fly out, and then points at the way on to the settings.
class UserScene : public Scene {
  public:
    // Names are kept to this many characters.
    static constexpr std::size_t NAME_LENGTH = 39;
    static constexpr int AGE_MIN = 0, AGE_MAX = 130;
    static constexpr double POPUP_DELAY = 0.2, GLITCH_DELAY = 0.2, GLITCH_SECONDS = 1;
    // After the glitch has started to settle.
    static constexpr double HAND_DELAY = 10;

    static std::shared_ptr<UserScene> create();
    ~UserScene() override;

    // Who the controls speak for.
    enum Who { Guardian = 0, Child = 1 };
    engine::ui::TextInput& nameInput(Who who) const { return *names_[who]; }
    engine::ui::NumericStepper& ageStepper(Who who) const { return *ages_[who]; }
    engine::ui::PickerList& genderPicker(Who who) const { return *genders_[who]; }
    engine::ui::PickerList& favoritePicker(Who who) const { return *favorites_[who]; }

    sprites::VDButton& infoButton() const { return *infoBtn_; }
    sprites::VDButton& settingsButton() const { return *settingsBtn_; }
    components::PopUpTV* popUp() const { return popUp_.get(); }
    sprites::GuideHand* settingsHint() const { return hand_.get(); }
    engine::LineGlitchFilter* glitch() const { return glitch_.get(); }
    engine::ParticleSystem* stars() const { return stars_.get(); }

    // The info button's action: the introduction again, then the opening effect once more.
    void showIntro();

    void dispose() override;

  protected:
    UserScene() = default;

  private:
    void init();
    void buildForm();
    void bindControls();
    void openingEffect();
    void settled();
    void placeHand();
    static bool effectsOn();

    std::shared_ptr<engine::ParticleSystem> stars_;
    std::array<std::shared_ptr<engine::ui::TextInput>, 2> names_;
    std::array<std::shared_ptr<engine::ui::NumericStepper>, 2> ages_;
    std::array<std::shared_ptr<engine::ui::PickerList>, 2> genders_, favorites_;
    std::shared_ptr<sprites::VDButton> infoBtn_, settingsBtn_;
    std::shared_ptr<components::PopUpTV> popUp_;
    std::shared_ptr<sprites::GuideHand> hand_;
    std::shared_ptr<engine::LineGlitchFilter> glitch_;
    engine::DelayedCallHandle settleCall_, handCall_;
};

}  // namespace scenes
