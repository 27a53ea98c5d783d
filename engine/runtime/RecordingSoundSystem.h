#pragma once
#include <string>
#include <vector>

#include "engine/runtime/SoundSystem.h"

namespace engine {

// Test stand-in: plays nothing and remembers every request. Sounds end when the test says so,
// and their ends arrive through the frame queue like real ones.
class RecordingSoundSystem : public SoundSystem {
  public:
    struct Played {
        std::string id;     // the id it was played by
        std::string sound;  // the name of the sound data
        double volume;      // as applied: clamped to 0..1
        double panning;     // clamped to -1..1
        int repetitions;
        bool muted;
        SoundChannel channel;
    };

    explicit RecordingSoundSystem(FrameQueue& frames, int channelCount = 8);

    const std::vector<Played>& played() const { return played_; }
    const std::vector<SoundChannel>& stopped() const { return stopped_; }
    void clearRecords();

    // Lets the sound of that channel end by itself; the end arrives at the next drain.
    void finish(SoundChannel channel);
    void finishAll();
    bool isSilent() const override { return false; }
    // The level the mix was last set to (0 while muted, else the output gain).
    double level() const { return level_; }
    // Sounds it decodes are this loud at most (a fraction of full scale).
    void setPeak(double peak) { peak_ = peak; }

  protected:
    std::shared_ptr<Sound> decode(const std::string& name,
                                  std::span<const std::uint8_t> bytes) override;
    bool startChannel(int index, std::uint64_t serial, const Sound& sound, const SoundPlay& how,
                      const std::string& id) override;
    void stopChannel(int index) override;
    void applyLevel(double level) override { level_ = level; }

  private:
    void postEnd(int index);

    std::vector<Played> played_;
    std::vector<SoundChannel> stopped_;
    std::vector<std::uint64_t> channelSerial_;
    double level_ = 1.0;
    double peak_ = 1.0;
};

}  // namespace engine
