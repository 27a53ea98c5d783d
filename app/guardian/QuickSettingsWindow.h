#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "guardian/SettingsWindow.h"

namespace sprites {
class BigButton;
class VDButton;
}  // namespace sprites

namespace scenes::components {

// Twelve big buttons, each setting many things at once after a "Yes": speed of the device,
// size of the objects, loudness, how hard the games are, the defaults, or the automatic
// tuning. A button's label is yellow while its choice is the one in force.
class QuickSettingsWindow : public SettingsWindow {
  public:
    static constexpr double INTRO_DELAY = 0.2, SHADOW_DELAY = 1.6, REREAD_DELAY = 0.2;

    struct Preset {
        std::string label;    // on the button; may hold a line break
        std::string name;     // in the confirmation, on one line
        std::function<bool()> flag;  // lights the label; none for the defaults
        std::function<void()> apply;
    };
    // The twelve, in the order of the buttons.
    static const std::vector<Preset>& presets();

    static std::shared_ptr<QuickSettingsWindow> create();

    // Puts the window's shadow on a little after it is shown again.
    void intro();
    // Called before the window is shown again; nothing to prepare.
    void filterOn() {}

    const std::vector<std::shared_ptr<sprites::BigButton>>& buttons() const { return buttons_; }
    sprites::VDButton& helpButton() const { return *help_; }

  protected:
    QuickSettingsWindow() = default;

  private:
    void init();
    void createControls();
    void updateBtns(const Preset& preset);
    void rereadFlags();

    std::vector<std::shared_ptr<sprites::BigButton>> buttons_;
    std::shared_ptr<sprites::VDButton> help_;
};

using QuickSettingsWindowPtr = std::shared_ptr<QuickSettingsWindow>;

}  // namespace scenes::components
