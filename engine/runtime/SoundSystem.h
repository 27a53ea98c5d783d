#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/runtime/FrameQueue.h"
#include "engine/runtime/Sound.h"
#include "engine/runtime/SoundChannel.h"

namespace engine {

// How one sound is played: volume 0..1, panning -1 (left) .. 1 (right), and how many times in a
// row. Values outside their range are clamped.
struct SoundPlay {
    double volume = 1.0;
    double panning = 0.0;
    int repetitions = 1;
};

// What became of one request to play, for whoever keeps a record of what was heard. A sound that
// finds every channel busy takes the channel of the oldest playing sound of its own kind (that one
// is reported stolen, then the new one started); with none of its kind playing it is dropped.
struct SoundReport {
    enum class What { Started, Stolen, Dropped };
    What what;
    std::string_view id;     // the id it was played by
    std::string_view sound;  // the name of its sound data
    int channel;             // -1 when dropped
};

// Sound channels: decoding, a registry of sounds by id, playing on a free channel (or on the
// channel of the oldest sound of the same kind when none is free), stopping, and the report of a
// channel that finished by itself or was taken by a newer sound. The report is made on the frame
// thread, through the frame queue, whatever thread noticed the end. A stopped channel reports
// nothing. The mix never reaches full scale: whenever the playing sounds could add up to more
// than the headroom (each its volume times its loudest sample), every channel is turned down
// together by the same gain, and back up as they end. Muting silences everything but keeps
// channels, handles and reports as they would be. Everything but the backend's audio callback
// runs on the frame thread.
class SoundSystem {
  public:
    using EndHandler = std::function<void(SoundChannel)>;
    using ReportHandler = std::function<void(const SoundReport&)>;

    // The most the playing sounds may add up to, as a fraction of full scale.
    static constexpr double kHeadroom = 0.9;

    explicit SoundSystem(FrameQueue& frames, int channelCount);
    virtual ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // WAV or OGG data. Returns nothing, with a message naming the sound, when it cannot be
    // decoded or the file cannot be read.
    std::shared_ptr<Sound> loadFromMemory(const std::string& name,
                                          std::span<const std::uint8_t> bytes);
    std::shared_ptr<Sound> loadFromFile(const std::filesystem::path& path);

    // Registering an id again replaces its sound and kind. A null sound is misuse. Sounds of one
    // kind give up their channels to each other when every channel is busy; an empty kind is
    // the id itself.
    void addSound(const std::string& id, std::shared_ptr<Sound> sound, std::string kind = {});
    bool hasSound(std::string_view id) const;
    std::shared_ptr<Sound> sound(std::string_view id) const;
    // The kind the id was registered with; empty for an unknown id.
    std::string kindOf(std::string_view id) const;

    // Plays the sound registered under the id (an unknown id is misuse and throws
    // std::logic_error). The end handler runs on the frame thread when the sound has played out
    // or its channel was taken, and never once the owner (when given) has died. Returns an empty
    // handle when the sound was dropped: every channel busy with none of its kind, or no audio
    // device.
    SoundChannel play(std::string_view id, const SoundPlay& how = {}, EndHandler onEnd = {},
                      std::optional<LifeToken> owner = std::nullopt);
    void stop(SoundChannel channel);
    void stopAll();
    bool isPlaying(SoundChannel channel) const;
    // What the channel was given, before muting; nothing for a channel that is not playing.
    virtual std::optional<double> channelVolume(SoundChannel channel) const;
    std::optional<double> channelPanning(SoundChannel channel) const;
    std::size_t playingCount() const { return playing_.size(); }
    int channelCount() const { return static_cast<int>(busy_.size()); }

    // The gain every channel is mixed with now: 1, or less while the playing sounds could add
    // up to more than the headroom.
    double outputGain() const { return gain_; }

    // Called for every sound started, stolen or dropped, on the frame thread.
    void setReportHandler(ReportHandler handler) { report_ = std::move(handler); }

    void setMuted(bool muted);
    bool isMuted() const { return muted_; }
    // True when there is no audio device: everything works, nothing is heard or played.
    virtual bool isSilent() const = 0;

    static SoundPlay clamped(const SoundPlay& how);
    // True for data that starts like a WAV (RIFF/WAVE) or OGG file.
    static bool looksLikeSound(std::span<const std::uint8_t> bytes);

  protected:
    virtual std::shared_ptr<Sound> decode(const std::string& name,
                                          std::span<const std::uint8_t> bytes) = 0;
    // Starts the sound on that channel (free by this class's books) and returns false when the
    // backend cannot. The serial names this playing in the end report.
    virtual bool startChannel(int index, std::uint64_t serial, const Sound& sound,
                              const SoundPlay& how, const std::string& id) = 0;
    // Stops it; the backend still reports the channel's end, as for a sound that played out.
    virtual void stopChannel(int index) = 0;
    // The level every channel is mixed at: 0 while muted, else the output gain.
    virtual void applyLevel(double level) = 0;

    // The backend's report that a channel ended, on the frame thread (post it through frames()).
    void channelEnded(int index, std::uint64_t serial);
    FrameQueue& frames() { return frames_; }
    LifeToken lifeToken() const { return life_; }

  private:
    struct Registered {
        std::shared_ptr<Sound> sound;
        std::string kind;
    };
    struct Playing {
        int index;
        SoundPlay how;
        EndHandler onEnd;
        std::optional<LifeToken> owner;
        std::string id;
        std::string kind;
        double load;  // the most it adds to the mix: its volume times its loudest sample
    };

    // Frees the channel of the oldest playing of that kind for a newer sound; -1 when none plays.
    int steal(const std::string& kind);
    // Sets the gain for the sounds playing now and, when given, one about to start.
    void updateGain(double startingLoad = 0);
    void report(SoundReport::What what, std::string_view id, std::string_view sound, int channel);

    FrameQueue& frames_;
    std::shared_ptr<char> life_;
    std::map<std::string, Registered, std::less<>> sounds_;
    std::unordered_map<std::uint64_t, Playing> playing_;
    // The serial of the playing that holds each channel, 0 when free. A channel is held from its
    // start until its end report has been handled, so a channel is never given out while a
    // report of its previous sound is still on its way.
    std::vector<std::uint64_t> busy_;
    std::uint64_t nextSerial_ = 1;
    double gain_ = 1.0;
    bool muted_ = false;
    ReportHandler report_;
};

}  // namespace engine
