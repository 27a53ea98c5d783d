#pragma once
#include <memory>
#include <string>

namespace engine {

// Decoded sound data, made by a SoundSystem and playable only by the system that made it.
class Sound {
  public:
    Sound(std::string name, std::shared_ptr<void> data, const void* system, double peak = 1.0)
        : name_(std::move(name)), data_(std::move(data)), system_(system), peak_(peak) {}

    // The file or asset it came from, for messages.
    const std::string& name() const { return name_; }
    // The system's own representation (a Mix_Chunk for SDL); may be empty when silent.
    void* data() const { return data_.get(); }
    const void* system() const { return system_; }
    // The loudest sample as a fraction of full scale (1 when unknown): what one playing at
    // volume 1 can add to the mix at most.
    double peak() const { return peak_; }

  private:
    std::string name_;
    std::shared_ptr<void> data_;
    const void* system_;
    double peak_;
};

}  // namespace engine
