/*
 * Books sounds onto a fixed set of channels and leaves decoding and output to a derived backend. A
 * sound is decoded, registered under an id and then played; each playing gets a fresh serial,
 * which busy_ records for its channel and playing_ uses as its key. The two tables may differ for
 * a while: stopping drops the playing at once, but its channel stays held until the backend
 * reports the end through channelEnded. As playings come and go, the common gain is worked out
 * again from their loads.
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

// A count of zero or less still gives one channel. Zero marks a free channel in busy_, which works
// because serials start at 1.
SoundSystem::SoundSystem(FrameQueue& frames, int channelCount)
    : frames_(frames),
      life_(std::make_shared<char>(0)),
      busy_(static_cast<std::size_t>(std::max(channelCount, 1)), 0) {}

SoundSystem::~SoundSystem() = default;

SoundPlay SoundSystem::clamped(const SoundPlay& how) {
    SoundPlay out = how;
    // NaN needs its own test, since std::clamp compares false both ways and would hand it through.
    // A volume of 1.7 becomes 1, a NaN volume becomes silence and a NaN panning the centre.
    out.volume = std::isnan(how.volume) ? 0.0 : std::clamp(how.volume, 0.0, 1.0);
    out.panning = std::isnan(how.panning) ? 0.0 : std::clamp(how.panning, -1.0, 1.0);
    out.repetitions = std::max(how.repetitions, 1);
    return out;
}

bool SoundSystem::looksLikeSound(std::span<const std::uint8_t> bytes) {
    // The length is checked before the bytes are compared, so short or empty data is simply no
    // match. The four bytes between RIFF and WAVE hold a size and are not looked at; a WAV
    // therefore needs at least 12 bytes to pass.
    auto starts = [&](std::size_t at, const char* magic) {
        std::size_t n = std::strlen(magic);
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
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives no bytes and is refused by loadFromMemory.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return loadFromMemory(path.string(), bytes);
}

void SoundSystem::addSound(const std::string& id, std::shared_ptr<Sound> sound, std::string kind) {
    if (!sound) throw std::logic_error("SoundSystem: a registered sound must not be null");
    if (sound->system() != this) {
        throw std::logic_error("SoundSystem: the sound was made by another sound system");
    }
    // Playings copy their id and kind when they start, so registering an id again does not change
    // the kind of one already under way.
    if (kind.empty()) kind = id;
    sounds_[id] = Registered{std::move(sound), std::move(kind)};
}

bool SoundSystem::hasSound(std::string_view id) const {
    return sounds_.find(id) != sounds_.end();
}

std::shared_ptr<Sound> SoundSystem::sound(std::string_view id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? nullptr : it->second.sound;
}

std::string SoundSystem::kindOf(std::string_view id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? std::string() : it->second.kind;
}

void SoundSystem::report(SoundReport::What what, std::string_view id, std::string_view sound,
                         int channel) {
    // The report only views its strings, and for a stolen sound they die right after the call, so
    // a handler that keeps them must copy them.
    if (report_) report_(SoundReport{what, id, sound, channel});
}

int SoundSystem::steal(const std::string& kind) {
    auto oldest = playing_.end();
    for (auto it = playing_.begin(); it != playing_.end(); ++it) {
        // The map has no order, but serials only grow, so the lowest serial of the kind is the
        // oldest playing.
        if (it->second.kind == kind && (oldest == playing_.end() || it->first < oldest->first))
            oldest = it;
    }
    if (oldest == playing_.end()) return -1;
    const std::uint64_t serial = oldest->first;
    Playing taken = std::move(oldest->second);
    playing_.erase(oldest);
    report(SoundReport::What::Stolen, taken.id, sound(taken.id) ? sound(taken.id)->name() : "",
           taken.index);
    // The channel goes to the newer sound at once; the backend's late report of this playing
    // no longer matches the channel's holder and is ignored.
    stopChannel(taken.index);
    busy_[static_cast<std::size_t>(taken.index)] = 0;
    // Its owner learns that it is over, as of a sound that played out, at the next drain.
    if (taken.onEnd) {
        // The owner is checked when the posted call runs, not here, because it may die before
        // then.
        frames_.post(life_, [index = taken.index, serial, onEnd = std::move(taken.onEnd),
                             owner = std::move(taken.owner)] {
            if (owner && owner->expired()) return;
            onEnd(SoundChannel(index, serial));
        });
    }
    return taken.index;
}

// Recomputes the sum from playing_ instead of adjusting a running total. The load of a sound about
// to start is passed in because it is not in playing_ yet. Loads of 1.0 and 0.8 add up to 1.8,
// giving a gain of 0.9 / 1.8 = 0.5; a sum of 0.9 or less gives 1.
void SoundSystem::updateGain(double startingLoad) {
    double load = startingLoad;
    for (const auto& [serial, p] : playing_) load += p.load;
    const double gain = load > kHeadroom ? kHeadroom / load : 1.0;
    if (gain == gain_) return;
    gain_ = gain;
    // While muted the gain is only remembered; setMuted applies it when the sound comes back.
    if (!muted_) applyLevel(gain_);
}

// Finds or steals a channel, lowers the gain, starts the backend, and only then enters the playing
// in the books, so a refused start leaves only the gain to put back.
SoundChannel SoundSystem::play(std::string_view id, const SoundPlay& how, EndHandler onEnd,
                               std::optional<LifeToken> owner) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) throw std::logic_error("SoundSystem: no sound under that id");
    const Sound& sound = *it->second.sound;
    auto free = std::find(busy_.begin(), busy_.end(), std::uint64_t{0});
    int index = free != busy_.end() ? static_cast<int>(free - busy_.begin()) : steal(it->second.kind);
    if (index < 0) {
        report(SoundReport::What::Dropped, it->first, sound.name(), -1);
        return {};
    }
    SoundPlay applied = clamped(how);
    const double load = applied.volume * sound.peak();
    std::uint64_t serial = nextSerial_++;
    // Turned down before the first sample of the new sound is mixed.
    updateGain(load);
    if (!startChannel(index, serial, sound, applied, it->first)) {
        // Without the refused sound's load the others may be louder again.
        updateGain();
        report(SoundReport::What::Dropped, it->first, sound.name(), -1);
        return {};
    }
    busy_[static_cast<std::size_t>(index)] = serial;
    playing_[serial] =
        Playing{index, applied, std::move(onEnd), std::move(owner), it->first, it->second.kind, load};
    report(SoundReport::What::Started, it->first, sound.name(), index);
    return SoundChannel(index, serial);
}

void SoundSystem::stop(SoundChannel channel) {
    auto it = playing_.find(channel.serial());
    // Both serial and index must match, so a handle of a finished or stolen playing does nothing.
    // busy_ is left alone here: channelEnded frees the channel when the backend's report arrives.
    if (!channel || it == playing_.end() || it->second.index != channel.index()) return;
    playing_.erase(it);  // a stopped sound reports no end
    stopChannel(channel.index());
    updateGain();
}

void SoundSystem::stopAll() {
    // The handles are collected first because stop() erases from playing_, which would break the
    // loop over it.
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
    if (muted == muted_) return;
    muted_ = muted;
    applyLevel(muted ? 0.0 : gain_);
}

void SoundSystem::channelEnded(int index, std::uint64_t serial) {
    if (index < 0 || static_cast<std::size_t>(index) >= busy_.size()) return;
    auto& holder = busy_[static_cast<std::size_t>(index)];
    if (holder != serial) return;  // not the report of the channel's current playing
    holder = 0;
    // Nothing is found after stop(), which has already erased the playing; the report then only
    // frees the channel.
    auto it = playing_.find(serial);
    if (it == playing_.end() || it->second.index != index) return;
    // Moved out and erased before the handler runs, so the handler can start or stop sounds and
    // already finds this channel free.
    Playing ended = std::move(it->second);
    playing_.erase(it);
    updateGain();
    if (!ended.onEnd) return;
    if (ended.owner && ended.owner->expired()) return;
    ended.onEnd(SoundChannel(index, serial));
}

}  // namespace engine
