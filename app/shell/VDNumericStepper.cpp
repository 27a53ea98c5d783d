/*
 * Builds a stepper that starts at its minimum and hands its value to the paired slider when its
 * sync watcher fires.
 */
#include "shell/VDNumericStepper.h"

#include "shell/VDSlider.h"

namespace scenes::components {

std::shared_ptr<VDNumericStepper> VDNumericStepper::create(float minimum, float maximum,
                                                           float step) {
    auto s = std::shared_ptr<VDNumericStepper>(new VDNumericStepper());
    s->init(minimum, maximum, step, minimum);
    VDNumericStepper* raw = s.get();
    s->sync_.watch(*s, [raw] { raw->syncCompanion(); });
    return s;
}

void VDNumericStepper::syncCompanion() {
    auto other = companion();
    if (!other || other->value() == value()) return;
    // Muted while it is written to, or the slider would schedule a sync back to us.
    other->setNoSync(true);
    // The slider shows the count as it is, also between its steps.
    other->showValue(value());
    other->setNoSync(false);
}

void pair(const std::shared_ptr<VDSlider>& slider, const std::shared_ptr<VDNumericStepper>& stepper) {
    // Both links are weak, so neither keeps the other alive.
    slider->setCompanion(stepper);
    stepper->setCompanion(slider);
}

}  // namespace scenes::components
