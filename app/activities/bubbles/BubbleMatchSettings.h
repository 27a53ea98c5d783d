#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/SettingControls.h"

namespace engine::ui {
class Radio;
}

namespace scenes::settings {

// The Bubble Match panel: the size of the board (four offered counts, each with the bubble size
// that fits it), colour matching, turning the bubbles over, and the target effect.
class BubbleMatchSettings : public SettingControls {
  public:
    static constexpr const char* kClassName = "scenes::settings::BubbleMatchSettings";
    static std::shared_ptr<BubbleMatchSettings> create();
    // Makes the panel known to the menus by its class name.
    static void registerPanel();

    // The panel's table, also for the advanced settings window.
    static SettingTable table();

    // A board: its count and the size of its bubbles.
    struct BoardSize {
        int count;
        float size;
    };
    // The board the store asks for; a count the game does not offer reads as the default.
    static BoardSize storedBoard();
    // The radios of a built count row, in the order "8", "10", "18", "36".
    static std::vector<engine::ui::Radio*> radiosOf(const BuiltRow& row);

    const SettingTable& rows() const override { return rows_; }
    std::string helpURL() const override;

  protected:
    BubbleMatchSettings();

  private:
    SettingTable rows_;
};

}  // namespace scenes::settings
