#pragma once
#include <memory>
#include <string>

#include "shell/SettingControls.h"

namespace scenes::settings {

// The settings of the two endless bubble games: how many bubbles, how big, how long on screen,
// and the colouring, particle bubble and target effect switches. Bubble Pop Top leaves out the
// size rows (it picks its own sizes).
class BubblePopSettings : public SettingControls {
  public:
    static constexpr const char* kClassName = "scenes::settings::BubblePopSettings";
    static std::shared_ptr<BubblePopSettings> create();
    // Makes the panel known to the menus by its class name.
    static void registerPanel();

    // Set before the panel is built: no bubble size rows.
    bool noSize = false;

    // The rows, for this panel and for the advanced settings window.
    static SettingTable table(bool noSize = false);
    // A size preview: a white particle bubble of the effect, which takes no touches.
    static engine::DisplayObjectPtr makePreview(int effectIndex);

    const SettingTable& rows() const override;
    std::string helpURL() const override;

  protected:
    BubblePopSettings() = default;

  private:
    mutable SettingTable rows_;
    mutable bool rowsMade_ = false;
};

}  // namespace scenes::settings
