#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/SoundSystem.h"

namespace engine {

// Sound channels through SDL2_mixer. Without an audio device it runs silent (one message, no
// failure). SDL_mixer keeps one global mixer, so only one of these may exist at a time.
class SdlSoundSystem : public SoundSystem {
  public:
    struct Options {
        int channels = 32;
        int frequency = 44100;
        int chunkSize = 1024;
    };

    explicit SdlSoundSystem(FrameQueue& frames);
    SdlSoundSystem(FrameQueue& frames, const Options& options);
    ~SdlSoundSystem() override;

    bool isSilent() const override { return !open_; }
    // The volume SDL_mixer holds for the channel (0..1, in its 1/128 steps).
    std::optional<double> mixerVolume(SoundChannel channel) const;
    // The decoders SDL_mixer offers for sounds ("WAVE", "OGG", "MP3", ...); empty when silent.
    std::vector<std::string> decoders() const;

  protected:
    std::shared_ptr<Sound> decode(const std::string& name,
                                  std::span<const std::uint8_t> bytes) override;
    bool startChannel(int index, std::uint64_t serial, const Sound& sound, const SoundPlay& how,
                      const std::string& id) override;
    void stopChannel(int index) override;
    void applyLevel(double level) override;

  private:
    static void onChannelFinished(int channel);

    bool subsystem_ = false;
    bool open_ = false;
    std::unique_ptr<std::atomic<std::uint64_t>[]> serials_;
};

}  // namespace engine
