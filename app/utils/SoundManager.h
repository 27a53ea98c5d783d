#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Sound.h"
#include "engine/runtime/SoundChannel.h"

namespace engine {
class SoundSystem;
}

namespace utils {

// The one sound player of the app: sounds registered by id, played through the engine's sound
// system at the requested volume times a global volume, nothing at all while the sound setting
// is off. The latest playing of each id can be stopped through the id.
class SoundManager {
  public:
    // The single manager of the run.
    static SoundManager& getInstance();

    // A manager of its own (tests); the app uses getInstance().
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The system that decodes and plays. Sounds belong to the system that made them, so
    // switching forgets every registration and playing entry. Null detaches.
    void useSystem(engine::SoundSystem* system);
    engine::SoundSystem* system() const { return system_; }

    // Registering an id again replaces its sound. A null sound, no system, or a sound of
    // another system is misuse. When every channel is busy a sound takes the channel of the
    // oldest playing sound of its kind (all of a balloon's pops are one kind); an empty kind is
    // the id itself.
    void addSound(const std::string& id, std::shared_ptr<engine::Sound> sound,
                  std::string kind = {});
    bool isRegistered(std::string_view id) const;

    // Playing an unregistered id is misuse and throws std::logic_error. Returns the channel,
    // or an empty one when nothing was started (sound off, or every channel busy with none of
    // its kind).
    engine::SoundChannel playSound(const std::string& id, double volume = 1, int repetitions = 1,
                                   double panning = 0);
    // Stops the latest playing of the id; nothing when it is not playing.
    void stopSound(const std::string& id);
    bool isPlaying(std::string_view id) const;

    // Applies to sounds started from now on.
    void setGlobalVolume(double volume);
    double globalVolume() const { return globalVolume_; }

  private:
    struct Playing {
        engine::SoundChannel channel;
        std::shared_ptr<engine::Sound> sound;
        double volume;  // as requested, before the global volume
    };

    void channelEnded(engine::SoundChannel channel);

    struct Registered {
        std::shared_ptr<engine::Sound> sound;
        std::string kind;
    };

    engine::SoundSystem* system_ = nullptr;
    std::map<std::string, Registered, std::less<>> sounds_;
    std::map<std::string, Playing, std::less<>> playing_;
    double globalVolume_ = 1;
    std::shared_ptr<char> life_;
};

}  // namespace utils
