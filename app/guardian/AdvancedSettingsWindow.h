#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollContainer.h"
#include "guardian/SettingsWindow.h"
#include "shell/SettingRows.h"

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
// the paint, bubble and balloon settings, built from the tables of their activities' menus.
class AdvancedSettingsWindow : public SettingsWindow {
  public:
    static constexpr float ROW_WIDTH = 660;
    // The activity rows are narrower here than in the menus.
    static constexpr float SLIDER_WIDTH = 290;
    static constexpr float BALLOON_COUNT_SLIDER = 185, BUBBLE_COUNT_SLIDER = 190;
    static constexpr float TITLE_WIDTH = 280, STEPPER_WIDTH = 150;
    static constexpr double INTRO_DELAY = 0.1, SHADOW_DELAY = 1.6;

    // The look-and-feel switches of the general section, in order.
    static const settings::SettingTable& lookSwitches();
    // Those that may need a new start of the app to show everywhere carry a marker.
    static bool marked(const std::string& key);

    static std::shared_ptr<AdvancedSettingsWindow> create();

    // Brings every control in line with the store; the shadow and the sample sound follow a
    // little later.
    void intro();
    // Called before the window is shown again; nothing to prepare.
    void filterOn() {}
    // Shows the store; writes nothing.
    void refreshControls();

    bool sampleEnabled() const { return sampleEnabled_; }

    // The controls, for tests.
    engine::ui::Slider& volumeSlider() const { return *volume_; }
    engine::ui::Slider& menuVolumeSlider() const { return *volumeMenu_; }
    engine::text::TextField& volumeText() const { return *volumeText_; }
    engine::text::TextField& menuVolumeText() const { return *volumeMenuText_; }
    engine::Image& lockPicture() const { return *lock_; }
    // Every row built from a table (switches, paint, bubble and balloon rows), by key.
    const settings::BuiltRow* row(const std::string& key) const;
    const std::deque<settings::BuiltRow>& tableRows() const { return rows_; }

  protected:
    AdvancedSettingsWindow() = default;

  private:
    void init();
    void createControls();
    void addGeneral();
    void addPaint();
    void addBubbles();
    void addActivityRows(const settings::SettingTable& table, float countSlider);
    settings::BuiltRow& addRow(const settings::SettingRow& row);
    std::shared_ptr<engine::text::TextField> marker();
    static void narrowTitle(engine::DisplayObject& row);
    void addHeading(const std::string& title, const char* helpPath);
    void playSample(double volume);
    void showVolume(engine::text::TextField& text, double value);
    void showLock(bool on);

    // The rows the controls were built from (built rows point at them), and what was built.
    std::deque<settings::SettingRow> ownRows_;
    std::deque<settings::BuiltRow> rows_;
    std::shared_ptr<engine::ui::Slider> volume_, volumeMenu_;
    std::shared_ptr<engine::text::TextField> volumeText_, volumeMenuText_;
    engine::ImagePtr lock_;
    bool sampleEnabled_ = false, refreshing_ = false;
};

using AdvancedSettingsWindowPtr = std::shared_ptr<AdvancedSettingsWindow>;

}  // namespace scenes::components
