#pragma once
#include <memory>
#include <string>

#include "shell/SettingControls.h"

namespace scenes::settings {

// The Balloon Pop panel: how many balloons, how big, how long they take to rise, and the
// target effect, nudging and see-through balloons.
class BalloonSettings : public SettingControls {
  public:
    static constexpr const char* kClassName = "scenes::settings::BalloonSettings";
    static std::shared_ptr<BalloonSettings> create();
    // Makes the panel known to the menus by its class name.
    static void registerPanel();

    const SettingTable& rows() const override { return rows_; }
    std::string helpURL() const override;

    // The panel's table, also for the advanced settings window.
    static SettingTable table();

  protected:
    BalloonSettings();

  private:
    SettingTable rows_;
};

}  // namespace scenes::settings
