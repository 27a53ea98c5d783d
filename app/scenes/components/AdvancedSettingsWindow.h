#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollContainer.h"

namespace engine {
namespace text {
class TextField;
}
namespace ui {
class Slider;
class ToggleSwitch;
}  // namespace ui
}  // namespace engine

namespace scenes::components {

// Every setting of the app on one long page: the sound volumes and the look and feel, then
// the paint, bubble and balloon settings as their activities' menus show them.
class AdvancedSettingsWindow : public engine::Sprite {
  public:
    static constexpr float WIDTH = 733, HEIGHT = 400;
    static constexpr float ROW_WIDTH = 660;
    static constexpr double INTRO_DELAY = 0.1, SHADOW_DELAY = 1.6;

    // A yes/no setting of the general section.
    struct Switch {
        std::string label;
        std::string key;
        std::function<bool()> get;
        std::function<void(bool)> set;
        bool marked;  // may need a new start of the app to show everywhere
    };
    static const std::vector<Switch>& lookSwitches();

    static std::shared_ptr<AdvancedSettingsWindow> create();

    // Brings every control in line with the store; the shadow and the sample sound follow a
    // little later.
    void intro();
    // Called before the window is shown again; nothing to prepare.
    void filterOn() {}
    void refreshControls();

    engine::ui::ScrollContainer& scrollList() const { return *scroll_; }
    bool sampleEnabled() const { return sampleEnabled_; }

    // The general controls, for tests.
    engine::ui::Slider& volumeSlider() const { return *volume_; }
    engine::ui::Slider& menuVolumeSlider() const { return *volumeMenu_; }
    engine::text::TextField& volumeText() const { return *volumeText_; }
    engine::text::TextField& menuVolumeText() const { return *volumeMenuText_; }
    engine::ui::ToggleSwitch& protectToggle() const { return *protect_; }
    engine::Image& lockPicture() const { return *lock_; }
    // By the label of lookSwitches().
    engine::ui::ToggleSwitch* lookToggle(const std::string& label) const;
    engine::ui::Slider& brushSlider() const { return *brush_; }
    engine::Image& brushPicture() const { return *brushPicture_; }
    engine::ui::ToggleSwitch& paintParticleToggle() const { return *paintParticle_; }

  protected:
    AdvancedSettingsWindow() = default;

  private:
    void init();
    void createControls();
    void addGeneral();
    void addPaint();
    engine::ui::LayoutGroupPtr titleRow(const std::string& label);
    std::shared_ptr<engine::ui::ToggleSwitch> toggle();
    std::shared_ptr<engine::text::TextField> marker();
    std::shared_ptr<engine::text::TextField> valueText(float width);
    void addHeading(const std::string& title, const char* helpPath);
    void playSample(double volume);
    void showVolume(engine::text::TextField& text, double value);

    engine::ui::ScrollContainerPtr scroll_;
    std::shared_ptr<engine::ui::Slider> volume_, volumeMenu_, brush_;
    std::shared_ptr<engine::text::TextField> volumeText_, volumeMenuText_;
    std::shared_ptr<engine::ui::ToggleSwitch> protect_, paintParticle_;
    std::vector<std::shared_ptr<engine::ui::ToggleSwitch>> looks_;
    engine::ImagePtr lock_, brushPicture_;
    bool sampleEnabled_ = false, introduced_ = false, refreshing_ = false;
};

using AdvancedSettingsWindowPtr = std::shared_ptr<AdvancedSettingsWindow>;

}  // namespace scenes::components
