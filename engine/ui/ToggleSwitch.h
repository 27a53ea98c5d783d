#pragma once
#include <memory>

#include "engine/text/TextField.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Image.h"

namespace engine::ui {

// An on/off switch; a tap flips it (CHANGE) and the thumb slides across.
class ToggleSwitch : public Control {
  public:
    static std::shared_ptr<ToggleSwitch> create(bool selected = false);

    bool isSelected() const { return selected_; }
    // Setting the value by code dispatches CHANGE too when it differs; the thumb slides.
    void setSelected(bool selected, bool animate = true);
    // Where the thumb is: 0 off, 1 on (mid-slide in between).
    float thumbPosition() const { return position_; }
    std::string displayText() const override { return selected_ ? "ON" : "OFF"; }

  protected:
    ToggleSwitch() : Control(100, 50) {}
    void layoutControl() override;

  private:
    void step(double dt);
    Scale9ImagePtr off_, on_, thumb_;
    text::TextFieldPtr onText_, offText_;
    bool selected_ = false;
    float position_ = 0;
};

using ToggleSwitchPtr = std::shared_ptr<ToggleSwitch>;

}  // namespace engine::ui
