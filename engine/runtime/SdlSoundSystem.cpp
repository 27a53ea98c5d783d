#include "engine/runtime/SdlSoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
// SDL_mixer's end callback is a plain function; it finds the system here. Set before the
// callback is installed and cleared after it is removed, so the callback never sees a dangling
// pointer.
std::atomic<SdlSoundSystem*> gActive{nullptr};

Uint8 toMixer(double fraction) {
    return static_cast<Uint8>(std::lround(fraction * 255.0));
}

// Rounded down, so that the mix never comes out louder than the books say.
int toMixerVolume(double fraction) {
    return static_cast<int>(std::floor(fraction * MIX_MAX_VOLUME + 1e-9));
}

// The loudest sample of a decoded chunk as a fraction of full scale; 1 for a format not read.
double peakOf(const Mix_Chunk& chunk) {
    Uint16 format = 0;
    if (Mix_QuerySpec(nullptr, &format, nullptr) == 0 || format != AUDIO_S16SYS) return 1.0;
    const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
    int loudest = 0;
    for (Uint32 i = 0; i < chunk.alen / 2; ++i) loudest = std::max(loudest, std::abs(int{samples[i]}));
    return loudest / 32768.0;
}
}  // namespace

SdlSoundSystem::SdlSoundSystem(FrameQueue& frames) : SdlSoundSystem(frames, Options{}) {}

SdlSoundSystem::SdlSoundSystem(FrameQueue& frames, const Options& options)
    : SoundSystem(frames, options.channels),
      serials_(new std::atomic<std::uint64_t>[static_cast<std::size_t>(channelCount())]) {
    SdlSoundSystem* expected = nullptr;
    // Claimed before any SDL call, so a second instance throws without disturbing the mixer of the
    // first.
    if (!gActive.compare_exchange_strong(expected, this)) {
        throw std::logic_error("SdlSoundSystem: only one may exist at a time");
    }
    // The serials need a value before the callback, which reads them, is installed.
    for (int i = 0; i < channelCount(); ++i) serials_[static_cast<std::size_t>(i)] = 0;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("sound: no audio system (") + SDL_GetError() +
                     "); running silent");
        return;
    }
    // This flag and open_ record how far setup got; with a subsystem but no device, the destructor
    // quits just the subsystem.
    subsystem_ = true;
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkSize) != 0) {
        Log::warning(std::string("sound: no audio device (") + Mix_GetError() +
                     "); running silent");
        return;
    }
    open_ = true;
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(channelCount());
    // The master volume outlives a closed mixer; start from our own (unmuted) state.
    Mix_MasterVolume(MIX_MAX_VOLUME);
    Mix_ChannelFinished(&SdlSoundSystem::onChannelFinished);
}

SdlSoundSystem::~SdlSoundSystem() {
    if (open_) {
        // After this returns no end callback is running or will run.
        Mix_ChannelFinished(nullptr);
        // Halting comes after the callback is removed, so teardown posts no end reports.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gActive.store(nullptr);
}

void SdlSoundSystem::onChannelFinished(int channel) {
    // Runs on the audio thread (or inside Mix_HaltChannel): only hand the news on.
    SdlSoundSystem* self = gActive.load();
    if (self == nullptr || channel < 0 || channel >= self->channelCount()) return;
    // Read now rather than in the task, because the channel may carry a newer sound by the time
    // the queue is drained.
    std::uint64_t serial = self->serials_[static_cast<std::size_t>(channel)].load();
    self->frames().post(self->lifeToken(),
                        [self, channel, serial] { self->channelEnded(channel, serial); });
}

std::shared_ptr<Sound> SdlSoundSystem::decode(const std::string& name,
                                              std::span<const std::uint8_t> bytes) {
    if (!open_) return std::make_shared<Sound>(name, nullptr, this);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
        Log::error("sound: cannot decode '" + name + "': " + Mix_GetError());
        return nullptr;
    }
    const double peak = peakOf(*chunk);
    std::shared_ptr<void> data(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return std::make_shared<Sound>(name, std::move(data), this, peak);
}

bool SdlSoundSystem::startChannel(int index, std::uint64_t serial, const Sound& sound,
                                  const SoundPlay& how, const std::string&) {
    if (!open_ || sound.data() == nullptr || Mix_Playing(index) != 0) return false;
    serials_[static_cast<std::size_t>(index)].store(serial);
    // Volume and panning go on the idle channel first, so not one sample plays without them.
    Mix_Volume(index, toMixerVolume(how.volume));
    double left = how.panning > 0 ? 1.0 - how.panning : 1.0;
    double right = how.panning < 0 ? 1.0 + how.panning : 1.0;
    Mix_SetPanning(index, toMixer(left), toMixer(right));
    auto* chunk = static_cast<Mix_Chunk*>(sound.data());
    if (Mix_PlayChannel(index, chunk, how.repetitions - 1) != index) {
        Log::warning("sound: cannot play '" + sound.name() + "': " + Mix_GetError());
        Mix_UnregisterAllEffects(index);
        return false;
    }
    return true;
}

void SdlSoundSystem::stopChannel(int index) {
    // Halting a playing channel runs onChannelFinished(), so a stop is reported through the queue
    // like a natural end.
    if (open_) Mix_HaltChannel(index);
}

void SdlSoundSystem::applyLevel(double level) {
    if (open_) Mix_MasterVolume(toMixerVolume(level));
}

std::optional<double> SdlSoundSystem::mixerVolume(SoundChannel channel) const {
    if (!open_ || !isPlaying(channel)) return std::nullopt;
    // A volume of -1 only queries: a stored 64 out of 128 returns 0.5.
    return Mix_Volume(channel.index(), -1) / static_cast<double>(MIX_MAX_VOLUME);
}

std::vector<std::string> SdlSoundSystem::decoders() const {
    std::vector<std::string> names;
    if (!open_) return names;
    for (int i = 0; i < Mix_GetNumChunkDecoders(); ++i) names.emplace_back(Mix_GetChunkDecoder(i));
    return names;
}

}  // namespace engine
