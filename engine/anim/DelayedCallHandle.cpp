/*
 * Works through a weak pointer, so a handle never keeps its call alive and may outlive it.
 */
#include "engine/anim/DelayedCallHandle.h"

#include "engine/anim/DelayedCall.h"

namespace engine {

void DelayedCallHandle::cancel() {
    if (auto c = call_.lock()) c->cancel();
    call_.reset();
}

bool DelayedCallHandle::isPending() const {
    auto c = call_.lock();
    return c && !c->isComplete();
}

}  // namespace engine
