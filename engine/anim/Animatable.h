#pragma once
#include <memory>

#include "engine/core/EventDispatcher.h"

namespace engine {

// Something the juggler advances every frame. Every animatable belongs to an owner (through its
// life token): when the owner is disposed or destroyed the juggler drops the animatable without
// running it again.
class Animatable {
  public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // Finished animatables are removed by the juggler after the step in which they finished.
    virtual bool isComplete() const = 0;
    virtual LifeToken owner() const = 0;
    // Asked once by the juggler that ran this object, in the step it completed: what to start
    // next (a tween's next tween), or nothing.
    virtual std::shared_ptr<Animatable> takeSuccessor() { return nullptr; }
    // Told by the juggler when it drops this object because its owner is gone: let go of
    // callbacks and successors, so nothing they hold outlives the owner.
    virtual void ownerGone() {}
};

}  // namespace engine
