#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/SettingRows.h"

namespace engine::ui {
class LayoutGroup;
}
namespace sprites {
class VDButton;
}
namespace scenes::components {
class SlideOutTV;
class InsideWindow;
}  // namespace scenes::components

namespace scenes::settings {

// The settings panel of an activity's slide-out menu: the common header row (home, sound,
// music, lock, info, help) and, below it, the panel's own rows. A panel names its rows in a
// table (see SettingRows.h) and its help page; this base builds both into the menu.
//
// `doReset` tells the activity, when the menu closes, that a change needs a fresh start.
class SettingControls {
  public:
    static constexpr float SLIDERWIDTH = SettingRows::SLIDERWIDTH;
    // The width of a panel's rows in the menu.
    static constexpr float ROWWIDTH = 760;
    static constexpr double kResetClearDelay = 0.4;

    virtual ~SettingControls() = default;

    // Panels by qualified class name ("scenes::settings::BalloonSettings"): the menu makes its
    // panel from the name its activity gives; the activity registers its panel before it builds
    // its menu (see BalloonSettings::registerPanel). A name never registered is misuse.
    using Factory = std::function<std::shared_ptr<SettingControls>()>;
    static void registerPanel(const std::string& className, Factory factory);
    static std::shared_ptr<SettingControls> create(const std::string& className);

    // Builds the header row into the menu, then the rows of the table, then sets every
    // control from the store. `hlpURL` defaults to the panel's help page.
    virtual void initControls(components::SlideOutTV& slideOut,
                              std::optional<std::string> hlpURL = std::nullopt);
    // Sets every control from the store (writing nothing), then clears `doReset` 0.4 s later.
    virtual void refreshControls();
    // One more header button: after the info button when there is a help button, else last.
    void addBtn(const std::shared_ptr<sprites::VDButton>& btn);
    // The info button: closes the menu, then shows the activity's introduction again.
    void showIntro();

    bool doReset = false;

    std::shared_ptr<sprites::VDButton> mBackButton, btnSound, btnMusic, btnLock, btnInfo, btnHelp;
    const std::shared_ptr<engine::ui::LayoutGroup>& headerRow() const { return header_; }
    const std::vector<BuiltRow>& builtRows() const { return built_; }
    // The built row of a key, or null.
    const BuiltRow* rowOf(const std::string& key) const;
    bool isBuilt() const { return menu_ != nullptr; }

    // The panel's rows; empty for a panel that builds its own.
    virtual const SettingTable& rows() const;
    // The address of the panel's help page; empty for none.
    virtual std::string helpURL() const { return {}; }

  protected:
    components::SlideOutTV* menu() const { return menu_; }
    components::InsideWindow* windowIn() const { return windowIn_; }

  private:
    void buildHeader(const std::string& helpAddress);

    components::SlideOutTV* menu_ = nullptr;  // the menu owns this panel
    components::InsideWindow* windowIn_ = nullptr;
    std::shared_ptr<engine::ui::LayoutGroup> header_;
    std::shared_ptr<engine::DisplayObject> helpSpacer_;
    std::vector<BuiltRow> built_;
    static std::map<std::string, Factory>& registry();
};

}  // namespace scenes::settings
