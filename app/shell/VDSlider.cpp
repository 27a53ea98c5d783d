/*
 * Builds a slider that starts at its minimum and passes its value to the paired stepper when its
 * sync watcher fires.
 */
#include "shell/VDSlider.h"

#include "shell/VDNumericStepper.h"

namespace scenes::components {

std::shared_ptr<VDSlider> VDSlider::create(float minimum, float maximum, float step, float width) {
    auto s = std::shared_ptr<VDSlider>(new VDSlider());
    s->init(minimum, maximum, step, minimum, width);
    VDSlider* raw = s.get();
    s->sync_.watch(*s, [raw] { raw->syncCompanion(); });
    return s;
}

void VDSlider::syncCompanion() {
    auto other = companion();
    // Equal values stop here, which ends the exchange.
    if (!other || other->value() == value()) return;
    other->setNoSync(true);
    other->setValue(value());
    other->setNoSync(false);
}

}  // namespace scenes::components
