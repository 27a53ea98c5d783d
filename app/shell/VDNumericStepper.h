#pragma once
#include <memory>

#include "engine/ui/NumericStepper.h"
#include "shell/CompanionSync.h"

namespace scenes::components {

class VDSlider;

// The − value + stepper of the settings screens, for counts. Paired with a slider, whichever
// of the two a parent moves, the other follows a moment later.
class VDNumericStepper : public engine::ui::NumericStepper {
  public:
    static std::shared_ptr<VDNumericStepper> create(float minimum = 0, float maximum = 100,
                                                    float step = 1);

    std::shared_ptr<VDSlider> companion() const { return companion_.lock(); }
    void setCompanion(const std::shared_ptr<VDSlider>& slider) { companion_ = slider; }

    bool noSync() const { return sync_.noSync; }
    void setNoSync(bool on) { sync_.noSync = on; }
    bool syncPending() const { return sync_.pending(); }

  protected:
    VDNumericStepper() = default;

  private:
    void syncCompanion();
    std::weak_ptr<VDSlider> companion_;
    CompanionSync sync_;
};

using VDNumericStepperPtr = std::shared_ptr<VDNumericStepper>;

// Makes the two each other's companion.
void pair(const std::shared_ptr<VDSlider>& slider, const std::shared_ptr<VDNumericStepper>& stepper);

}  // namespace scenes::components
