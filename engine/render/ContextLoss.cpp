/*
 * Reduces several signs of a lost GL context to one cause per call, the first sign found ending
 * the search. A noted device reset is reported once and then forgotten; without a probe that is
 * the only cause there can be.
 */
#include "engine/render/ContextLoss.h"

namespace engine {

namespace {
// Flags glGetError gives at most in one look (one per kind of error, and a few spare).
constexpr int kMaxErrors = 8;
}  // namespace

ContextLossWatch::ContextLossWatch(std::unique_ptr<ContextLossProbe> probe) : probe_(std::move(probe)) {}

ContextLossWatch::Cause ContextLossWatch::check() {
    if (deviceReset_) {
        deviceReset_ = false;
        return Cause::DeviceReset;
    }
    if (!probe_) return Cause::None;
    // The context has to be current before the queries below, since GL answers for the thread's
    // current context.
    if (!probe_->isCurrent() && !probe_->makeCurrent()) return Cause::NotCurrent;
    if (probe_->resetStatus() != ContextLossProbe::kNoError) return Cause::ResetStatus;
    // The bound keeps a driver that goes on returning flags from hanging the frame.
    for (int i = 0; i < kMaxErrors; ++i) {
        const unsigned e = probe_->nextError();
        if (e == ContextLossProbe::kNoError) break;
        if (e == ContextLossProbe::kContextLost) return Cause::LostError;
    }
    return Cause::None;
}

const char* ContextLossWatch::describe(Cause cause) {
    switch (cause) {
        case Cause::None: return "none";
        case Cause::ResetStatus: return "the driver reports a graphics reset";
        case Cause::LostError: return "GL_CONTEXT_LOST";
        case Cause::NotCurrent: return "the context cannot be made current";
        case Cause::DeviceReset: return "the window system reset the device";
    }
    return "unknown";
}

}  // namespace engine
