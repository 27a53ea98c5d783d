#include "engine/anim/DelayedCall.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
// Frame times summed in floating point: thirty 1/60 s frames must count as 0.5 s.
constexpr double kTolerance = 1e-9;
}  // namespace

DelayedCall::DelayedCall(LifeToken owner, double interval, std::function<void()> fn,
                         int repeatCount)
    : owner_(std::move(owner)), interval_(interval), fn_(std::move(fn)), repeatCount_(repeatCount) {
    if (std::isnan(interval)) throw std::logic_error("DelayedCall: the delay is not a number");
    if (repeatCount < 0) throw std::logic_error("DelayedCall: the repeat count is negative");
    if (!fn_) throw std::logic_error("DelayedCall: no function to call");
    if (interval_ < 0) interval_ = 0;
}

void DelayedCall::advanceTime(double seconds) {
    if (done_ || running_ || owner_.expired()) return;
    elapsed_ += seconds;
    running_ = true;
    // A zero interval calls once a frame; otherwise a long frame catches up on missed calls.
    while (!done_ && elapsed_ + kTolerance >= interval_) {
        elapsed_ = interval_ > 0 ? elapsed_ - interval_ : 0;
        if (elapsed_ < 0) elapsed_ = 0;
        ++calls_;
        if (repeatCount_ > 0 && calls_ >= repeatCount_) done_ = true;
        fn_();  // may cancel this call or end its owner
        if (owner_.expired()) done_ = true;
        if (interval_ <= 0) break;
    }
    running_ = false;
}

void DelayedCall::ownerGone() {
    done_ = true;
    if (!running_) fn_ = nullptr;
}

}  // namespace engine
