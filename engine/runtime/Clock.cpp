/*
 * Computes the reading from whichever source is active: steady-clock time since construction plus
 * an offset, or a stored value that advance() moves.
 */
#include "engine/runtime/Clock.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Clock::Clock() : start_(SteadyClock::now()) {}

Clock& Clock::shared() {
    static Clock clock;
    return clock;
}

double Clock::realSeconds() const {
    return std::chrono::duration<double>(SteadyClock::now() - start_).count();
}

double Clock::elapsedSeconds() const {
    return virtual_ ? virtualSeconds_ : realSeconds() + realOffset_;
}

int Clock::getTimer() const {
    return static_cast<int>(std::floor(elapsedSeconds() * 1000.0));
}

double Clock::realMilliseconds() const {
    return realSeconds() * 1000.0;
}

void Clock::setVirtual(bool isVirtual) {
    // Leaving early matters: a repeated switch to real would recompute the offset from a stale
    // virtual reading.
    if (isVirtual == virtual_) return;
    if (isVirtual) {
        virtualSeconds_ = realSeconds() + realOffset_;
    } else {
        // With the virtual reading at 10 s and 3 s of real time the offset becomes 7, so the next
        // reading is 3 + 7 = 10.
        realOffset_ = virtualSeconds_ - realSeconds();
    }
    virtual_ = isVirtual;
}

void Clock::advance(double seconds) {
    if (!virtual_) throw std::logic_error("Clock::advance needs the virtual clock");
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0.0)) throw std::logic_error("Clock::advance needs a time of 0 or more");
    virtualSeconds_ += seconds;
}

}  // namespace engine
