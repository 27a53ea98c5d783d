/*
 * Does the bookkeeping of sound playing on top of a backend that supplies decode, startChannel,
 * stopChannel and applyMute. play() takes the first channel whose busy_ entry is 0, has the
 * backend start it, then records the playing under a fresh serial. stop() forgets that record at
 * once but leaves busy_ held; channelEnded() frees the channel, after a natural end and after a
 * stop alike. A backend must therefore report each end, or the channel stays taken.
 */
#include "engine/runtime/SoundSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

// A channelCount of 0 or less still gives one channel, so busy_ is never empty.
SoundSystem::SoundSystem(FrameQueue& frames, int channelCount)
    : frames_(frames),
      life_(std::make_shared<char>(0)),
      busy_(static_cast<std::size_t>(std::max(channelCount, 1)), 0) {}

SoundSystem::~SoundSystem() = default;

SoundPlay SoundSystem::clamped(const SoundPlay& how) {
    SoundPlay out = how;
    // NaN is tested first because std::clamp would hand it back unchanged. A volume of 1.7 becomes
    // 1.0, and NaN becomes 0.0.
    out.volume = std::isnan(how.volume) ? 0.0 : std::clamp(how.volume, 0.0, 1.0);
    out.panning = std::isnan(how.panning) ? 0.0 : std::clamp(how.panning, -1.0, 1.0);
    out.repetitions = std::max(how.repetitions, 1);
    return out;
}

bool SoundSystem::looksLikeSound(std::span<const std::uint8_t> bytes) {
    auto starts = [&](std::size_t at, const char* magic) {
        std::size_t n = std::strlen(magic);
        // The size test comes first, so short data is never read past its end: "WAVE" at offset 8
        // needs at least 12 bytes.
        return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
    };
    return (starts(0, "RIFF") && starts(8, "WAVE")) || starts(0, "OggS");
}

std::shared_ptr<Sound> SoundSystem::loadFromMemory(const std::string& name,
                                                   std::span<const std::uint8_t> bytes) {
    if (!looksLikeSound(bytes)) {
        Log::error("sound: '" + name + "' is neither WAV nor OGG data");
        return nullptr;
    }
    return decode(name, bytes);
}

std::shared_ptr<Sound> SoundSystem::loadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("sound: cannot read " + path.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // The path becomes the sound's name, so later decoding messages point to the file.
    return loadFromMemory(path.string(), bytes);
}

void SoundSystem::addSound(const std::string& id, std::shared_ptr<Sound> sound) {
    if (!sound) throw std::logic_error("SoundSystem: a registered sound must not be null");
    if (sound->system() != this) {
        throw std::logic_error("SoundSystem: the sound was made by another sound system");
    }
    sounds_[id] = std::move(sound);
}

bool SoundSystem::hasSound(std::string_view id) const {
    return sounds_.find(id) != sounds_.end();
}

std::shared_ptr<Sound> SoundSystem::sound(std::string_view id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? nullptr : it->second;
}

SoundChannel SoundSystem::play(std::string_view id, const SoundPlay& how, EndHandler onEnd,
                               std::optional<LifeToken> owner) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) throw std::logic_error("SoundSystem: no sound under that id");
    auto free = std::find(busy_.begin(), busy_.end(), std::uint64_t{0});
    if (free == busy_.end()) return {};
    int index = static_cast<int>(free - busy_.begin());
    SoundPlay applied = clamped(how);
    std::uint64_t serial = nextSerial_++;
    // The books change only after a successful start: a refused one uses up a serial but leaves
    // the channel free and drops onEnd. An end report handled before busy_ is set would not match
    // and be lost, so the backend has to queue it.
    if (!startChannel(index, serial, *it->second, applied, it->first)) return {};
    busy_[static_cast<std::size_t>(index)] = serial;
    playing_[serial] = Playing{index, applied, std::move(onEnd), std::move(owner)};
    return SoundChannel(index, serial);
}

void SoundSystem::stop(SoundChannel channel) {
    auto it = playing_.find(channel.serial());
    if (!channel || it == playing_.end() || it->second.index != channel.index()) return;
    playing_.erase(it);  // a stopped sound reports no end
    // The record is already gone, so the end report that follows frees the channel without calling
    // a handler.
    stopChannel(channel.index());
}

void SoundSystem::stopAll() {
    // Handles are collected first because stop() erases from playing_, which would invalidate the
    // iterator of a loop over it.
    std::vector<SoundChannel> all;
    for (const auto& [serial, p] : playing_) all.emplace_back(p.index, serial);
    for (auto c : all) stop(c);
}

bool SoundSystem::isPlaying(SoundChannel channel) const {
    auto it = playing_.find(channel.serial());
    return channel && it != playing_.end() && it->second.index == channel.index();
}

std::optional<double> SoundSystem::channelVolume(SoundChannel channel) const {
    if (!isPlaying(channel)) return std::nullopt;
    return playing_.at(channel.serial()).how.volume;
}

std::optional<double> SoundSystem::channelPanning(SoundChannel channel) const {
    if (!isPlaying(channel)) return std::nullopt;
    return playing_.at(channel.serial()).how.panning;
}

void SoundSystem::setMuted(bool muted) {
    // Repeated calls with the same value never reach the backend.
    if (muted == muted_) return;
    muted_ = muted;
    applyMute(muted);
}

void SoundSystem::channelEnded(int index, std::uint64_t serial) {
    if (index < 0 || static_cast<std::size_t>(index) >= busy_.size()) return;
    auto& holder = busy_[static_cast<std::size_t>(index)];
    // If busy_ holds serial 7 for this channel, a late report for serial 5 changes nothing.
    if (holder != serial) return;  // not the report of the channel's current playing
    holder = 0;
    auto it = playing_.find(serial);
    if (it == playing_.end() || it->second.index != index) return;
    // The record is moved out and erased before the handler runs, so the handler may call play()
    // again, even on this channel, and isPlaying() is already false for the old handle.
    Playing ended = std::move(it->second);
    playing_.erase(it);
    if (!ended.onEnd) return;
    // A dead owner silences only the handler; the channel has been freed above.
    if (ended.owner && ended.owner->expired()) return;
    ended.onEnd(SoundChannel(index, serial));
}

}  // namespace engine
