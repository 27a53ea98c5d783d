#pragma once
#include <memory>

#include "engine/ui/Slider.h"
#include "shell/CompanionSync.h"

namespace scenes::components {

class VDNumericStepper;

// The slider of the settings screens. It may be paired with a stepper that shows the same
// setting: whichever of the two a parent moves, the other follows a moment later. A value
// given by code (from the store, or from the companion) is shown as it is, between steps too;
// only a finger's drag moves to the steps.
class VDSlider : public engine::ui::Slider {
  public:
    static std::shared_ptr<VDSlider> create(float minimum = 0, float maximum = 1,
                                            float step = 0.1f, float width = 337);

    // The paired stepper, or none. Pairing copies nothing: each shows what it was given.
    std::shared_ptr<VDNumericStepper> companion() const { return companion_.lock(); }
    void setCompanion(const std::shared_ptr<VDNumericStepper>& stepper) { companion_ = stepper; }

    // While set, a change schedules no synchronisation (the companion is writing to us).
    bool noSync() const { return sync_.noSync; }
    void setNoSync(bool on) { sync_.noSync = on; }
    bool syncPending() const { return sync_.pending(); }

  protected:
    VDSlider() = default;

  private:
    void syncCompanion();
    std::weak_ptr<VDNumericStepper> companion_;
    CompanionSync sync_;
};

using VDSliderPtr = std::shared_ptr<VDSlider>;

}  // namespace scenes::components
