#include "shell/CompanionSync.h"

#include "engine/core/EventDispatcher.h"
#include "engine/display/Stage.h"

namespace scenes::components {

void CompanionSync::changed(const engine::EventDispatcher& owner, std::function<void()> copy) {
    if (pending_ || noSync) return;
    pending_ = true;
    // The copy reads the value when it runs, so it carries the latest of several changes.
    call_ = engine::juggler().delayedCall(owner, kDelay, [this, copy = std::move(copy)] {
        pending_ = false;
        copy();
    });
}

void CompanionSync::watch(engine::EventDispatcher& control, std::function<void()> copy) {
    // The control owns this synchronisation and the listener: both end with it.
    engine::EventDispatcher* c = &control;
    control.addEventListener(engine::Event::CHANGE, [this, c, copy](engine::Event& e) {
        if (e.target() == c) changed(*c, copy);
    });
}

}  // namespace scenes::components
