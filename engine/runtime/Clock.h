#pragma once
#include <chrono>

namespace engine {

// The millisecond clock of the app. Real by default; scripted runs switch it to a virtual clock
// that only moves when the loop advances it, so every run of a script sees the same times.
// Switching keeps the time monotonic: the new clock continues from the current reading.
class Clock {
  public:
    Clock();

    // The process-wide clock the engine and the product read.
    static Clock& shared();

    // Milliseconds since the clock started, fractions dropped.
    int getTimer() const;
    double elapsedSeconds() const;

    void setVirtual(bool isVirtual);
    bool isVirtual() const { return virtual_; }
    // Moves a virtual clock forward; misuse on the real clock throws std::logic_error.
    void advance(double seconds);

    // Wall-clock milliseconds since start, whichever mode is on (for measurements that must
    // see real time passing even in a scripted run).
    double realMilliseconds() const;

  private:
    using SteadyClock = std::chrono::steady_clock;
    double realSeconds() const;

    SteadyClock::time_point start_;
    bool virtual_ = false;
    double virtualSeconds_ = 0.0;  // reading of the virtual clock
    double realOffset_ = 0.0;      // added to real time so that switching back stays monotonic
};

}  // namespace engine
