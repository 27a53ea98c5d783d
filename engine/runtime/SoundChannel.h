#pragma once
#include <cstdint>

namespace engine {

// Names one playing of a sound. Channels are reused, so a handle also carries the serial of its
// playing: a handle of a finished sound never reaches the sound that plays on the channel next.
// An empty handle means the sound was not played (no free channel, or no audio device).
class SoundChannel {
  public:
    SoundChannel() = default;
    SoundChannel(int index, std::uint64_t serial) : index_(index), serial_(serial) {}

    explicit operator bool() const { return serial_ != 0; }
    int index() const { return index_; }
    std::uint64_t serial() const { return serial_; }
    friend bool operator==(const SoundChannel&, const SoundChannel&) = default;

  private:
    int index_ = -1;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
